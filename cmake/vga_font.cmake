# The VGA font table (pc/web/vga_font.h) made at build time from a Debian console font, for the
# web front and for its tests on Linux: vga_font_table(OUTPUT) writes the C++ source OUTPUT.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(ZOKEDIT_VGA_FONT /usr/share/consolefonts/default8x16.psf.gz CACHE FILEPATH
    "The console font (code page 437, 8x16, with a Unicode table) the web screen is drawn in")

function(vga_font_table output)
  add_custom_command(OUTPUT ${output}
    COMMAND Python3::Interpreter ${ZOKEDIT_ROOT}/pc/web/make_font_table.py ${ZOKEDIT_VGA_FONT}
            ${output}
    DEPENDS ${ZOKEDIT_ROOT}/pc/web/make_font_table.py ${ZOKEDIT_VGA_FONT}
    COMMENT "The VGA font from ${ZOKEDIT_VGA_FONT}")
endfunction()
