# The packaged console fonts the glyph tables are made from: sets
# zentab_font_files, or stops with a message that says what to install.

set(ZENTAB_FONT_DIR "/usr/share/consolefonts" CACHE PATH "Folder holding the Lat15-VGA console fonts")
set(zentab_font_names Lat15-VGA16.psf.gz Lat15-VGA14.psf.gz Lat15-VGA8.psf.gz)

set(zentab_font_files "")
foreach(font_name ${zentab_font_names})
  set(font_file "${ZENTAB_FONT_DIR}/${font_name}")
  if(NOT EXISTS "${font_file}")
    message(FATAL_ERROR
      "Console font ${font_file} not found. The display's glyphs are built from the "
      "VGA console fonts of the Debian package console-setup-linux: install it "
      "(apt-get install console-setup-linux) or point ZENTAB_FONT_DIR at a folder "
      "that holds ${zentab_font_names}.")
  endif()
  list(APPEND zentab_font_files "${font_file}")
endforeach()
