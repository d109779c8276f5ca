# The VGA font (pc/vga_font.h), made at build time from a Debian console font by
# make_font_table.py beside this file: the one table that everything drawing the PC's text as
# pixels uses, the web page, zokboards' pictures and the README's. Including this file gives the
# static library vga_font, once per build tree.
include_guard(GLOBAL)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(ZOKEDIT_VGA_FONT /usr/share/consolefonts/default8x16.psf.gz CACHE FILEPATH
    "The console font (code page 437, 8x16, with a Unicode table) the PC's text is drawn in")

set(vga_font_source ${CMAKE_CURRENT_BINARY_DIR}/vga_font.cpp)
add_custom_command(OUTPUT ${vga_font_source}
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/make_font_table.py ${ZOKEDIT_VGA_FONT}
          ${vga_font_source}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/make_font_table.py ${ZOKEDIT_VGA_FONT}
  COMMENT "The VGA font from ${ZOKEDIT_VGA_FONT}")
add_library(vga_font STATIC ${vga_font_source})
target_include_directories(vga_font PUBLIC $<BUILD_INTERFACE:${ZOKEDIT_ROOT}>)
