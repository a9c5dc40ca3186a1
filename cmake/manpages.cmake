# Run by cpack on its staging tree, before it packs: a Debian package holds
# its manual pages compressed, as Debian's policy asks.  The other packages
# keep the tree as cmake --install lays it out.
if(CPACK_GENERATOR STREQUAL "DEB")
  file(GLOB_RECURSE pages "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*.1")
  foreach(page IN LISTS pages)
    execute_process(COMMAND gzip -9nf "${page}" RESULT_VARIABLE rc)
    if(rc)
      message(FATAL_ERROR "gzip ${page}: ${rc}")
    endif()
  endforeach()
endif()
