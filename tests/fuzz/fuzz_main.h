// The whole path of one program, in-process: the bytes of "velmo.in" to the
// bytes of "velmo.out" and the exit status, checked against what must hold
// for every input.  The including file names the program (PROGRAM_MAIN,
// NMAX_CHILDREN, TIES, and defines reset).
#include "oracle.h"

#include "datafile.h"
#include "proba.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

int PROGRAM_MAIN();
static void reset();                                            // tables to 0, as at start
static const long long limit_lines = 20000;

// Three workers and buffers of a few hundred bytes, so that small answers
// take the parallel path with many tasks.  The pool of workers starts
// with the first such answer and serves every later one.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
	scratch_dir();
	proba_lucratori = 3;
	proba_tampon = 600;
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

	std::ifstream in("velmo.out", std::ios::binary);
	std::ostringstream s;
	s << in.rdbuf();
	std::string out = s.str();
	if (got != status)
		std::abort();
	if (got != 0) {
		if (!out.empty())
			std::abort();
		return 0;
	}
	std::vector<std::vector<int>> ls;
	if (!parse(out, z.n, ls) || static_cast<long long>(ls.size()) != want)
		std::abort();
	for (size_t k = 0; k < ls.size(); k++) {
		int sum = 0;
		for (size_t i = 0; i < ls[k].size(); i++) {
			int v = ls[k][i];
			if (v < 1 || v > 10 || (tie[i + 1] && v != ls[k][static_cast<size_t>(tie[i + 1] - 1)]))
				std::abort();
			sum += v;
		}
		if (sum != z.p || (k && !(ls[k - 1] < ls[k])))
			std::abort();
	}
	return 0;
}
