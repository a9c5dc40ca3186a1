// One program's search run in-process, through the layer's test-only way
// in: with 1 to 4 workers and output buffers of a few hundred bytes, so
// that small puzzles make many tasks and many buffers per task.  The
// including file names the program (PROGRAM_MAIN, REF, TIES, reset, and
// total, its count of the answer's bytes).
#include "datafile.h"
#include "proba.h"
#include "puzzle.h"
#include "rulare.h"

#include <gtest/gtest.h>
#include <cerrno>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

class Parallel : public ::testing::Test {
protected:
	fs::path old, dir;
	void SetUp() override
	{
		old = fs::current_path();
		char t[] = "/tmp/velmo-parallel-XXXXXX";
		ASSERT_NE(mkdtemp(t), nullptr);
		dir = t;
		fs::current_path(dir);
	}
	void TearDown() override
	{
		proba_lucratori = 0;
		proba_bloc = 0;
		fs::current_path(old);
		fs::remove_all(dir);
	}
	// Runs the program here on input; its status, and in out the bytes
	// of "velmo.out" and in counted the bytes it counted beforehand.
	static int here(const std::string &input, int workers, std::size_t buffer, std::string &out,
	                uint64_t &counted)
	{
		std::ofstream("velmo.in", std::ios::binary) << input;
		proba_lucratori = workers;
		proba_bloc = buffer;
		reset();
		int st = PROGRAM_MAIN();
		if (inchidere_iesire() != 0)
			st = 255;
		inchidere_intrare();
		counted = st == 0 ? total() : 0;
		std::ifstream in("velmo.out", std::ios::binary);
		std::ostringstream s;
		s << in.rdbuf();
		out = s.str();
		return st;
	}
};

// A random puzzle whose answer holds a few thousand lines at most.
Puzzle small_answer(std::mt19937 &g)
{
	for (;;) {
		int n = std::uniform_int_distribution<int>(1, 9)(g);
		Puzzle z = g() % 2 ? group_lists(g, n, 0) : any_lists(g, n, 0);
		z.p = std::uniform_int_distribution<int>(n - 1, 10 * n + 1)(g);
		long long c = count(TIES(z), z.p);
		if (c <= 3000)
			return z;
	}
}

TEST_F(Parallel, SameBytesAsThePlainSearch)
{
	std::mt19937 g(2026);
	const int workers[] = {1, 2, 3, 8};
	const std::size_t buffers[] = {1, 700, 4096};
	for (int t = 0; t < 120; t++) {
		Puzzle z = small_answer(g);
		Outcome want = run(REF, z.text());
		ASSERT_TRUE(want.out);
		for (int w : workers)
			for (std::size_t b : buffers) {
				std::string out;
				uint64_t counted = 0;
				int st = here(z.text(), w, b, out, counted);
				ASSERT_EQ(st, want.status) << w << " workers, buffer " << b << ", on " << z.text();
				ASSERT_TRUE(out == *want.out) << w << " workers, buffer " << b << ", on " << z.text();
			}
	}
}

TEST_F(Parallel, CountedBytesAreTheBytesWritten)
{
	std::mt19937 g(22);
	for (int t = 0; t < 300; t++) {
		Puzzle z = small_answer(g);
		std::string out;
		uint64_t counted = 0;
		ASSERT_EQ(here(z.text(), 3, 500, out, counted), 0) << z.text();
		ASSERT_EQ(counted, out.size()) << z.text();
	}
}

// Faults made at the system-call boundary, with three workers on an
// answer of about 150 KB in buffers of 2000 bytes, some 80 writes.  A
// short or interrupted write is retried and the answer comes out whole;
// any other failure gives 255 and leaves a prefix of the answer.
TEST_F(Parallel, FaultsAtTheSystemCalls)
{
	const std::string in = empty_lists(6, 20);
	std::string want;
	uint64_t counted = 0;
	proba_scrieri = 0;
	ASSERT_EQ(here(in, 3, 2000, want, counted), 0);
	long n = proba_scrieri;
	ASSERT_GT(n, 20);
	struct Fault {
		const char *what;
		long at;      // the write that fails, from 1
		int err;      // its errno, or PROBA_SCURT
		int close;    // the errno of the close, or 0
		bool whole;   // the run completes with the whole answer
	};
	const Fault cases[] = {
		{"ENOSPC on the first write", 1, ENOSPC, 0, false},
		{"ENOSPC on a middle write", n / 2, ENOSPC, 0, false},
		{"ENOSPC on the last write", n, ENOSPC, 0, false},
		{"a short write", n / 2, PROBA_SCURT, 0, true},
		{"EINTR", n / 2, EINTR, 0, true},
		{"EIO at the close", 0, 0, EIO, false},
	};
	for (const Fault &c : cases) {
		proba_scrieri = 0;
		proba_esec_scriere = c.at;
		proba_esec = c.err;
		proba_esec_inchidere = c.close;
		std::string out;
		int st = here(in, 3, 2000, out, counted);
		proba_esec_scriere = 0;
		proba_esec = proba_esec_inchidere = 0;
		if (c.whole) {
			EXPECT_EQ(st, 0) << c.what;
			EXPECT_TRUE(out == want) << c.what;
		} else {
			EXPECT_EQ(st, 255) << c.what;
			EXPECT_LE(out.size(), want.size()) << c.what;
			EXPECT_TRUE(want.compare(0, out.size(), out) == 0) << c.what << ": no prefix";
			if (c.at) {
				EXPECT_LT(out.size(), want.size()) << c.what;
			}
		}
	}
}

} // namespace
