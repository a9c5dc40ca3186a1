# Cross build for another Debian architecture with Debian's cross
# compiler for it (g++-TRIPLET), included by the toolchain file of each
# architecture in cmake/, which sets CMAKE_SYSTEM_PROCESSOR, VELMO_TRIPLET
# (the compiler's prefix and the folder of its C library), VELMO_DEB_ARCH
# (the .deb's Architecture) and, where the host cannot run the programs
# itself, VELMO_QEMU, the qemu-user program that runs them.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${VELMO_TRIPLET}-gcc) # GoogleTest's build wants C too
set(CMAKE_CXX_COMPILER ${VELMO_TRIPLET}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${VELMO_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${VELMO_DEB_ARCH})
set(CPACK_SYSTEM_NAME linux-${VELMO_DEB_ARCH})
# Runs the built programs, for try_run and for the tests, on the cross
# compiler's own C library.
if(VELMO_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VELMO_QEMU} -L /usr/${VELMO_TRIPLET})
endif()
