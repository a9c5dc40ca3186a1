# Read by cpack before each package it makes: the time and the time zone
# that the package carries, so that every build of one source gives the
# same bytes.
#
# cpack stamps every file and member of a package, and strip the header
# of a Windows program, with SOURCE_DATE_EPOCH where it is set.  Where the
# caller has not set it, it is the date of the changelog's top entry, so
# that the source alone gives it, whether git is there to read a clone's
# history or not.  dpkg-parsechangelog (dpkg-dev) reads it where the host
# has it; a host without, such as Debian 11 with the quick start's
# packages alone, reads the top entry's maintainer line here.
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  set(log "${CPACK_VELMO_SOURCE_DIR}/cmake/changelog.Debian")
  execute_process(COMMAND dpkg-parsechangelog -l "${log}" -S Timestamp
                  OUTPUT_VARIABLE when OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
  # rc is the status where the program ran, else why it could not start.
  if(rc MATCHES "^[0-9]+$")
    if(rc OR NOT when MATCHES "^[0-9]+$")
      message(FATAL_ERROR "dpkg-parsechangelog -l ${log} -S Timestamp: no date of the top entry")
    endif()
  else()
    # The maintainer's line of the top entry, as Debian writes it:
    # " -- NAME <MAIL>  Wed, 23 Dec 2026 12:00:00 +0000".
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
