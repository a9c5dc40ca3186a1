# The Windows build's tests.  A native build of the end-to-end tests, made
# here as a project of its own with the host's compiler, runs their tables
# against the .exe files through Wine; the hang check runs each program
# many times under a time limit.  Both share one Wine prefix, started
# before them, so that none of Wine's first-start messages reaches the
# tests' check of a silent console.
include(ExternalProject)
find_program(WINE wine REQUIRED)
find_program(WINESERVER wineserver REQUIRED)

set(native ${CMAKE_CURRENT_BINARY_DIR}/native)
include(ProcessorCount)
ProcessorCount(jobs)
if(jobs EQUAL 0)
  set(jobs 2)
endif()
ExternalProject_Add(native_tests
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${native}
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
             -DVELMO_TEST_DRAVIK=$<TARGET_FILE:dravik>
             -DVELMO_TEST_VELMO=$<TARGET_FILE:velmo>
             -DVELMO_TEST_COUNT=$<TARGET_FILE:velmo-count>
             -DVELMO_TEST_LAUNCHER=${WINE}
             -DVELMO_TEST_WINDOWS=ON
  # A make of its own, with its own jobs: the outer build's make would
  # hand it a jobserver it cannot reach.
  BUILD_COMMAND ${CMAKE_COMMAND} -E env --unset=MAKEFLAGS --unset=MFLAGS
                ${CMAKE_COMMAND} --build ${native} -j ${jobs} --target e2e_test count_test dravik velmo
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  DEPENDS dravik velmo velmo-count)

# Wine 10 wants a runtime directory of the user's, which a test run may
# lack; a private one, made by the first start, serves every Wine.
set(xdg ${CMAKE_CURRENT_BINARY_DIR}/xdg-runtime)
set(wine_env
  WINEPREFIX=${CMAKE_CURRENT_BINARY_DIR}/wineprefix
  XDG_RUNTIME_DIR=${xdg}
  WINEDEBUG=-all
  WINEDLLOVERRIDES=mscoree,mshtml=)

# The prefix is made, or brought up to date, by one quiet start, after a
# server left from an earlier run is stopped; a server of its own then
# stays up until the cleanup, which saves each run its start.
# Nothing that stays up may hold on to the test's output, or ctest would
# wait for it.
add_test(NAME wine_start
         COMMAND sh -c "exec </dev/null >/dev/null 2>&1; mkdir -p -m 700 \"${xdg}\" && chmod 700 \"${xdg}\"; \"${WINESERVER}\" -k; \"${WINE}\" wineboot --init && \"${WINESERVER}\" -w && \"${WINESERVER}\" -p")
add_test(NAME wine_stop COMMAND ${WINESERVER} -k)
set_tests_properties(wine_start PROPERTIES FIXTURES_SETUP wine ENVIRONMENT "${wine_env}")
set_tests_properties(wine_stop PROPERTIES FIXTURES_CLEANUP wine ENVIRONMENT "${wine_env}")

add_test(NAME e2e_windows COMMAND ${native}/tests/e2e_test)
add_test(NAME count_windows COMMAND ${native}/tests/count_test)
add_test(NAME hang_check
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows/hang_check ${WINE}
                 $<TARGET_FILE:dravik> $<TARGET_FILE:velmo> ${native}/dravik ${native}/velmo)
# One at a time: with velmo-count's tests beside them, runs of all three
# at once on the one server of the prefix ended, now and then, with a
# status that no run of a program gave alone (1, with nothing said, in 3
# of 22 runs of these tests; none in 500 runs of a program alone).
set_tests_properties(e2e_windows count_windows hang_check PROPERTIES
  FIXTURES_REQUIRED wine ENVIRONMENT "${wine_env}" RESOURCE_LOCK wine)

# The thread count from the process's affinity mask, narrowed by the test
# itself with SetProcessAffinityMask.  Its Wine may be the one that starts
# Wine's services, which inherit its output and stay up with the server:
# so it writes to a file, shown once it ends, and never to ctest's pipe.
add_executable(nuclee_test windows/nuclee.cpp)
target_link_libraries(nuclee_test PRIVATE datafile)
add_test(NAME windows_cores
         COMMAND sh -c "f=$(mktemp \"\${TMPDIR:-/tmp}/velmo-cores-XXXXXX\") || exit 1; \"$0\" \"$1\" </dev/null >\"$f\" 2>&1; s=$?; cat \"$f\"; rm -f \"$f\"; exit $s"
                 ${WINE} $<TARGET_FILE:nuclee_test>)
set_tests_properties(windows_cores PROPERTIES FIXTURES_REQUIRED wine ENVIRONMENT "${wine_env}")
