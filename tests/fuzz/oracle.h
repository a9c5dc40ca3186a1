// An independent reading of "velmo.in" for the fuzz targets: the numbers as
// the grammar gives them, and the puzzle they make.
#ifndef ORACLE_H
#define ORACLE_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <unistd.h>
#include <optional>
#include <string>
#include <vector>

#include "puzzle.h"

// Each target works in a fresh directory of its own, where it writes every
// input as "velmo.in".
// In memory where the host has a tmpfs at /dev/shm: on a disk file system
// the emptying of "velmo.out" at each open and the write-back that its
// close starts would take most of each run.  Else under TMPDIR, or /tmp
// where that is unset or empty.  A target that ends normally removes the
// directory; one that holds libFuzzer's logs of its jobs stays.
inline char scratch[4096];

inline void scratch_remove()
{
	std::remove("velmo.in");
	std::remove("velmo.out");
	if (chdir("/") == 0)
		(void)rmdir(scratch);
}

inline void scratch_dir()
{
	std::snprintf(scratch, sizeof scratch, "/dev/shm/velmo-fuzz-XXXXXX");
	const char *dir = mkdtemp(scratch);
	if (!dir) {
		const char *t = std::getenv("TMPDIR");
		int l = std::snprintf(scratch, sizeof scratch, "%s/velmo-fuzz-XXXXXX", t && *t ? t : "/tmp");
		dir = l > 0 && static_cast<std::size_t>(l) < sizeof scratch ? mkdtemp(scratch) : nullptr;
	}
	if (!dir || chdir(dir) != 0)
		std::abort();
	std::atexit(scratch_remove);
	// No answer of a target passes 2000 lines of 50 children, 300 KB: a
	// run that writes past its answer fails at this limit, with a
	// finding, before it fills the memory that /dev/shm is.
	struct rlimit l {};
	if (getrlimit(RLIMIT_FSIZE, &l) != 0)
		std::abort();
	rlim_t m = 16 << 20;
	l.rlim_cur = l.rlim_max != RLIM_INFINITY && l.rlim_max < m ? l.rlim_max : m;
	if (setrlimit(RLIMIT_FSIZE, &l) != 0)
		std::abort();
}

inline void write_input(const uint8_t *data, size_t size)
{
	std::FILE *f = std::fopen("velmo.in", "wb");
	if (!f || std::fwrite(data, 1, size, f) != size || std::fclose(f) != 0)
		std::abort();
}

// The bytes of a file, read whole.
inline std::string contents(const char *name)
{
	std::string s;
	std::FILE *f = std::fopen(name, "rb");
	if (!f)
		return s;
	char b[1 << 16];
	std::size_t k;
	while ((k = std::fread(b, 1, sizeof b, f)) > 0)
		s.append(b, k);
	std::fclose(f);
	return s;
}

// The text after the text convention: CR bytes gone, cut at the first 0x1A.
inline std::string convention(const uint8_t *data, size_t size)
{
	std::string t;
	for (size_t i = 0; i < size && data[i] != 0x1A; i++)
		if (data[i] != '\r')
			t += static_cast<char>(data[i]);
	return t;
}

// Reads the number at t[at...], as the grammar says; none when no number
// can be read.  at moves past what the read consumed.
inline std::optional<int> read_number(const std::string &t, size_t &at)
{
	auto digit = [&](size_t k) { return k < t.size() && t[k] >= '0' && t[k] <= '9'; };
	while (at < t.size() && (t[at] == ' ' || (t[at] >= '\t' && t[at] <= '\f')))
		at++;
	bool minus = false;
	if (at < t.size() && (t[at] == '+' || t[at] == '-'))
		minus = t[at++] == '-';
	if (!digit(at))
		return std::nullopt;
	long long v = 0;
	while (digit(at)) {
		v = v * 10 + (t[at++] - '0');
		if (v > 100000)
			v = 100000;
	}
	if (minus)
		v = -v;
	return static_cast<int>(v < -32768 ? -32768 : v > 32767 ? 32767 : v);
}

// The puzzle the bytes hold, and the status that a run must end with:
// 1 when it cannot be read in full, 2 when N is above nmax.
inline Puzzle puzzle(const uint8_t *data, size_t size, int nmax, int &status)
{
	std::string t = convention(data, size);
	size_t at = 0;
	Puzzle z;
	status = 0;
	auto next = [&](int &x) {
		std::optional<int> v = read_number(t, at);
		if (v)
			x = *v;
		else
			status = 1;
		return v.has_value();
	};
	if (!next(z.n))
		return z;
	if (z.n > nmax) {
		status = 2;
		return z;
	}
	z.n = z.n < 0 ? 0 : z.n;
	for (int i = 1; i <= z.n; i++) {
		int nf = 0;
		if (!next(nf))
			return z;
		z.lists.emplace_back();
		for (int j = 1; j <= nf; j++) {
			int f = 0;
			if (!next(f))
				return z;
			z.lists.back().push_back(f);
		}
	}
	next(z.p);
	return z;
}

#endif
