# The tests that run the programs of a cross build under qemu-user.  They
# are made here for the host, as a project of their own with the host's
# compiler, and run their tables against this build's programs through
# the emulator, held to the host's plain searches; their tests join this
# build's, which runs the in-process ones under the emulator itself.
include(ExternalProject)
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
             -DVELMO_TEST_LAUNCHER=${test_launcher}
             -DVELMO_TEST_EMULATED=ON
             -DVELMO_TEST_ENVIRONMENT=${test_env}
             -DVELMO_TEST_MARE=${VELMO_TEST_MARE}
  # A make of its own, with its own jobs: the outer build's make would
  # hand it a jobserver it cannot reach.
  BUILD_COMMAND ${CMAKE_COMMAND} -E env --unset=MAKEFLAGS --unset=MFLAGS
                ${CMAKE_COMMAND} --build ${native} -j ${jobs} --target ${runs} dravik_ref velmo_ref
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  DEPENDS dravik velmo velmo-count)
add_dependencies(rulare native_tests)

# ctest reads the host build's tests with this build's own.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/native_tests.cmake "\
if(EXISTS \"${native}/tests/CTestTestfile.cmake\")
  include(\"${native}/tests/CTestTestfile.cmake\")
else()
  add_test(native_tests_NOT_BUILT \"${native}/tests/CTestTestfile.cmake\")
endif()
")
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_CURRENT_BINARY_DIR}/native_tests.cmake)
