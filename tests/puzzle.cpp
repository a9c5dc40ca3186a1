#include "puzzle.h"

#include <algorithm>
#include <numeric>

std::string Puzzle::text() const
{
	std::string s = std::to_string(n) + "\n";
	for (const auto &l : lists) {
		s += std::to_string(l.size());
		for (int f : l)
			s += " " + std::to_string(f);
		s += "\n";
	}
	return s + std::to_string(p) + "\n";
}

Puzzle any_lists(std::mt19937 &g, int n, int p)
{
	Puzzle z{n, {}, p};
	for (int i = 1; i <= n; i++) {
		std::vector<int> l(std::uniform_int_distribution<int>(0, 3)(g));
		for (int &f : l)
			f = std::uniform_int_distribution<int>(-1, n + 2)(g);
		z.lists.push_back(l);
	}
	return z;
}

Puzzle group_lists(std::mt19937 &g, int n, int p)
{
	std::vector<int> grp(static_cast<size_t>(n) + 1);
	int groups = 0;
	for (int i = 1; i <= n; i++) {
		int k = std::uniform_int_distribution<int>(0, groups)(g);
		grp[static_cast<size_t>(i)] = k == groups ? ++groups : k + 1;
	}
	Puzzle z{n, {}, p};
	for (int i = 1; i <= n; i++) {
		std::vector<int> l;
		for (int f = 1; f <= n; f++)
			if (f != i && grp[static_cast<size_t>(f)] == grp[static_cast<size_t>(i)])
				l.push_back(f);
		std::shuffle(l.begin(), l.end(), g);
		z.lists.push_back(l);
	}
	return z;
}

Puzzle groups_of(int n, const std::vector<std::vector<int>> &groups, int p)
{
	Puzzle z{n, std::vector<std::vector<int>>(static_cast<size_t>(n)), p};
	for (const auto &g : groups)
		for (int i : g)
			for (int f : g)
				if (f != i)
					z.lists[static_cast<size_t>(i - 1)].push_back(f);
	return z;
}

std::vector<Puzzle> edge_puzzles(int nmax)
{
	std::vector<Puzzle> v;
	// Heavy levels among 17 children, or 15.
	for (int n : {17, 15}) {
		if (n > nmax)
			continue;
		std::vector<int> odd, run12, run12_end;
		for (int i = 1; i <= n; i += 2)
			odd.push_back(i);
		for (int i = 1; i <= 12; i++)
			run12.push_back(i), run12_end.push_back(n - 12 + i);
		std::vector<int> middle; // 3 to n - 2: thirteen of 17, eleven of 15
		for (int i = 3; i <= n - 2; i++)
			middle.push_back(i);
		const std::vector<std::vector<std::vector<int>>> layouts = {
			{{1, 2}, middle},         // a pair, a heavy level, two alone
			{run12},                  // the heavy level first
			{run12_end},              // and last
			{odd},                    // its children among the others'
			{{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}}, // two heavy levels
			{{2, 3}, {5, 6, 7}, {9, 10, 11, 12}}, // levels of 2, 3 and 4 among single ones
		};
		for (const auto &l : layouts)
			for (int p : {n - 1, n, n + 1, n + 2, n + 3, n + 4, n + 5, n + 6, n + 11, n + 12})
				v.push_back(groups_of(n, l, p));
	}
	// Empty lists: tails of up to 7 children, whose lines take 16 bytes,
	// and of more, in 32; with amounts of 10 in the tail too.
	for (int n : {7, 8, 15, 16, 20}) {
		if (n > nmax)
			continue;
		for (int extra = 0; extra <= (n < 20 ? 3 : 1); extra++)
			v.push_back(groups_of(n, {}, n + extra));
	}
	for (int p : {16, 17, 25})
		v.push_back(groups_of(7, {}, p));
	// Longer lines: 15 children, thirteen of whom take 10, whose lines
	// take more than 32 bytes; in groups of ten, 33 children, whose lines
	// take more than 64, and 50.
	for (int p : {135, 140, 141, 150})
		v.push_back(groups_of(15, {{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}}, p));
	for (int n : {33, 50}) {
		if (n > nmax)
			continue;
		std::vector<std::vector<int>> tens;
		for (int i = 1; i + 9 <= n; i += 10) {
			tens.emplace_back();
			for (int j = i; j < i + 10; j++)
				tens.back().push_back(j);
		}
		for (int p : {n, n + 1, n + 10, n + 13, n + 21, n + 40})
			v.push_back(groups_of(n, tens, p));
	}
	return v;
}

bool parse(const std::string &out, int n, std::vector<std::vector<int>> &lines)
{
	lines.clear();
	size_t at = 0;
	while (at < out.size()) {
		size_t end = out.find("\r\n", at);
		if (end == std::string::npos)
			return false;
		std::vector<int> l;
		size_t k = at;
		while (k < end) {
			size_t b = out.find(' ', k);
			if (b == std::string::npos || b >= end || b == k)
				return false;
			l.push_back(std::stoi(out.substr(k, b - k)));
			k = b + 1;
		}
		if (static_cast<int>(l.size()) != n)
			return false;
		lines.push_back(l);
		at = end + 2;
	}
	return true;
}

long long count(const std::vector<int> &tie, int p)
{
	// Each child that ties to nobody carries the weight of every child
	// that ties to it, directly or through others.
	size_t n = tie.size() - 1;
	std::vector<int> root(n + 1), weight(n + 1, 0);
	for (size_t i = 1; i <= n; i++) {
		root[i] = tie[i] ? root[static_cast<size_t>(tie[i])] : static_cast<int>(i);
		weight[static_cast<size_t>(root[i])]++;
	}
	// No distribution of n children passes 10 n.
	if (p < 0 || static_cast<size_t>(p) > 10 * n)
		return 0;
	std::vector<long long> ways(static_cast<size_t>(p) + 1, 0);
	ways[0] = 1;
	for (size_t f = 1; f <= n; f++) {
		if (!weight[f])
			continue;
		std::vector<long long> next(ways.size(), 0);
		for (size_t s = 0; s < ways.size(); s++)
			for (int a = 1; a <= 10; a++) {
				size_t t = s + static_cast<size_t>(a * weight[f]);
				if (t < ways.size())
					next[t] = next[t] < COUNT_MAX - ways[s] ? next[t] + ways[s] : COUNT_MAX;
			}
		ways = next;
	}
	return ways[static_cast<size_t>(p)];
}

// dravik: every friendship named anywhere joins two children, transitively;
// each child is tied to the lowest member of its group.
std::vector<int> dravik_ties(const Puzzle &z)
{
	std::vector<int> grp(static_cast<size_t>(z.n) + 1);
	for (int i = 1; i <= z.n; i++)
		grp[static_cast<size_t>(i)] = i;
	// Relabel until stable: every joined pair takes the lower label.
	for (bool moved = true; moved;) {
		moved = false;
		for (int i = 1; i <= z.n; i++)
			for (int f : z.lists[static_cast<size_t>(i - 1)]) {
				if (f < 1 || f > z.n)
					continue;
				int &a = grp[static_cast<size_t>(i)], &b = grp[static_cast<size_t>(f)];
				if (a != b) {
					a = b = std::min(a, b);
					moved = true;
				}
			}
	}
	std::vector<int> tie(grp.size(), 0);
	for (int i = 1; i <= z.n; i++)
		if (grp[static_cast<size_t>(i)] != i)
			tie[static_cast<size_t>(i)] = grp[static_cast<size_t>(i)];
	return tie;
}

// velmo: child i follows the lowest child below it that its own list names.
std::vector<int> velmo_ties(const Puzzle &z)
{
	std::vector<int> tie(static_cast<size_t>(z.n) + 1, 0);
	for (int i = 1; i <= z.n; i++)
		for (int f : z.lists[static_cast<size_t>(i - 1)])
			if (f >= 1 && f < i && (!tie[static_cast<size_t>(i)] || f < tie[static_cast<size_t>(i)]))
				tie[static_cast<size_t>(i)] = f;
	return tie;
}
