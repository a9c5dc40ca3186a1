// Random puzzles for the property and differential tests, and the reading
// of "velmo.out" back into numbers.
#ifndef PUZZLE_H
#define PUZZLE_H

#include <random>
#include <string>
#include <vector>

struct Puzzle {
	int n = 0;
	std::vector<std::vector<int>> lists; // lists[i - 1]: child i's entries
	int p = 0;
	std::string text() const;
};

// Lists of any kind: entries from -1 to n + 2, the child itself and
// repeats included.
Puzzle any_lists(std::mt19937 &g, int n, int p);

// Children in disjoint groups; every child names exactly the other
// members of its own group, in random order.
Puzzle group_lists(std::mt19937 &g, int n, int p);

// Children 1 to n, each in one of the groups given or alone; every child
// names exactly the other members of its own group.
Puzzle groups_of(int n, const std::vector<std::vector<int>> &groups, int p);

// Puzzles at the edges of the search's tables, of at most nmax children:
// levels that weigh more than one child above the tail, among levels that
// all take 1 (few oranges beyond one each), at the start, in the middle,
// interleaved and at the end; and lines of every length that the tail
// table takes, from 16 bytes to 128.  Each answer is small enough for the
// plain searches.
std::vector<Puzzle> edge_puzzles(int nmax);

// The lines of "velmo.out" as numbers; false when the bytes are not
// distribution lines of n amounts each.
bool parse(const std::string &out, int n, std::vector<std::vector<int>> &lines);

// How many distributions give children tied to one another the same
// amount, from 1 to 10, and add up to p; COUNT_MAX when they are that many
// or more.  tie[i] is a child below i that child i must equal, or 0
// (children are 1 to tie.size() - 1).
constexpr long long COUNT_MAX = 1LL << 62;
long long count(const std::vector<int> &tie, int p);

// The ties each program's friend rule gives, in the form count takes.
// dravik: every friendship named anywhere joins two children, transitively,
// and each child is tied to the lowest member of its group.  velmo: child i
// is tied to the lowest child below it that its own list names.
std::vector<int> dravik_ties(const Puzzle &z);
std::vector<int> velmo_ties(const Puzzle &z);

#endif
