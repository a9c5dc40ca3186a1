# Debian's port hppa: 32-bit PA-RISC, big-endian; run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR parisc)
set(VELMO_TRIPLET hppa-linux-gnu)
set(VELMO_DEB_ARCH hppa)
set(VELMO_QEMU qemu-hppa)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
