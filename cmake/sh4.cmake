# Debian's port sh4: 32-bit SuperH, little-endian, whose 64-bit atomics
# are calls into libatomic; built only, as its qemu-user runs no program
# here, not even one without threads.
set(CMAKE_SYSTEM_PROCESSOR sh4)
set(VELMO_TRIPLET sh4-linux-gnu)
set(VELMO_DEB_ARCH sh4)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
