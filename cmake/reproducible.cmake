# Read by cpack before each package it makes: the time and the time zone
# that the package carries, so that every build of one source gives the
# same bytes.
#
# cpack stamps every file and member of a package, and strip the header
# of a Windows program, with SOURCE_DATE_EPOCH where it is set.  Where the
# caller has not set it, it is the time of the last commit, or, in a tree
# that is no git clone, that of the changelog's newest entry, its top one.
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  set(src "${CPACK_VELMO_SOURCE_DIR}")
  # The source's own clone only: not that of a folder it was unpacked in.
  # safe.directory lets git read a clone that another user owns.
  execute_process(COMMAND git -c safe.directory=${src} -C ${src} rev-parse --show-toplevel
                  OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE rc ERROR_QUIET)
  get_filename_component(src_real "${src}" REALPATH)
  if(rc EQUAL 0 AND top)
    get_filename_component(top "${top}" REALPATH)
  endif()
  if(rc EQUAL 0 AND top STREQUAL src_real)
    execute_process(COMMAND git -c safe.directory=${src} -C ${src} log -1 --format=%ct
                    OUTPUT_VARIABLE when OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
    if(rc OR NOT when MATCHES "^[0-9]+$")
      message(FATAL_ERROR "git log -1 --format=%ct in ${src}: no time of the last commit")
    endif()
  else()
    # The maintainer's line of the top entry, as Debian writes it:
    # " -- NAME <MAIL>  Wed, 23 Dec 2026 12:00:00 +0000".
    set(log "${src}/cmake/changelog.Debian")
    file(STRINGS "${log}" line REGEX "^ -- " LIMIT_COUNT 1)
    set(date "^ -- .*>  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ([0-9][0-9]):([0-9][0-9]):([0-9][0-9]) ([+-])([0-9][0-9])([0-9][0-9])$")
    if(NOT line MATCHES "${date}")
      message(FATAL_ERROR "${log}: no date in the maintainer's line of the top entry")
    endif()
    set(day ${CMAKE_MATCH_1})
    set(month ${CMAKE_MATCH_2})
    set(year ${CMAKE_MATCH_3})
    math(EXPR time "${CMAKE_MATCH_4} * 3600 + ${CMAKE_MATCH_5} * 60 + ${CMAKE_MATCH_6}")
    math(EXPR zone "${CMAKE_MATCH_8} * 3600 + ${CMAKE_MATCH_9} * 60")
    if(CMAKE_MATCH_7 STREQUAL "-")
      math(EXPR zone "0 - ${zone}")
    endif()
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(FIND months "${month}" m)
    if(m LESS 0)
      message(FATAL_ERROR "${log}: no month ${month}")
    endif()
    # Days since 1970-01-01 of a date of the Gregorian calendar, counted in
    # years that begin in March, so that the leap day ends its year.
    set(y ${year})
    if(m LESS 2)
      math(EXPR y "${year} - 1")
    endif()
    math(EXPR yd "(153 * ((${m} + 10) % 12) + 2) / 5 + ${day} - 1")
    math(EXPR days "${y} * 365 + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${yd} - 719468")
    math(EXPR when "${days} * 86400 + ${time} - ${zone}")
  endif()
  set(ENV{SOURCE_DATE_EPOCH} "${when}")
endif()

# A .zip holds the local time of each file: that of UTC.
set(ENV{TZ} UTC0)
