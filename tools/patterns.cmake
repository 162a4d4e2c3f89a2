# make_patterns computes the sample pattern files and the catalog in data/
# from a model of the antenna. The files are kept in the repository; run
#   cmake --build <build dir> --target make_patterns
# to compute them again after a change to the model, and review the diff.
add_executable(make_patterns_tool ${CMAKE_CURRENT_LIST_DIR}/make_patterns.cpp)
set_target_properties(make_patterns_tool PROPERTIES OUTPUT_NAME make_patterns)

add_custom_target(make_patterns
  COMMAND make_patterns_tool "${PROJECT_SOURCE_DIR}/data"
  COMMENT "Computing the sample pattern files in ${PROJECT_SOURCE_DIR}/data"
  VERBATIM)
