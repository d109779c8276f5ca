# The page around a program of the web front, written the same way for the editor's site in the
# tree and for a program built on the installed toolkit (find_package(zokedit-web)): its HTML,
# the page's script (page.js, one per site), the program's .js and .wasm, and the site's offline
# worker, manifest and icons. ZOKEDIT_WEB_KIT is the directory of the page's files (page.html,
# page.js, worker.js, make_worker.py, the manifest's template, the icons, the standard output's
# JS library); the libraries are the targets zokedit::pc_web, zokedit::console, zokedit::conio.

# zokedit_add_web_page(TARGET [TITLE text] [FILES] [SITE directory])
# A program's own page, a site of its own: TARGET.html, TARGET.js and TARGET.wasm in SITE (by
# default `site` in the current build directory) with page.js, worker.js, manifest.webmanifest
# and the icons. TARGET is an executable; it is linked with the web host and the toolkit, and
# with conio, of which a program gets only what it calls. TITLE is the page's and the installed
# app's name (by default TARGET); FILES shows the editor's files panel beside the screen.
function(zokedit_add_web_page target)
  cmake_parse_arguments(PARSE_ARGV 1 page "FILES" "TITLE;SITE" "")
  if(NOT page_TITLE)
    set(page_TITLE ${target})
  endif()
  if(NOT page_SITE)
    set(page_SITE ${CMAKE_CURRENT_BINARY_DIR}/site)
  endif()
  set(files no)
  if(page_FILES)
    set(files yes)
  endif()
  target_link_libraries(${target} PRIVATE zokedit::conio)
  zokedit_web_page(${target} ${target}.html "${page_TITLE}" ${files} "" ${page_SITE})
  zokedit_web_site(${page_SITE} "${page_TITLE}" "${page_TITLE}" "${page_TITLE}, on a PC text screen"
                   ./${target}.html ${target})
endfunction()

# The text as it may stand in HTML's text and in a JSON string.
function(zokedit_web_escaped text html json)
  string(REPLACE "&" "&amp;" h "${text}")
  string(REPLACE "<" "&lt;" h "${h}")
  string(REPLACE "\\" "\\\\" j "${text}")
  string(REPLACE "\"" "\\\"" j "${j}")
  set(${html} "${h}" PARENT_SCOPE)
  set(${json} "${j}" PARENT_SCOPE)
endfunction()

# The page's script, the same for every page of a site: written once into each site's directory.
function(zokedit_web_page_script site)
  get_property(written GLOBAL PROPERTY zokedit_page_script_sites)
  if(site IN_LIST written)
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY zokedit_page_script_sites ${site})
  string(MD5 tag ${site})
  add_custom_command(OUTPUT ${site}/page.js
    COMMAND ${CMAKE_COMMAND} -E make_directory ${site}
    COMMAND ${CMAKE_COMMAND} -E copy ${ZOKEDIT_WEB_KIT}/page.js ${site}/page.js
    DEPENDS ${ZOKEDIT_WEB_KIT}/page.js COMMENT "The page's script in ${site}")
  add_custom_target(page_script_${tag} ALL DEPENDS ${site}/page.js)
  # In the tree the kit is made by the build, before any page is written.
  if(TARGET zokedit_web_kit)
    add_dependencies(page_script_${tag} zokedit_web_kit)
  endif()
endfunction()

# One page in the directory SITE for the executable TARGET: HTML runs the page's script, then
# TARGET.js (with TARGET.wasm); FILES yes shows the files panel. The program blocks in its waits
# through Asyncify; the page starts main. EXPORTS lists what else of the program the page calls
# (",_name..."; `_main` always).
function(zokedit_web_page target html title files exports site)
  zokedit_web_page_script(${site})
  # (The web host before and after the toolkit, the order the archives were first linked in,
  # which the programs' layout keeps.)
  target_link_libraries(${target} PRIVATE zokedit::pc_web zokedit::console zokedit::pc_web)
  # The archives are C++: a C program is linked as C++ too, for their runtime.
  set_target_properties(${target} PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${site}
                        LINKER_LANGUAGE CXX ZOKEDIT_WEB_HTML ${html})
  target_link_options(${target} PRIVATE
    -sASYNCIFY -sASYNCIFY_STACK_SIZE=16384 -sENVIRONMENT=web -sFILESYSTEM=0 -sMALLOC=emmalloc
    -sINVOKE_RUN=0 -sEXPORTED_FUNCTIONS=_main${exports} -sEXPORTED_RUNTIME_METHODS=ccall
    --js-library=${ZOKEDIT_WEB_KIT}/web_standard_output.js)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
               ${ZOKEDIT_WEB_KIT}/web_standard_output.js)
  zokedit_web_escaped("${title}" PAGE_TITLE unused)
  set(PAGE_SCRIPT ${target}.js)
  set(PAGE_WASM ${target}.wasm)
  set(PAGE_FILES ${files})
  configure_file(${ZOKEDIT_WEB_KIT}/page.html ${site}/${html} @ONLY)
endfunction()

# The site in SITE offline and installable, for its pages TARGETS (made by zokedit_web_page):
# the icons, the manifest (NAME, SHORT_NAME, DESCRIPTION, and START, the page the installed app
# opens), and the service worker that keeps every file the pages load, with their hash in it (so
# that a new build is a new worker). The worker is made after everything it keeps.
function(zokedit_web_site site name short_name description start)
  set(icons ${site}/icon-192.png ${site}/icon-512.png)
  add_custom_command(OUTPUT ${icons}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${site}
    COMMAND ${CMAKE_COMMAND} -E copy ${ZOKEDIT_WEB_KIT}/icon-192.png ${ZOKEDIT_WEB_KIT}/icon-512.png
            ${site}
    DEPENDS ${ZOKEDIT_WEB_KIT}/icon-192.png ${ZOKEDIT_WEB_KIT}/icon-512.png
    COMMENT "The site's icons in ${site}")
  zokedit_web_escaped("${name}" unused SITE_NAME)
  zokedit_web_escaped("${short_name}" unused SITE_SHORT_NAME)
  zokedit_web_escaped("${description}" unused SITE_DESCRIPTION)
  zokedit_web_escaped("${start}" unused SITE_START)
  configure_file(${ZOKEDIT_WEB_KIT}/manifest.webmanifest ${site}/manifest.webmanifest @ONLY)

  # The files in the order a first load fetches them: each page, the script after the first.
  set(kept)
  set(pages)
  foreach(target ${ARGN})
    get_target_property(html ${target} ZOKEDIT_WEB_HTML)
    list(APPEND kept ${html})
    if(target STREQUAL ${ARGV5})
      list(APPEND kept page.js)
    endif()
    list(APPEND kept ${target}.js ${target}.wasm)
    list(APPEND pages ${site}/${html})
  endforeach()
  list(APPEND kept manifest.webmanifest icon-192.png icon-512.png)
  string(MD5 tag ${site})
  add_custom_command(OUTPUT ${site}/worker.js
    COMMAND Python3::Interpreter ${ZOKEDIT_WEB_KIT}/make_worker.py ${ZOKEDIT_WEB_KIT}/worker.js
            ${site} ${kept}
    DEPENDS ${ZOKEDIT_WEB_KIT}/make_worker.py ${ZOKEDIT_WEB_KIT}/worker.js ${ARGN} ${icons}
            ${site}/page.js ${pages} ${site}/manifest.webmanifest
    COMMENT "The site's service worker in ${site}")
  add_custom_target(web_offline_${tag} ALL DEPENDS ${site}/worker.js)
  if(TARGET zokedit_web_kit)
    add_dependencies(web_offline_${tag} zokedit_web_kit)
  endif()
endfunction()
