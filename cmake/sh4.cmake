# Debian's port sh4: 32-bit SuperH, little-endian, 64-bit atomics as
# calls into libatomic; built only, as its qemu-user runs no threaded
# program here.
set(CMAKE_SYSTEM_PROCESSOR sh4)
set(VELMO_TRIPLET sh4-linux-gnu)
set(VELMO_DEB_ARCH sh4)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
