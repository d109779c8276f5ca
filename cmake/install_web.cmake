# What `cmake --install` of the web build puts below the prefix: the toolkit for a program's own
# page. The archives are WebAssembly, so they lie in lib/zokedit-web, beside (not over) the
# toolkit for Linux; the headers are the same files as that one's; the page's kit is in
# share/zokedit-web; find_package(zokedit-web 0.7) under emcmake gives zokedit::console,
# zokedit::conio, zokedit::pc_web and zokedit_add_web_page.
include(${CMAKE_CURRENT_LIST_DIR}/install_headers.cmake)
include(CMakePackageConfigHelpers)
set(web_archive_dir ${CMAKE_INSTALL_LIBDIR}/zokedit-web)
set(web_kit_dir ${CMAKE_INSTALL_DATADIR}/zokedit-web)
set(web_package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/zokedit-web)

install(TARGETS console conio pc_web vga_font EXPORT zokedit-web-targets
        ARCHIVE DESTINATION ${web_archive_dir} COMPONENT web)
zokedit_install_headers(web)
install(FILES ${ZOKEDIT_WEB_KIT}/page.js ${ZOKEDIT_WEB_KIT}/icon-192.png
        ${ZOKEDIT_WEB_KIT}/icon-512.png ${ZOKEDIT_WEB_KIT}/page.html ${ZOKEDIT_WEB_KIT}/worker.js
        ${ZOKEDIT_WEB_KIT}/manifest.webmanifest ${ZOKEDIT_WEB_KIT}/make_worker.py
        ${ZOKEDIT_WEB_KIT}/web_standard_output.js
        DESTINATION ${web_kit_dir} COMPONENT web)

write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/zokedit-web-config-version.cmake
                                 VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
# The package finds the kit from where it lies, so the tree may be moved.
file(RELATIVE_PATH kit_from_package /${web_package_dir} /${web_kit_dir})
configure_file(${ZOKEDIT_ROOT}/cmake/zokedit-web-config.cmake.in
               ${CMAKE_CURRENT_BINARY_DIR}/zokedit-web-config.cmake @ONLY)
install(EXPORT zokedit-web-targets NAMESPACE zokedit:: FILE zokedit-web-targets.cmake
        DESTINATION ${web_package_dir} COMPONENT web)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/zokedit-web-config.cmake
        ${CMAKE_CURRENT_BINARY_DIR}/zokedit-web-config-version.cmake
        ${ZOKEDIT_ROOT}/pc/web/web_page.cmake
        DESTINATION ${web_package_dir} COMPONENT web)
