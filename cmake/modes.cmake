# Run by cpack on its staging tree, the last thing before it packs: the
# modes of what it packs, whatever the umask of the build and of the
# clone: 755 for the folders and the programs, 644 for the rest.
if(CMAKE_HOST_UNIX)
  execute_process(COMMAND chmod -R u=rwX,go=rX "${CPACK_TEMPORARY_INSTALL_DIRECTORY}" RESULT_VARIABLE rc)
  if(rc)
    message(FATAL_ERROR "chmod of ${CPACK_TEMPORARY_INSTALL_DIRECTORY}: ${rc}")
  endif()
endif()
