// The wrapped system calls (apeluri.h).  With _FILE_OFFSET_BITS=64, glibc
// names the calls that take offsets or file-system sizes by their 64-bit
// names (ftruncate64, fstatvfs64, fallocate64), on 64-bit hosts too; this
// file defines both names of each, and is built without that definition,
// so that each sees its own call's types: off_t and struct statvfs are
// the plain call's, off64_t and struct statvfs64 the 64-bit one's.
#undef _FILE_OFFSET_BITS
#undef _TIME_BITS // allowed only with it

#include "apeluri.h"

#include "datafile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <sys/types.h>
#include <unistd.h>

Calls calls;

void records_clear()
{
	calls.writes = 0;
	calls.written = 0;
	calls.reads = 0;
	calls.reserve_asked = 0;
	calls.reserved = false;
	calls.truncated_to = -1;
}

void calls_clear()
{
	records_clear();
	calls.write_at = calls.write_max = 0;
	calls.write_err = 0;
	calls.read_at = 0;
	calls.read_err = 0;
	calls.read_max = 0;
	calls.close_err = 0;
	calls.fs_given = false;
	calls.frsize = calls.bavail = 0;
	calls.fallocate_err = 0;
	calls.fallocate_part = 0;
}

extern "C" {

ssize_t __real_write(int fd, const void *s, size_t l);
ssize_t __real_read(int fd, void *s, size_t l);
int __real_close(int fd);
int __real_ftruncate(int fd, off_t l);
int __real_ftruncate64(int fd, off64_t l);
int __real_fstatvfs(int fd, struct statvfs *v);
int __real_fstatvfs64(int fd, struct statvfs64 *v);
int __real_fallocate(int fd, int mode, off_t a, off_t l);
int __real_fallocate64(int fd, int mode, off64_t a, off64_t l);

} // extern "C"

// Each call of the two names is one of these, made through the real call
// of its own name.
template <class O> static int truncated(int (*real)(int, O), int fd, O l)
{
	if (fd == fout && fd >= 0)
		calls.truncated_to = l;
	return real(fd, l);
}

template <class V> static int answered(int (*real)(int, V *), int fd, V *v)
{
	int r = real(fd, v);
	if (r == 0 && fd == fout && fd >= 0 && calls.fs_given) {
		v->f_frsize = calls.frsize;
		v->f_bavail = calls.bavail;
	}
	return r;
}

template <class O> static int reserved(int (*real)(int, int, O, O), int fd, int mode, O a, O l)
{
	if (fd != fout || fd < 0)
		return real(fd, mode, a, l);
	calls.reserve_asked = static_cast<uint64_t>(a + l);
	calls.reserved = false;
	if (calls.fallocate_err) {
		if (calls.fallocate_part)
			(void)real(fd, mode, a, static_cast<O>(calls.fallocate_part));
		errno = calls.fallocate_err;
		return -1;
	}
	int r = real(fd, mode, a, l);
	calls.reserved = r == 0;
	return r;
}

extern "C" {

ssize_t __wrap_write(int fd, const void *s, size_t l)
{
	if (fd != fout || fd < 0)
		return __real_write(fd, s, l);
	long k = calls.writes.fetch_add(1) + 1;
	if (k == calls.write_at && calls.write_err) {
		if (calls.write_err != SHORT) {
			errno = calls.write_err;
			return -1;
		}
		l = l > 1 ? l / 2 : l;
	}
	if (calls.write_max) {
		uint64_t w = calls.written;
		if (w >= calls.write_max) {
			errno = EFBIG;
			return -1;
		}
		if (l > calls.write_max - w)
			l = static_cast<size_t>(calls.write_max - w);
	}
	ssize_t r = __real_write(fd, s, l);
	if (r > 0)
		calls.written += static_cast<uint64_t>(r);
	return r;
}

ssize_t __wrap_read(int fd, void *s, size_t l)
{
	if (fd != fin || fd < 0)
		return __real_read(fd, s, l);
	long k = ++calls.reads;
	if (k == calls.read_at && calls.read_err) {
		errno = calls.read_err;
		return -1;
	}
	if (calls.read_max && l > calls.read_max)
		l = calls.read_max;
	return __real_read(fd, s, l);
}

int __wrap_close(int fd)
{
	int r = __real_close(fd);
	if (fd == fout && fd >= 0 && calls.close_err) {
		errno = calls.close_err;
		return -1;
	}
	return r;
}

int __wrap_ftruncate(int fd, off_t l) { return truncated(__real_ftruncate, fd, l); }
int __wrap_ftruncate64(int fd, off64_t l) { return truncated(__real_ftruncate64, fd, l); }
int __wrap_fstatvfs(int fd, struct statvfs *v) { return answered(__real_fstatvfs, fd, v); }
int __wrap_fstatvfs64(int fd, struct statvfs64 *v) { return answered(__real_fstatvfs64, fd, v); }
int __wrap_fallocate(int fd, int mode, off_t a, off_t l) { return reserved(__real_fallocate, fd, mode, a, l); }
int __wrap_fallocate64(int fd, int mode, off64_t a, off64_t l) { return reserved(__real_fallocate64, fd, mode, a, l); }

} // extern "C"
