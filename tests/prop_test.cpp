// Properties of every answer, over many random puzzles whose lists need not
// describe disjoint groups: each line shares out exactly P with amounts from
// 1 to 10, honours the program's friend rule, comes after the line before
// it, and the lines are as many as an independent count says.
#include "puzzle.h"
#include "rulare.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// For dravik, every named pair must agree; for velmo, each child with its tie.
using Agree = std::function<bool(const Puzzle &, const std::vector<int> &)>;

bool pairs_agree(const Puzzle &z, const std::vector<int> &l)
{
	for (int i = 1; i <= z.n; i++)
		for (int f : z.lists[static_cast<size_t>(i - 1)])
			if (f >= 1 && f <= z.n && l[static_cast<size_t>(i - 1)] != l[static_cast<size_t>(f - 1)])
				return false;
	return true;
}

void check_many(const char *prog, std::function<std::vector<int>(const Puzzle &)> ties, const Agree &agree)
{
	std::mt19937 g(20261222);
	for (int t = 0; t < 400; t++) {
		int n = std::uniform_int_distribution<int>(1, 7)(g);
		int p = std::uniform_int_distribution<int>(-1, 10 * n + 1)(g);
		Puzzle z = any_lists(g, n, p);
		std::string at = std::string(prog) + " on " + z.text();
		Outcome r = run(prog, z.text());
		ASSERT_EQ(r.status, 0) << at;
		std::vector<std::vector<int>> ls;
		ASSERT_TRUE(parse(*r.out, n, ls)) << at;
		for (size_t k = 0; k < ls.size(); k++) {
			int sum = 0;
			for (int v : ls[k]) {
				ASSERT_GE(v, 1) << at;
				ASSERT_LE(v, 10) << at;
				sum += v;
			}
			ASSERT_EQ(sum, p) << at;
			ASSERT_TRUE(agree(z, ls[k])) << at << "line " << k;
			if (k) {
				ASSERT_LT(ls[k - 1], ls[k]) << at << "line " << k;
			}
		}
		ASSERT_EQ(static_cast<long long>(ls.size()), count(ties(z), p)) << at;
	}
}

TEST(Property, DravikOnAnyLists) { check_many(DRAVIK, dravik_ties, pairs_agree); }

TEST(Property, VelmoOnAnyLists)
{
	check_many(VELMO, velmo_ties, [](const Puzzle &z, const std::vector<int> &l) {
		std::vector<int> tie = velmo_ties(z);
		for (int i = 1; i <= z.n; i++)
			if (tie[static_cast<size_t>(i)] &&
			    l[static_cast<size_t>(i - 1)] != l[static_cast<size_t>(tie[static_cast<size_t>(i)] - 1)])
				return false;
		return true;
	});
}

} // namespace
