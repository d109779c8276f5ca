# What `cmake --install` puts below the prefix, in two parts that `make package` turns into the
# two Debian packages: "programs" (zokedit, zokboards, the demo and their man pages) and
# "development" (the toolkit's archives, headers, CMake package, pkg-config files and section 3
# page).

install(TARGETS zokedit zokboards zokdemo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programs)

install(TARGETS console conio pc_terminal pc_fake EXPORT zokedit-console-targets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)

include(${CMAKE_CURRENT_LIST_DIR}/install_headers.cmake)
zokedit_install_headers(development)

# find_package(zokedit-console 0.7): zokedit::console, zokedit::conio, zokedit::pc_terminal,
# zokedit::pc_fake, under the project's own names, so that they meet no other library's. The
# package finds its files from where it lies, so an installed tree may be moved or unpacked.
include(CMakePackageConfigHelpers)
set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/zokedit-console)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/zokedit-console-config-version.cmake
                                 VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(EXPORT zokedit-console-targets NAMESPACE zokedit:: FILE zokedit-console-targets.cmake
        DESTINATION ${package_dir} COMPONENT development)
install(FILES cmake/zokedit-console-config.cmake
        ${CMAKE_CURRENT_BINARY_DIR}/zokedit-console-config-version.cmake
        DESTINATION ${package_dir} COMPONENT development)

# pkg-config, one module per front, zokedit-console-terminal and zokedit-console-fake, and
# zokedit-console-conio (conio on the terminal front), with plain paths below the prefix the tree
# is installed to, which is known only then (--prefix, or the package's /usr); a tree unpacked
# elsewhere is used through PKG_CONFIG_SYSROOT_DIR.
set(pkgconfig_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
set(pkgconfig_build ${CMAKE_CURRENT_BINARY_DIR}/pkgconfig)
get_target_property(conio_archive conio OUTPUT_NAME)
get_target_property(terminal_archive pc_terminal OUTPUT_NAME)
foreach(front terminal fake conio)
  set(module zokedit-console-${front})
  if(front STREQUAL "conio")
    set(template cmake/zokedit-console-conio.pc.in)
  else()
    set(template cmake/zokedit-console-front.pc.in)
    get_target_property(front_archive pc_${front} OUTPUT_NAME)
  endif()
  # The paths stay placeholders now and are filled in when installing.
  set(prefix @prefix@)
  set(libdir @libdir@)
  set(includedir @includedir@)
  configure_file(${template} ${pkgconfig_build}/${module}.pc.in @ONLY)
  install(CODE "
    set(prefix \"\${CMAKE_INSTALL_PREFIX}\")
    set(libdir \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}\")
    set(includedir \"\${CMAKE_INSTALL_PREFIX}/${ZOKEDIT_INCLUDE_ROOT}\")
    configure_file(\"${pkgconfig_build}/${module}.pc.in\" \"${pkgconfig_build}/${module}.pc\" @ONLY)
    " COMPONENT development)
  install(FILES ${pkgconfig_build}/${module}.pc DESTINATION ${pkgconfig_dir}
          COMPONENT development)
endforeach()

# Man pages, compressed as Debian keeps them.
find_program(GZIP_PROGRAM gzip)
if(NOT GZIP_PROGRAM)
  message(FATAL_ERROR "gzip is needed to install the man pages")
endif()
set(man_pages zokedit.1 zokboards.1 zokboards.5 zokdemo.1 zokedit-console.3)
set(compressed_pages)
foreach(page ${man_pages})
  set(compressed ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/man
    COMMAND ${GZIP_PROGRAM} -9n -c ${CMAKE_CURRENT_SOURCE_DIR}/man/${page} > ${compressed}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/man/${page} VERBATIM)
  list(APPEND compressed_pages ${compressed})
endforeach()
add_custom_target(man_pages ALL DEPENDS ${compressed_pages})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/man/zokedit.1.gz ${CMAKE_CURRENT_BINARY_DIR}/man/zokboards.1.gz
        ${CMAKE_CURRENT_BINARY_DIR}/man/zokdemo.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT programs)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/man/zokboards.5.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man5 COMPONENT programs)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/man/zokedit-console.3.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man3 COMPONENT development)

# One section 3 name per toolkit routine, each a link to the toolkit's page (as ncurses has
# them), so that `man draw_frame` finds it: the routines as console/console.h declares them.
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/console/console.h routine_lines
     REGEX "^[a-z][a-z0-9_ ]*[ *][a-z_0-9]+\\(")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_CURRENT_SOURCE_DIR}/console/console.h)
set(routine_links ${CMAKE_CURRENT_BINARY_DIR}/man/routines)
file(REMOVE_RECURSE ${routine_links})
file(MAKE_DIRECTORY ${routine_links})
foreach(line ${routine_lines})
  string(REGEX REPLACE "^[a-z][a-z0-9_ ]*[ *]([a-z_0-9]+)\\(.*" "\\1" routine "${line}")
  file(CREATE_LINK zokedit-console.3.gz ${routine_links}/${routine}.3.gz SYMBOLIC)
endforeach()
install(DIRECTORY ${routine_links}/ DESTINATION ${CMAKE_INSTALL_MANDIR}/man3
        COMPONENT development)
