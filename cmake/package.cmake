# `make package`: two Debian packages from the install components, through CPack's DEB generator.
#   zokedit                 the board editor, zokboards and the toolkit's demo, with their man
#                           pages
#   libzokedit-console-dev  the toolkit for developers: archives, headers, CMake and pkg-config
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zokedit)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "zokedit developers <zokedit-devel@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Installed for the package with DESTDIR, so that the prefix the install sees, which the
# pkg-config files hold, is /usr and not the staging directory.
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL programs development)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_RELEASE 3)

set(CPACK_DEBIAN_PROGRAMS_PACKAGE_NAME zokedit)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SECTION editors)
# The programs' shared libraries (libc, libstdc++, libgcc) as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PROGRAMS_DESCRIPTION
"board editor for a falling-block puzzle game, in DOS text mode
zokedit edits the ten boards of a falling-block puzzle game on one
text screen, as the original MS-DOS tool did, and reads and writes its
working file, board files and pack file byte for byte in the game's
formats. It runs in xterm-compatible terminals, tmux, screen and on the
Linux console.

zokboards, beside it, works on the same files from the command line:
it shows the boards as text, exports them to a text form that any text
editor changes and imports them back byte for byte, compares and checks
files, splits and packs them as the editor does, and draws them to PNG.

The package also holds zokdemo, a tour of the console toolkit that the
editor is built on: frames, shadows, window openings, input fields, the
clock and shift flags, and a viewer of the key codes a terminal sends.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libzokedit-console-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
# Static archives only: nothing of the toolkit is needed at run time by a program built on it.
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SUGGESTS "cmake, pkgconf")
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION
"DOS-style text-mode console toolkit (static library and headers)
A small C++ library that keeps the DOS text-mode model on any modern
terminal: an 80 x 25 screen of character and attribute cells, BIOS-style
keystroke words, cursor shapes, scrolling, a one-line field editor,
frames in six styles, drop shadows and animated window openings.

Two fronts come with it: one shows the screen on the real terminal
(xterm, VTE, kitty, rxvt, tmux, the Linux console) and gives the terminal
back on every exit, the other keeps everything in memory for unit tests.
It is found with find_package(zokedit-console) or with pkg-config
(zokedit-console-terminal, zokedit-console-fake).")

# Each package's Debian changelog, compressed as Debian keeps it, in its own doc directory.
set(debian_changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz)
add_custom_command(OUTPUT ${debian_changelog}
  COMMAND ${GZIP_PROGRAM} -9n -c ${CMAKE_CURRENT_SOURCE_DIR}/cmake/changelog.Debian > ${debian_changelog}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/cmake/changelog.Debian VERBATIM)
add_custom_target(debian_changelog ALL DEPENDS ${debian_changelog})
install(FILES ${debian_changelog} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/zokedit
        COMPONENT programs)
install(FILES ${debian_changelog} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/libzokedit-console-dev
        COMPONENT development)

# The copyright file Debian's policy asks of each package, in the machine-readable format, made
# from LICENSE: the MIT licence, which Debian names Expat.
file(READ ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE licence_text)
string(REGEX REPLACE "^MIT License\n\nCopyright \\(c\\) [^\n]*\n\n" "" licence_body "${licence_text}")
string(REGEX REPLACE "\n$" "" licence_body "${licence_body}")
string(REPLACE "\n\n" "\n.\n" licence_body "${licence_body}")
string(REPLACE "\n" "\n " licence_body "${licence_body}")
set(debian_copyright ${CMAKE_CURRENT_BINARY_DIR}/copyright)
file(WRITE ${debian_copyright}
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: zokedit

Files: *
Copyright: 2026 the zokedit developers
License: Expat
 ${licence_body}
")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
install(FILES ${debian_copyright} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/zokedit
        COMPONENT programs)
install(FILES ${debian_copyright} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/libzokedit-console-dev
        COMPONENT development)

include(CPack)
