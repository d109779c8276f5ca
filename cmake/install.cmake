# What `cmake --install` puts below the prefix, in two parts that `make package` turns into the
# two Debian packages: "programs" (zokedit, the demo and their man pages) and "development" (the
# toolkit's archives, headers, CMake package, pkg-config files and section 3 page).

install(TARGETS zokedit zokdemo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programs)

install(TARGETS console conio pc_terminal pc_fake EXPORT console-targets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)

# The public headers and those they include, at their paths in the tree.
# conio.h and dos.h land in include/zokedit/conio, which only a conio program asks for.
foreach(header console/console.h console/key_codes.h pc/pc.h pc/pc_rules.h pc/files.h
               pc/fake/fake_pc.h conio/conio.h conio/dos.h)
  get_filename_component(header_dir ${header} DIRECTORY)
  install(FILES ${header} DESTINATION ${ZOKEDIT_INCLUDE_ROOT}/${header_dir}
          COMPONENT development)
endforeach()

# find_package(console 0.7): console::console, console::conio, console::pc_terminal,
# console::pc_fake.
set(console_package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/console)
include(CMakePackageConfigHelpers)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/console-config-version.cmake
                                 VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(EXPORT console-targets NAMESPACE console:: FILE console-targets.cmake
        DESTINATION ${console_package_dir} COMPONENT development)
install(FILES cmake/console-config.cmake ${CMAKE_CURRENT_BINARY_DIR}/console-config-version.cmake
        DESTINATION ${console_package_dir} COMPONENT development)

# pkg-config, one file per front. The prefix is found from where the file lies, so that an
# installed tree still works after it has been moved or unpacked elsewhere.
set(pkgconfig_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH pkgconfig_to_prefix /${pkgconfig_dir} /)
string(REGEX REPLACE "/$" "" pkgconfig_to_prefix "${pkgconfig_to_prefix}")
foreach(front terminal fake)
  get_target_property(front_archive pc_${front} OUTPUT_NAME)
  configure_file(cmake/console-front.pc.in ${CMAKE_CURRENT_BINARY_DIR}/console-${front}.pc @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/console-${front}.pc DESTINATION ${pkgconfig_dir}
          COMPONENT development)
endforeach()
# conio on the terminal front, for plain C programs too: their compiler links no C++ runtime of
# its own, and the toolkit's archives need a little of it.
# The C++ runtime comes last, after the archives that need it.
get_target_property(conio_archive conio OUTPUT_NAME)
get_target_property(terminal_archive pc_terminal OUTPUT_NAME)
configure_file(cmake/console-conio.pc.in ${CMAKE_CURRENT_BINARY_DIR}/console-conio.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/console-conio.pc DESTINATION ${pkgconfig_dir}
        COMPONENT development)

# Man pages, compressed as Debian keeps them.
find_program(GZIP_PROGRAM gzip)
if(NOT GZIP_PROGRAM)
  message(FATAL_ERROR "gzip is needed to install the man pages")
endif()
set(man_pages zokedit.1 zokdemo.1 zokedit-console.3)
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
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/man/zokedit.1.gz ${CMAKE_CURRENT_BINARY_DIR}/man/zokdemo.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT programs)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/man/zokedit-console.3.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man3 COMPONENT development)
