# The public headers and those they include, at their paths in the tree, below the include root
# (the same for the toolkit of every front). conio.h and dos.h land in include/zokedit/conio,
# which only a conio program asks for.
function(zokedit_install_headers component)
  foreach(header console/console.h console/key_codes.h pc/pc.h pc/pc_rules.h pc/files.h
                 pc/fake/fake_pc.h conio/conio.h conio/dos.h)
    get_filename_component(header_dir ${header} DIRECTORY)
    install(FILES ${ZOKEDIT_ROOT}/${header} DESTINATION ${ZOKEDIT_INCLUDE_ROOT}/${header_dir}
            COMPONENT ${component})
  endforeach()
endfunction()
