# Run by cpack on the staged package, before it is packed: the programs lose
# the .comment and .note sections, as Debian's packages do.
file(GLOB kor_programs ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/bin/*)
foreach(program ${kor_programs})
  if(NOT IS_SYMLINK ${program})
    execute_process(COMMAND ${CPACK_KOR_STRIP} --remove-section=.comment --remove-section=.note
                            ${program}
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
