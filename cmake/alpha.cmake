# Debian's port alpha: 64-bit Alpha, built only, as its qemu-user runs
# no threaded program here.
set(CMAKE_SYSTEM_PROCESSOR alpha)
set(VELMO_TRIPLET alpha-linux-gnu)
set(VELMO_DEB_ARCH alpha)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
