// Answers past 2^31 and 2^32 bytes, in-process and without their file:
// the count of the answer's bytes, and its blocks there, each made alone
// as a thread of a run makes it, against the answer reckoned apart
// (mare.h), itself held to the plain search on smaller answers.  On a
// 32-bit build an offset held anywhere in 32 bits wraps there.  The
// including file names the program: tables(input), which reads the
// puzzle and fills the search's tables as a run does before its first
// block, and returns the count of the answer's bytes.  The search gives
// facere.
#include "datafile.h"
#include "folder.h"
#include "intern.h"
#include "mare.h"
#include "rulare.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace {

namespace fs = std::filesystem;

// Each test runs in a fresh directory of its own.
class FarBlocks : public InFreshFolder {
protected:
	void TearDown() override
	{
		inchidere_intrare();
		inchidere_iesire();
		InFreshFolder::TearDown();
	}
	static uint64_t here(const std::string &input)
	{
		std::ofstream("velmo.in", std::ios::binary) << input;
		return tables();
	}
};

// The answers of 15 children with empty lists that pass 2^31 and 2^32
// bytes, with their sizes as counted by hand.
struct Big {
	int p;
	uint64_t size;
};
const Big bigs[] = {{30, 2476705860u}, {31, 4636083600u}};

// The reckoning itself, whole and in random stretches, against the
// plain search, on answers with and without amounts of 10, and none.
TEST_F(FarBlocks, ReckoningIsThePlainSearch)
{
	const std::pair<int, int> puzzles[] = {{1, 5}, {2, 21}, {3, 29}, {4, 40}, {6, 20}, {9, 20}, {15, 17}};
	std::mt19937 g(31);
	for (auto [n, p] : puzzles) {
		Outcome want = run(REF, empty_lists(n, p));
		ASSERT_TRUE(want.out);
		const std::string &ans = *want.out;
		ASSERT_EQ(answer_size(n, p), ans.size()) << n << " children, P = " << p;
		ASSERT_TRUE(answer_bytes(n, p, 0, ans.size() + 100) == ans) << n << " children, P = " << p;
		for (int k = 0; k < 200 && !ans.empty(); k++) {
			uint64_t a = g() % ans.size(), b = a + g() % 200;
			EXPECT_EQ(answer_bytes(n, p, a, b), ans.substr(a, b - a))
			    << n << " children, P = " << p << ", bytes " << a << " to " << b;
		}
	}
}

TEST_F(FarBlocks, CountedBytesPastTwoAndFourGiB)
{
	for (const Big &z : bigs) {
		EXPECT_EQ(answer_size(15, z.p), z.size) << "P = " << z.p;
		EXPECT_EQ(here(empty_lists(15, z.p)), z.size) << "P = " << z.p;
	}
}

// Whole blocks of a run on either side of 2^31 and 2^32 and the last
// one, and stretches across those edges and across the byte 2^31 - 1,
// the last that a file of 32-bit offsets can take.
TEST_F(FarBlocks, BlocksPastTwoAndFourGiB)
{
	static char buf[2 * TB + 2 * LMAX];
	for (const Big &z : bigs) {
		ASSERT_EQ(here(empty_lists(15, z.p)), z.size);
		std::vector<std::pair<uint64_t, uint64_t>> at;
		for (uint64_t e : {uint64_t(1) << 31, uint64_t(1) << 32}) {
			if (e >= z.size)
				continue;
			at.emplace_back(e - TB, e);
			at.emplace_back(e, e + TB);
			at.emplace_back(e - 100, e + 100);
			at.emplace_back(e - 1, e + 1);
			at.emplace_back(e - 2 * TB + 33, e + 77);
		}
		at.emplace_back((uint64_t(1) << 31) - 1, uint64_t(1) << 31);
		at.emplace_back((z.size - 1) / TB * TB, z.size);
		at.emplace_back(z.size - 1, z.size);
		for (auto [a, b] : at) {
			facere(bloc{a, b, buf + LMAX});
			std::string got(buf + LMAX, b - a), want = answer_bytes(15, z.p, a, b);
			ASSERT_EQ(want.size(), b - a);
			EXPECT_TRUE(got == want) << "P = " << z.p << ", bytes " << a << " to " << b << ": from "
			                         << got.substr(0, 40) << " where " << want.substr(0, 40);
		}
	}
}

} // namespace
