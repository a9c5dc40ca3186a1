# Debian's s390x: 64-bit IBM Z, big-endian; run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(VELMO_TRIPLET s390x-linux-gnu)
set(VELMO_DEB_ARCH s390x)
set(VELMO_QEMU qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
