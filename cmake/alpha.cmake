# Debian's port alpha: 64-bit Alpha, whose object files align to 64 KiB
# at most; run under qemu-user, which runs its threaded programs linked
# dynamically, though not those linked statically.
set(CMAKE_SYSTEM_PROCESSOR alpha)
set(VELMO_TRIPLET alpha-linux-gnu)
set(VELMO_DEB_ARCH alpha)
set(VELMO_QEMU qemu-alpha)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
