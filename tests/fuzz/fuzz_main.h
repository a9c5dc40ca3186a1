// The whole path of one program, in-process: the bytes of "velmo.in" to the
// bytes of "velmo.out" and the exit status, checked against what must hold
// for every input; then blocks of the answer made alone, at offsets and of
// sizes drawn from the input, against the bytes written.  The including
// file names the program (PROGRAM_MAIN, NMAX_CHILDREN, TIES, and defines
// reset); the search's facere makes a block.
#include "oracle.h"

#include "datafile.h"
#include "proba.h"

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <unistd.h>

int PROGRAM_MAIN();
static void reset();                                            // tables to 0, as at start
static const long long limit_lines = 2000;

// Three threads, so that small answers take many blocks made in parallel.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
	scratch_dir();
	proba_lucratori = 3;
	return 0;
}

// A hash of the input, from which the block sizes, the tail and the
// blocks made alone are drawn, so that each input is one test.
static uint64_t amestec(const uint8_t *data, size_t size)
{
	uint64_t h = 1469598103934665603u;
	for (size_t i = 0; i < size; i++)
		h = (h ^ data[i]) * 1099511628211u;
	return h;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	int status = 0;
	Puzzle z = puzzle(data, size, NMAX_CHILDREN, status);
	std::vector<int> tie = status ? std::vector<int>{0} : TIES(z);
	long long want = status ? 0 : count(tie, z.p);
	if (want > limit_lines) // keep each run short
		return -1;

	uint64_t h = amestec(data, size);
	const std::size_t sizes[] = {7, 64, 600};
	proba_bloc = sizes[h % 3];
	proba_coada = static_cast<int>(h / 3 % 5); // as long as can be, or of 0 to 3 levels
	write_input(data, size);
	reset();
	int got = PROGRAM_MAIN();
	got = stare_iesire(got);
	inchidere_intrare();

	std::string out = contents("velmo.out");
	if (got != status)
		std::abort();
	if (got != 0) {
		if (!out.empty())
			std::abort();
		return 0;
	}
	// Line by line, without keeping the lines: each holds n amounts from
	// 1 to 10, each with its blank, and CR LF; tied children agree; the
	// amounts add up to P; each line comes after the one before it; and
	// the lines are as many as the count says.
	int prev[NMAX_CHILDREN + 1] = {}, cur[NMAX_CHILDREN + 1] = {};
	long long lines = 0;
	size_t at = 0;
	while (at < out.size()) {
		int sum = 0;
		for (int i = 1; i <= z.n; i++) {
			int v = 0, digits = 0;
			while (at < out.size() && out[at] >= '0' && out[at] <= '9' && digits < 3) {
				v = v * 10 + (out[at++] - '0');
				digits++;
			}
			if (!digits || at == out.size() || out[at++] != ' ' || v < 1 || v > 10 ||
			    (tie[static_cast<size_t>(i)] && v != cur[tie[static_cast<size_t>(i)]]))
				std::abort();
			cur[i] = v;
			sum += v;
		}
		if (out.compare(at, 2, "\r\n") != 0 || sum != z.p)
			std::abort();
		at += 2;
		if (lines && !std::lexicographical_compare(prev + 1, prev + z.n + 1, cur + 1, cur + z.n + 1))
			std::abort();
		std::copy(cur, cur + z.n + 1, prev);
		lines++;
	}
	if (lines != want)
		std::abort();
	// Blocks of 1 to 64 bytes, each made alone, are their bytes of it.
	static char buf[64 + 2 * LMAX];
	for (int k = 0; k < 16 && !out.empty(); k++) {
		h = h * 6364136223846793005u + 1442695040888963407u;
		uint64_t lo = (h >> 20) % out.size(), hi = lo + 1 + (h >> 8) % 64;
		hi = hi < out.size() ? hi : out.size();
		facere(bloc{lo, hi, buf + LMAX});
		if (out.compare(lo, hi - lo, buf + LMAX, hi - lo) != 0)
			std::abort();
	}
	return 0;
}
