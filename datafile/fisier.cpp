// The output file "velmo.out": opening it, reserving the answer's room,
// writing one block at a time at its end, and closing it.  A failed write
// sets the sticky eroare_scriere, after which nothing more is written;
// the close reports it.
#include "intern.h"
#include "proba.h"

#include <cerrno>
#include <csignal>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif
#ifdef __linux__
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#endif

#ifndef _WIN32
// Offsets of answers past 2^32 bytes; see _FILE_OFFSET_BITS in the build.
static_assert(sizeof(off_t) >= 8, "off_t must be 64-bit: build with _FILE_OFFSET_BITS=64");
#endif

int fout = -1;
int eroare_scriere;
int iesire_deschisa;
std::size_t tb = TB;

// Bytes written to the file, and reserved for it on the disk.  Only the
// thread whose turn it is writes scrise.
static uint64_t scrise, rezervat;

// The test-only settings (proba.h).
int proba_lucratori;
std::size_t proba_bloc;

// One write(2) of s[0..l), or the host's equivalent; what it returns.
static long scriere_os(const char *s, std::size_t l)
{
#ifdef _WIN32
	unsigned m = l < (1u << 30) ? static_cast<unsigned>(l) : 1u << 30;
	return _write(fout, s, m);
#else
	return static_cast<long>(write(fout, s, l));
#endif
}

// Retried from where a short or interrupted write stopped.  A write that
// takes nothing fails too, rather than being retried for ever.
int scriere_bloc(const char *s, std::size_t l)
{
	if (eroare_scriere || fout < 0)
		return eroare_scriere = 1;
	while (l) {
		long k = scriere_os(s, l);
		if (k < 0 && errno == EINTR)
			continue;
		if (k <= 0)
			return eroare_scriere = 1;
		s += k;
		l -= static_cast<std::size_t>(k);
		scrise += static_cast<uint64_t>(k);
	}
	return 0;
}

// Reserves the answer's blocks on the disk, so that the file system need
// not find them as the data arrives.  Only for a regular file, no more
// than a file-size limit lets the file hold, only when that fits in the
// space free, and without changing the file's size, so that the file
// still grows only by the writes.  A refusal changes nothing else.
void rezervare(uint64_t total)
{
#ifdef __linux__
	struct stat s;
	struct statvfs v;
	struct rlimit r;
	if (total == 0 || total >= SAT || fout < 0 || fstat(fout, &s) != 0 || !S_ISREG(s.st_mode) ||
	    fstatvfs(fout, &v) != 0)
		return;
	if (getrlimit(RLIMIT_FSIZE, &r) == 0 && r.rlim_cur != RLIM_INFINITY && r.rlim_cur < total)
		total = r.rlim_cur;
	if (total == 0 || v.f_frsize == 0 || total / v.f_frsize >= v.f_bavail)
		return;
	// One that fails part way may hold blocks past the file's end: the
	// file is cut back to its length at once, and should that fail too,
	// to what the run wrote as it ends.
	if (fallocate(fout, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(total)) == 0 || ftruncate(fout, s.st_size) != 0)
		rezervat = total;
#else
	(void)total;
#endif
}

void deschidere_iesire()
{
	// A write that the host would answer with a signal fails instead, and
	// the failure is reported as every other: a reader of a pipe that
	// stopped early, or a file-size limit.
#ifdef SIGPIPE
	(void)std::signal(SIGPIPE, SIG_IGN);
#endif
#ifdef SIGXFSZ
	(void)std::signal(SIGXFSZ, SIG_IGN);
#endif
	tb = proba_bloc ? (proba_bloc < TB ? proba_bloc : TB) : TB;
	scrise = rezervat = 0;
	iesire_deschisa = 1;
#ifdef _WIN32
	fout = _open("velmo.out", _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE);
#else
	fout = open("velmo.out", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
#endif
	eroare_scriere = fout < 0;
}

int inchidere_iesire()
{
	if (iesire_deschisa) {
		if (fout >= 0) {
			int e = 0;
#ifdef __linux__
			// A run that ended early gives back the blocks reserved past
			// its end.  It has failed already; a failed give-back counts
			// all the same.
			if (rezervat > scrise && ftruncate(fout, static_cast<off_t>(scrise)) != 0)
				e = 1;
#endif
#ifdef _WIN32
			e |= _close(fout) != 0;
#else
			e |= close(fout) != 0;
#endif
			if (e)
				eroare_scriere = 1;
		}
		fout = -1;
		iesire_deschisa = 0;
	}
	return eroare_scriere ? -1 : 0;
}
