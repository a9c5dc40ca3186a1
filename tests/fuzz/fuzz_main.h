// The whole path of one program, in-process: the bytes of "velmo.in" to the
// bytes of "velmo.out" and the exit status, checked against what must hold
// for every input.  The including file names the program (PROGRAM_MAIN,
// NMAX_CHILDREN, TIES, and defines reset).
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

// Three workers and buffers of a few hundred bytes, so that small answers
// take the parallel path with many tasks.  The pool of workers starts
// with the first such answer and serves every later one.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
	scratch_dir();
	proba_lucratori = 3;
	proba_bloc = 600;
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	int status = 0;
	Puzzle z = puzzle(data, size, NMAX_CHILDREN, status);
	std::vector<int> tie = status ? std::vector<int>{0} : TIES(z);
	long long want = status ? 0 : count(tie, z.p);
	if (want > limit_lines) // keep each run short
		return -1;

	write_input(data, size);
	reset();
	int got = PROGRAM_MAIN();
	if (inchidere_iesire() != 0)
		got = 255;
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
	return 0;
}
