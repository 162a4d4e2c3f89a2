# The browser build (emcmake; see scripts/web.sh): the glyph tables are made
# by the font converter built for this machine with its own compiler, then
# the core libraries and the page are compiled to WebAssembly.

find_program(ZENTAB_HOST_CXX NAMES c++ g++ clang++ REQUIRED)
include(${PROJECT_SOURCE_DIR}/tools/console_fonts.cmake)

set(generated_dir "${CMAKE_BINARY_DIR}/generated")
set(font_source "${generated_dir}/console_font.cpp")
set(host_converter "${generated_dir}/psf_to_cpp")
add_custom_command(
  OUTPUT "${host_converter}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${generated_dir}"
  COMMAND ${ZENTAB_HOST_CXX} -std=c++20 -O1 "${PROJECT_SOURCE_DIR}/tools/psf_to_cpp.cpp" -lz -o "${host_converter}"
  DEPENDS "${PROJECT_SOURCE_DIR}/tools/psf_to_cpp.cpp"
  COMMENT "Building the font converter for this machine"
  VERBATIM)
add_custom_command(
  OUTPUT "${font_source}"
  COMMAND "${host_converter}" "${font_source}" ${zentab_font_files}
  DEPENDS "${host_converter}" ${zentab_font_files}
  COMMENT "Converting the VGA console fonts to glyph tables"
  VERBATIM)

# The core's few catches (a stream that throws while a file is read) work as
# on the desktop; Asyncify resumes through the calls they guard.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

add_library(zentab_font STATIC "${font_source}")
target_include_directories(zentab_font PRIVATE ${PROJECT_SOURCE_DIR}/src)

add_subdirectory(src)
