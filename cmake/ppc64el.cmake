# Debian's ppc64el: 64-bit POWER, little-endian; run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(VELMO_TRIPLET powerpc64le-linux-gnu)
set(VELMO_DEB_ARCH ppc64el)
set(VELMO_QEMU qemu-ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
