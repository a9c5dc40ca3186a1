// Differential tests.  The pruned searches against the plain ones they
// replace, byte for byte, on puzzles small enough for the plain ones; and
// velmo against dravik where their friend rules coincide.
#include "puzzle.h"
#include "rulare.h"
#include "same_bytes.h"

#include <gtest/gtest.h>

namespace {

// b first, so that a's file-size limit can follow b's answer.
void same(const char *a, const char *b, const std::string &input)
{
	Outcome y = run(b, input);
	Outcome x = run(a, input, {}, 0, 0, fsize_for(y.out ? y.out->size() : 0));
	ASSERT_EQ(x.status, y.status) << a << " and " << b << " on " << input;
	ASSERT_TRUE(same_bytes(x.out, y.out)) << a << " and " << b << " on " << input;
}

// Random puzzles of every kind, also cut short at a random byte so that
// incomplete input is compared too.
void against_reference(const char *prog, const char *ref, int nmax)
{
	std::mt19937 g(7);
	for (int t = 0; t < 300; t++) {
		int n = std::uniform_int_distribution<int>(-1, nmax)(g);
		int p = std::uniform_int_distribution<int>(-2, 10 * std::max(n, 1) + 2)(g);
		std::string input = any_lists(g, std::max(n, 0), p).text();
		if (n < 0)
			input = std::to_string(n) + " " + std::to_string(p);
		if (t % 10 == 9)
			input.resize(std::uniform_int_distribution<size_t>(0, input.size())(g));
		same(prog, ref, input);
	}
}

TEST(Differential, DravikMatchesPlainSearch) { against_reference(DRAVIK, DRAVIK_REF, 6); }

TEST(Differential, VelmoMatchesPlainSearch) { against_reference(VELMO, VELMO_REF, 6); }

TEST(Differential, PlainSearchesOnLargerPuzzles)
{
	// Free children and tied ones mixed, with P where the plain search
	// still ends quickly.
	std::mt19937 g(11);
	for (int t = 0; t < 40; t++) {
		int n = std::uniform_int_distribution<int>(7, 12)(g);
		Puzzle z = group_lists(g, n, 0);
		z.p = std::uniform_int_distribution<int>(n, n + 8)(g);
		same(DRAVIK, DRAVIK_REF, z.text());
		same(VELMO, VELMO_REF, z.text());
	}
}

// The table of puzzles at the edges of the search's tables, for each
// program within its N.
TEST(Differential, PuzzlesAtTheEdgesOfTheTables)
{
	for (const Puzzle &z : edge_puzzles(50))
		same(DRAVIK, DRAVIK_REF, z.text());
	for (const Puzzle &z : edge_puzzles(15))
		same(VELMO, VELMO_REF, z.text());
}

TEST(Differential, OutputOfSeveralBuffers)
{
	// About 3.7 MB of lines, so the output buffers change hands many
	// times; on every core this process may use, and on one and two, as
	// a user's taskset would give.  Compared without printing them.
	std::string in = empty_lists(15, 22);
	for (auto [prog, ref] : {std::pair{DRAVIK, DRAVIK_REF}, std::pair{VELMO, VELMO_REF}}) {
		Outcome y = run(ref, in);
		ASSERT_TRUE(y.out) << ref;
		for (int cores : {0, 1, 2}) {
			Outcome x = run(prog, in, {}, 0, cores, fsize_for(y.out->size()));
			EXPECT_EQ(x.status, 0) << prog << " on " << cores << " cores";
			ASSERT_TRUE(x.out) << prog;
			EXPECT_GT(x.out->size(), 3u << 20) << prog;
			EXPECT_TRUE(same_bytes(x.out, y.out)) << prog << " on " << cores << " cores differs from the plain search";
		}
	}
}

TEST(Differential, VelmoEqualsDravikOnGroupLists)
{
	std::mt19937 g(5);
	for (int t = 0; t < 300; t++) {
		int n = std::uniform_int_distribution<int>(1, 15)(g);
		Puzzle z = group_lists(g, n, 0);
		// Keep the answers small: redraw P while they would be too many.
		std::vector<int> tie(static_cast<size_t>(n) + 1, 0);
		for (int i = 1; i <= n; i++)
			for (int f : z.lists[static_cast<size_t>(i - 1)])
				if (f < i && (!tie[static_cast<size_t>(i)] || f < tie[static_cast<size_t>(i)]))
					tie[static_cast<size_t>(i)] = f;
		do
			z.p = std::uniform_int_distribution<int>(n - 1, 10 * n + 1)(g);
		while (count(tie, z.p) > 20000);
		same(VELMO, DRAVIK, z.text());
	}
}

} // namespace
