# Run by cpack on its staging tree, before it packs: a .deb laid out as
# Debian's policy asks.  The other packages keep the tree as cmake
# --install lays it out.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
set(top "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
file(GLOB_RECURSE licence "${top}/*/share/doc/velmo/LICENSE")
get_filename_component(doc "${licence}" DIRECTORY)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc)
  if(rc)
    message(FATAL_ERROR "${ARGN}: ${rc}")
  endif()
endfunction()

# The programs without the sections that only their build reads, by the
# strip of their architecture.
if(NOT CPACK_VELMO_STRIP)
  set(CPACK_VELMO_STRIP strip)
endif()
file(GLOB_RECURSE programs "${top}/*/bin/*")
foreach(p IN LISTS programs)
  run("${CPACK_VELMO_STRIP}" --remove-section=.comment --remove-section=.note --strip-unneeded "${p}")
endforeach()

# The licence as a machine-readable copyright file, in place of LICENSE:
# its text from the permission on, each line indented, a blank one a dot.
file(READ "${licence}" text)
string(FIND "${text}" "Permission is hereby granted" at)
string(SUBSTRING "${text}" ${at} -1 text)
string(REGEX REPLACE "\n+$" "" text "${text}")
string(REPLACE "\n\n" "\n.\n" text "${text}")
string(REPLACE "\n" "\n " text "${text}")
file(WRITE "${doc}/copyright" "\
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: velmo
Upstream-Contact: ${CPACK_PACKAGE_CONTACT}

Files: *
Copyright: 2026 the dravik and velmo authors
License: Expat
 ${text}
")
file(REMOVE "${licence}")

# The one lintian tag that does not fit a package made outside Debian,
# with the reason.
file(GLOB_RECURSE pages "${top}/*.1")
get_filename_component(share "${doc}" DIRECTORY)
get_filename_component(share "${share}" DIRECTORY)
file(MAKE_DIRECTORY "${share}/lintian/overrides")
configure_file("${CPACK_VELMO_SOURCE_DIR}/cmake/lintian-overrides" "${share}/lintian/overrides/velmo" COPYONLY)

# The README's link to the licence leads to the copyright file.  The
# documents stay uncompressed, as Debian leaves HTML documentation, so
# that their links to each other hold.
file(READ "${doc}/README.md" text)
string(REPLACE "[LICENSE](LICENSE)" "[copyright](copyright)" text "${text}")
file(WRITE "${doc}/README.md" "${text}")

# The changelog and the manual pages compressed, the changelog under the
# name Debian gives it.
file(COPY "${CPACK_VELMO_SOURCE_DIR}/cmake/changelog.Debian" DESTINATION "${doc}")
foreach(f IN LISTS pages ITEMS "${doc}/changelog.Debian")
  run(gzip -9nf "${f}")
endforeach()
