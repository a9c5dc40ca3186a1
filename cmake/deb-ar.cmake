# Run by cpack on each package it has made, before it copies it out.  The
# members of a .deb (debian-binary, control.tar.gz, data.tar.gz) carry the
# modes that the umask gave the files cpack wrote them from; here they
# get 644, as dpkg-deb gives them.  Each member's header is 60 bytes: its
# mode is the 8 at 40, its size the 10 at 48; its data follow, padded to
# an even length.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  if(NOT deb MATCHES "\\.deb$")
    continue()
  endif()
  file(SIZE "${deb}" end)
  set(at 8) # past "!<arch>\n"
  while(at LESS end)
    file(READ "${deb}" head OFFSET ${at} LIMIT 60)
    string(SUBSTRING "${head}" 40 8 mode)
    string(SUBSTRING "${head}" 48 10 size)
    string(STRIP "${size}" size)
    if(NOT head MATCHES "`\n$" OR NOT size MATCHES "^[0-9]+$")
      message(FATAL_ERROR "${deb}: no member's header at byte ${at}")
    endif()
    if(NOT mode STREQUAL "100644  ")
      math(EXPR field "${at} + 40")
      execute_process(COMMAND printf "100644  "
                      COMMAND dd "of=${deb}" bs=1 seek=${field} conv=notrunc status=none
                      RESULT_VARIABLE rc)
      if(rc)
        message(FATAL_ERROR "${deb}: the mode at byte ${field}: ${rc}")
      endif()
    endif()
    math(EXPR at "${at} + 60 + ${size} + ${size} % 2")
  endwhile()
endforeach()
