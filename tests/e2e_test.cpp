// Both programs run as a user runs them, in a fresh directory: the bytes of
// "velmo.out", the exit status, and silence on the console.
#include "mare.h"
#include "rulare.h"
#include "same_bytes.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

enum Who { BOTH, ONLY_DRAVIK, ONLY_VELMO };

struct Case {
	const char *what;
	Who who;
	std::string input;
	std::string out;
	int status;
};

void check(const Case &c)
{
	for (const char *prog : {DRAVIK, VELMO}) {
		bool dravik = std::string(prog) == DRAVIK;
		if ((c.who == ONLY_DRAVIK && !dravik) || (c.who == ONLY_VELMO && dravik))
			continue;
		Outcome r = run(
		    prog, c.input,
		    [](const std::string &dir) {
			    // A stale answer from an earlier run must not survive.
			    std::ofstream(dir + "/velmo.out") << "9 9 9 \r\n";
		    },
		    0, 0, fsize_for(c.out.size()));
		const char *name = dravik ? "dravik" : "velmo";
		EXPECT_EQ(r.status, c.status) << name << ": " << c.what;
		EXPECT_TRUE(same_bytes(r.out, c.out)) << name << ": " << c.what;
		EXPECT_TRUE(same_bytes(r.console, "")) << name << ": " << c.what;
	}
}

const std::string none = "";

TEST(EndToEnd, PuzzlesBothProgramsAgreeOn)
{
	const std::vector<Case> cases = {
		{"worked example", BOTH, "3\n1 2\n1 1\n0\n5\n", lines({{1, 1, 3}, {2, 2, 1}}), 0},
		{"one pair, P = 7", BOTH, "3 1 2 1 1 0 7", lines({{1, 1, 5}, {2, 2, 3}, {3, 3, 1}}), 0},
		{"one pair, P = 25", BOTH, "3 1 2 1 1 0 25", lines({{8, 8, 9}, {9, 9, 7}, {10, 10, 5}}), 0},
		{"one pair, P = 3", BOTH, "3 1 2 1 1 0 3", lines({{1, 1, 1}}), 0},
		{"P below N", BOTH, "3 1 2 1 1 0 2", none, 0},
		{"CR LF, TABs and no final line end", BOTH, "3\r\n1\t2\r\n1 1\r\n0\r\n5",
		 lines({{1, 1, 3}, {2, 2, 1}}), 0},
		{"N = 2, P = 20", BOTH, empty_lists(2, 20), lines({{10, 10}}), 0},
		{"N = 2, P = 19", BOTH, empty_lists(2, 19), lines({{9, 10}, {10, 9}}), 0},
		{"N = 2, P = 21", BOTH, empty_lists(2, 21), none, 0},
		{"N = 3, P = 5", BOTH, empty_lists(3, 5),
		 lines({{1, 1, 3}, {1, 2, 2}, {1, 3, 1}, {2, 1, 2}, {2, 2, 1}, {3, 1, 1}}), 0},
		{"N = 3, P = 29", BOTH, empty_lists(3, 29), lines({{9, 10, 10}, {10, 9, 10}, {10, 10, 9}}), 0},
		{"N = 3, P = 30", BOTH, empty_lists(3, 30), lines({{10, 10, 10}}), 0},
		{"N = 3, P = 31", BOTH, empty_lists(3, 31), none, 0},
		{"groups {1, 3} {2} {4}", BOTH, "4 1 3 0 1 1 0 6",
		 lines({{1, 1, 1, 3}, {1, 2, 1, 2}, {1, 3, 1, 1}, {2, 1, 2, 1}}), 0},
		{"N = 1, P = 5", BOTH, "1 0 5", lines({{5}}), 0},
		{"N = 1, P = 10", BOTH, "1 0 10", lines({{10}}), 0},
		{"N = 1, P = 11", BOTH, "1 0 11", none, 0},
		{"N = 1, P = 0", BOTH, "1 0 0", none, 0},
		{"N = 1, negative P", BOTH, "1 0 -3", none, 0},
		{"N = 0, P = 0: one empty line", BOTH, "0 0", "\r\n", 0},
		{"N = 0, P = 5", BOTH, "0 5", none, 0},
		{"negative N acts as 0", BOTH, "-4 0", "\r\n", 0},
		{"15 friends, P = 150", BOTH, all_friends(15, 150),
		 lines({{10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10}}), 0},
		{"15 friends, P = 30", BOTH, all_friends(15, 30),
		 lines({{2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}}), 0},
		{"15 friends, P = 149", BOTH, all_friends(15, 149), none, 0},
		{"15 alone, P = 150", BOTH, empty_lists(15, 150),
		 lines({{10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10}}), 0},
		{"bytes after P are never read", BOTH, std::string("1 0 5\0\xff\x1a junk", 12), lines({{5}}), 0},
		{"0x1A after P", BOTH, "1 0 5\x1a", lines({{5}}), 0},
	};
	for (const auto &c : cases)
		check(c);
}

TEST(EndToEnd, IncompleteInputIsStatusOne)
{
	const std::vector<Case> cases = {
		{"empty file", BOTH, "", none, 1},
		{"only white space", BOTH, " \r\n\t", none, 1},
		{"ends before P", BOTH, "3 1 2 1 1 0", none, 1},
		{"ends in a list", BOTH, "3 1 2 1", none, 1},
		{"N = 0 and no P", BOTH, "0", none, 1},
		{"0x1A before P", BOTH, "3 1 2 1 1 0 \x1a 7", none, 1},
		{"a letter before P", BOTH, "3 1 2 x 1 0 7", none, 1},
		{"a lone sign", BOTH, "3 1 2 1 1 0 - 7", none, 1},
		{"a lone sign as N", BOTH, "-", none, 1},
		{"a NUL in the lists", BOTH, std::string("2 0\0 0 4", 8), none, 1},
	};
	for (const auto &c : cases)
		check(c);
}

TEST(EndToEnd, TooManyChildrenIsStatusTwo)
{
	const std::vector<Case> cases = {
		{"N = 51", ONLY_DRAVIK, empty_lists(51, 51), none, 2},
		{"N = 51 and nothing after it", ONLY_DRAVIK, "51", none, 2},
		{"N = 50 is within the tables", ONLY_DRAVIK, empty_lists(50, 50),
		 lines({{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
		         1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}),
		 0},
		{"N = 16", ONLY_VELMO, empty_lists(16, 16), none, 2},
		{"N = 16 and junk after it", ONLY_VELMO, "16 x", none, 2},
		{"N of 99999999 saturates", BOTH, "99999999 0 5", none, 2},
	};
	for (const auto &c : cases)
		check(c);
}

TEST(EndToEnd, GroupsFromEveryList)
{
	// dravik joins every friendship named anywhere, transitively.
	const std::vector<Case> cases = {
		{"child 3's list empty: its pair is still named by child 1", ONLY_DRAVIK, "4 1 3 0 0 0 6",
		 lines({{1, 1, 1, 3}, {1, 2, 1, 2}, {1, 3, 1, 1}, {2, 1, 2, 1}}), 0},
		{"a friendship named only by the later child", ONLY_DRAVIK, "3 0 0 1 1 6",
		 lines({{1, 4, 1}, {2, 2, 2}}), 0},
		{"a chain through a placed child joins all three", ONLY_DRAVIK, "3 0 1 3 1 1 6",
		 lines({{2, 2, 2}}), 0},
		{"so 5 cannot be shared", ONLY_DRAVIK, "3 0 1 3 1 1 5", none, 0},
		{"transitive over two lists", ONLY_DRAVIK, "4 1 2 0 1 4 1 2 8", lines({{2, 2, 2, 2}}), 0},
		{"self, repeats and out-of-range entries", ONLY_DRAVIK, "2 4 1 1 9 0 1 2 4",
		 lines({{1, 3}, {2, 2}, {3, 1}}), 0},
		{"entries at the 16-bit bounds", BOTH, "2 2 32767 -32768 2 -32768 32767 4",
		 lines({{1, 3}, {2, 2}, {3, 1}}), 0},
		{"50 in one group, P = 500", ONLY_DRAVIK, [] {
			 std::string s = "50 49";
			 for (int f = 2; f <= 50; f++)
				 s += " " + std::to_string(f);
			 for (int i = 2; i <= 50; i++)
				 s += " 0";
			 return s + " 500";
		 }(),
		 [] {
			 std::string s;
			 for (int i = 0; i < 50; i++)
				 s += "10 ";
			 return s + "\r\n";
		 }(),
		 0},
	};
	for (const auto &c : cases)
		check(c);
}

TEST(EndToEnd, VelmoFriendRule)
{
	const std::vector<Case> cases = {
		{"named by the lower child only", ONLY_VELMO, "2 1 2 0 4", lines({{1, 3}, {2, 2}, {3, 1}}), 0},
		{"named by the higher child", ONLY_VELMO, "2 0 1 1 4", lines({{2, 2}}), 0},
		{"named by the higher child, odd P", ONLY_VELMO, "2 0 1 1 3", none, 0},
		{"lowest earlier friend wins", ONLY_VELMO, "3 0 0 2 2 1 5", lines({{1, 3, 1}, {2, 1, 2}}), 0},
		{"lowest earlier friend wins, either order", ONLY_VELMO, "3 0 0 2 1 2 6",
		 lines({{1, 4, 1}, {2, 2, 2}}), 0},
		{"a chain", ONLY_VELMO, "3 0 1 1 1 2 9", lines({{3, 3, 3}}), 0},
		{"a higher child named by a lower one", ONLY_VELMO, "3 0 1 3 1 1 5",
		 lines({{1, 3, 1}, {2, 1, 2}}), 0},
		{"child 3 free", ONLY_VELMO, "4 1 3 0 0 0 6",
		 lines({{1, 1, 1, 3}, {1, 1, 2, 2}, {1, 1, 3, 1}, {1, 2, 1, 2}, {1, 2, 2, 1},
		        {1, 3, 1, 1}, {2, 1, 1, 2}, {2, 1, 2, 1}, {2, 2, 1, 1}, {3, 1, 1, 1}}),
		 0},
		{"itself and 9 have no effect", ONLY_VELMO, "2 2 1 9 1 2 3", lines({{1, 2}, {2, 1}}), 0},
		{"the entry 0 has no effect", ONLY_VELMO, "2 0 1 0 3", lines({{1, 2}, {2, 1}}), 0},
		{"a friend named twice", ONLY_VELMO, "2 0 2 1 1 4", lines({{2, 2}}), 0},
		{"entries outside 0..15", ONLY_VELMO, "2 2 -5 16 2 99 -1 3", lines({{1, 2}, {2, 1}}), 0},
		{"a negative list length reads nothing", BOTH, "2 -1 0 3", lines({{1, 2}, {2, 1}}), 0},
		{"a pair at the ceiling", ONLY_VELMO, "2 0 1 1 20", lines({{10, 10}}), 0},
		{"a pair past the ceiling", ONLY_VELMO, "2 0 1 1 22", none, 0},
		{"N = 1, P = 1", BOTH, "1 0 1", lines({{1}}), 0},
	};
	for (const auto &c : cases)
		check(c);
}

// N children: child 1 names nobody, children 2 to N - 1 name child 1 and
// child N names nobody; then P.  So one line holds N - 1 amounts of a and
// one of P - (N - 1) a.
std::string one_pair_of_groups(int n, int p)
{
	std::string s = std::to_string(n) + " 0";
	for (int i = 2; i < n; i++)
		s += " 1 1";
	return s + " 0 " + std::to_string(p);
}

// Children 1 to a in one group and a + 1 to a + b in another, each named
// by the later members of its group, and P.
std::string two_groups(int a, int b, int p)
{
	std::string s = std::to_string(a + b) + " 0";
	for (int i = 2; i <= a; i++)
		s += " 1 1";
	s += " 0";
	for (int i = 2; i <= b; i++)
		s += " 1 " + std::to_string(a + 1);
	return s + " " + std::to_string(p);
}

std::string repeat(const std::string &text, int k)
{
	std::string s;
	for (int i = 0; i < k; i++)
		s += text;
	return s;
}

// The edges of the tables: the widest sums, a line whose tail text just
// fits each width of the tail table's copies or just does not, and list
// entries that no table has room for, each with its lines written out.
TEST(EndToEnd, TablesAtTheirEdges)
{
	const std::vector<Case> cases = {
		{"50 alone, P = 500", ONLY_DRAVIK, empty_lists(50, 500), repeat("10 ", 50) + "\r\n", 0},
		{"50 alone, P = 499", ONLY_DRAVIK, empty_lists(50, 499),
		 [] {
			 std::string s;
			 for (int k = 0; k < 50; k++)
				 s += repeat("10 ", k) + "9 " + repeat("10 ", 49 - k) + "\r\n";
			 return s;
		 }(),
		 0},
		{"a line of 16 bytes", BOTH, empty_lists(7, 7), repeat("1 ", 7) + "\r\n", 0},
		{"a line of 17 bytes", BOTH, empty_lists(5, 50), repeat("10 ", 5) + "\r\n", 0},
		{"a line of 32 bytes", BOTH, one_pair_of_groups(15, 23), repeat("1 ", 14) + "9 \r\n", 0},
		{"a line of 33 bytes", BOTH, one_pair_of_groups(15, 24), repeat("1 ", 14) + "10 \r\n", 0},
		{"a line of 64 bytes", ONLY_DRAVIK, one_pair_of_groups(31, 39), repeat("1 ", 30) + "9 \r\n", 0},
		{"a line of 65 bytes", ONLY_DRAVIK, one_pair_of_groups(31, 40), repeat("1 ", 30) + "10 \r\n", 0},
		// Two groups, of 26 and 24 or of 27 and 23, whose one way to share
		// P gives the first 10 each and the other 1.
		{"a line of 128 bytes", ONLY_DRAVIK, two_groups(26, 24, 284), repeat("10 ", 26) + repeat("1 ", 24) + "\r\n", 0},
		{"a line of 129 bytes", ONLY_DRAVIK, two_groups(27, 23, 293), repeat("10 ", 27) + repeat("1 ", 23) + "\r\n", 0},
		// Children 1 and 50 in one group, the others alone: no tail can
		// hold child 50 without child 1, so the search has no tail, and
		// 48 groups or more at once fill every row of its tables.
		{"a pair at the ends and 48 alone, no tail", ONLY_DRAVIK, "50 1 50" + repeat(" 0", 49) + " 498",
		 [] {
			 // Two oranges short of 10 each: the pair at 9, or one child at
			 // 8, or two at 9; in increasing order.
			 std::vector<std::vector<int>> ls;
			 std::vector<int> all(51, 10);
			 all[1] = all[50] = 9;
			 ls.push_back(all);
			 for (int i = 2; i <= 49; i++) {
				 std::vector<int> l(51, 10);
				 l[i] = 8;
				 ls.push_back(l);
				 for (int j = i + 1; j <= 49; j++) {
					 std::vector<int> m(51, 10);
					 m[i] = m[j] = 9;
					 ls.push_back(m);
				 }
			 }
			 std::sort(ls.begin(), ls.end());
			 std::string t;
			 for (const auto &l : ls) {
				 for (int i = 1; i <= 50; i++)
					 t += std::to_string(l[static_cast<size_t>(i)]) + " ";
				 t += "\r\n";
			 }
			 return t;
		 }(),
		 0},
		// Entries past N, and past every table: none ties two children, so
		// the lines are those of children alone.
		{"child 1 names 17", BOTH, "2 1 17 0 4", lines({{1, 3}, {2, 2}, {3, 1}}), 0},
		{"child 1 names 50", BOTH, "4 1 50 0 0 0 5",
		 lines({{1, 1, 1, 2}, {1, 1, 2, 1}, {1, 2, 1, 1}, {2, 1, 1, 1}}), 0},
		{"child 1 names 51", BOTH, "4 1 51 0 0 0 5",
		 lines({{1, 1, 1, 2}, {1, 1, 2, 1}, {1, 2, 1, 1}, {2, 1, 1, 1}}), 0},
		{"child 1 names 32767", BOTH, "2 1 32767 0 4", lines({{1, 3}, {2, 2}, {3, 1}}), 0},
		{"child 3 names -15", BOTH, "3 0 0 1 -15 4", lines({{1, 1, 2}, {1, 2, 1}, {2, 1, 1}}), 0},
		{"child 3 names -1 and -32768", BOTH, "3 0 0 2 -1 -32768 4",
		 lines({{1, 1, 2}, {1, 2, 1}, {2, 1, 1}}), 0},
		{"child 2 names 17 and then 1", BOTH, "2 0 2 17 1 4", lines({{2, 2}}), 0},
	};
	for (const auto &c : cases)
		check(c);
}

// On one core a run makes its tail table as large as the table holds,
// since there the lines are made in series with the writes.  For 20
// children alone and then 11 pairs at 412, eight oranges short of all
// 10s, the cheapest tail on one core would be the last 29 children, whose
// 58,388 texts of 81 to 89 bytes take 4.9 MB, past the table's 4 MiB: the
// run takes one that fits.  The answer, 585 MB, is cut at 1 MiB by a
// file-size limit; its first lines are reckoned here, in increasing
// order.
TEST(EndToEnd, OnOneCoreTheTailFitsTheTable)
{
#ifdef VELMO_WINDOWS
	GTEST_SKIP() << "file-size limits are the host's, not Windows'";
#endif
	const int alone = 20, n = alone + 2 * 11;
	std::string in = std::to_string(n) + repeat(" 0", alone);
	for (int i = alone + 1; i <= n; i += 2)
		in += " 0 1 " + std::to_string(i);
	in += " 412";
	const std::size_t cut = 1u << 20;
	std::string want;
	std::vector<int> a(static_cast<size_t>(n) + 1);
	std::function<void(int, int)> lines_from = [&](int i, int d) { // d oranges short
		if (want.size() >= cut)
			return;
		if (i > n) {
			if (d == 0) {
				for (int k = 1; k <= n; k++)
					want += std::to_string(a[static_cast<size_t>(k)]) + " ";
				want += "\r\n";
			}
			return;
		}
		if (i > alone && (i - alone) % 2 == 0) { // the second of a pair
			a[static_cast<size_t>(i)] = a[static_cast<size_t>(i) - 1];
			lines_from(i + 1, d);
			return;
		}
		int w = i > alone ? 2 : 1;
		for (int v = 1; v <= 10; v++)
			if ((10 - v) * w <= d) {
				a[static_cast<size_t>(i)] = v;
				lines_from(i + 1, d - (10 - v) * w);
			}
	};
	lines_from(1, 10 * n - 412);
	want.resize(cut);
	for (int cores : {1, 0}) {
		Outcome r = run(DRAVIK, in, {}, 0, cores, static_cast<long long>(cut));
		const char *on = cores == 1 ? "on one core" : "on every core";
		EXPECT_EQ(r.status, 255) << on;
		EXPECT_TRUE(same_bytes(r.out, want)) << on;
	}
}

// The first `cut` bytes of the answer of n children with empty lists
// sharing p: from its least line, each child as little as the later ones
// allow, its lines in increasing order.
std::string first_bytes(int n, int p, std::size_t cut)
{
	std::vector<int> v(static_cast<size_t>(n));
	for (int j = 0, rest = p; j < n; j++) {
		v[static_cast<size_t>(j)] = std::max(1, rest - 10 * (n - 1 - j));
		rest -= v[static_cast<size_t>(j)];
	}
	std::string s;
	do {
		for (int u : v)
			s += std::to_string(u) + " ";
		s += "\r\n";
	} while (s.size() < cut && next_line(v, p));
	s.resize(std::min(s.size(), cut));
	return s;
}

// Answers whose counts saturate, with more lines than 2^62: 21 children
// alone at P = 115 and 50 at P = 150.  Each is written from its first
// line until a file-size limit of 1 MiB stops it, with status 255; a run
// that has not ended in 120 s is stopped, and has no status.
TEST(EndToEnd, SaturatedAnswersRunToTheLimit)
{
#ifdef VELMO_WINDOWS
	GTEST_SKIP() << "file-size limits are the host's, not Windows'";
#endif
	const std::size_t cut = 1u << 20;
	for (auto [n, p] : {std::pair{21, 115}, std::pair{50, 150}}) {
		Outcome r = run(DRAVIK, empty_lists(n, p), {}, 0, 0, static_cast<long long>(cut), 120);
		EXPECT_EQ(r.status, 255) << n << " children, P = " << p;
		EXPECT_TRUE(same_bytes(r.out, first_bytes(n, p, cut))) << n << " children, P = " << p;
		EXPECT_TRUE(same_bytes(r.console, "")) << n << " children, P = " << p;
	}
}

// Faults of the surroundings: the files themselves, and inputs sized to
// break a careless reader.
struct Fault {
	const char *what;
	std::optional<std::string> input; // none: no "velmo.in"
	std::function<void(const std::string &)> setup;
	std::optional<std::string> out; // none: "velmo.out" is no readable file
	int status;
	bool small_memory = false; // the run must stay far below the input's size
};

void link_full(const std::string &d) { fs::create_symlink("/dev/full", d + "/velmo.out"); }

TEST(EndToEnd, Faults)
{
	std::string big_out = empty_lists(15, 22); // about 3.7 MB of lines
	std::string long_list = "1 32767";
	for (int i = 0; i < 32767; i++)
		long_list += i % 2 ? " 1" : " 32767";
	long_list += " 5";
	const std::vector<Fault> cases = {
		{"velmo.out is a directory", "1 0 5",
		 [](const std::string &d) { fs::create_directory(d + "/velmo.out"); }, std::nullopt, 255},
		{"velmo.out is a directory, input incomplete", "1 0",
		 [](const std::string &d) { fs::create_directory(d + "/velmo.out"); }, std::nullopt, 255},
		{"full disk, output smaller than the buffer", "3 1 2 1 1 0 7", link_full, std::nullopt, 255},
		{"full disk, output larger than the buffer", big_out, link_full, std::nullopt, 255},
		{"full disk, but nothing to write", "99 0", link_full, std::nullopt, 2},
		{"velmo.in missing", std::nullopt, {}, "", 1},
		{"velmo.in is a directory", std::nullopt,
		 [](const std::string &d) { fs::create_directory(d + "/velmo.in"); }, "", 1},
		{"64 MB of white space first", std::nullopt,
		 [](const std::string &d) {
			 // Written in pieces, so that the test itself stays small.
			 std::ofstream f(d + "/velmo.in", std::ios::binary);
			 std::string blanks(1 << 20, ' ');
			 for (int i = 0; i < 64; i++)
				 f << blanks;
			 f << "1 0 5";
		 },
		 lines({{5}}), 0, true},
		{"a list of 32767 entries", long_list, {}, lines({{5}}), 0},
	};
	for (const auto &c : cases)
		for (const char *prog : {DRAVIK, VELMO}) {
			Outcome r = run(prog, c.input, c.setup, 0, 0, fsize_for(c.out ? c.out->size() : 0));
			EXPECT_EQ(r.status, c.status) << prog << ": " << c.what;
			EXPECT_TRUE(same_bytes(r.out, c.out)) << prog << ": " << c.what;
			EXPECT_TRUE(same_bytes(r.console, "")) << prog << ": " << c.what;
			// The peak counts the test process too, which is small here.
			if (c.small_memory) {
				EXPECT_LT(r.maxrss_kb, 32 * 1024) << prog << ": " << c.what;
			}
		}
}

// A program started with standard input, output or error closed, as by a
// parent that closed them, or by 0<&-: its files then take those
// descriptors, "velmo.out" descriptor 0 when there is no "velmo.in", and
// the statuses are those of any run.
TEST(EndToEnd, StandardDescriptorsClosed)
{
#ifdef VELMO_WINDOWS
	GTEST_SKIP() << "descriptors are the host's, not Windows'";
#endif
	std::string big = empty_lists(15, 22); // about 3.7 MB, in several blocks
	Outcome want = run(DRAVIK_REF, big);
	ASSERT_TRUE(want.out);
	const std::string seven = lines({{1, 1, 5}, {2, 2, 3}, {3, 3, 1}});
	struct Start {
		const char *what;
		std::optional<std::string> input; // none: no "velmo.in"
		std::function<void(const std::string &)> setup;
		std::optional<std::string> out;
		int status;
	};
	const std::vector<Start> cases = {
		{"a puzzle", "3 1 2 1 1 0 7", {}, seven, 0},
		{"no velmo.in", std::nullopt, {}, "", 1},
		{"velmo.in cut short", "3 1 2 1", {}, "", 1},
		{"N too large", "99 0", {}, "", 2},
		{"velmo.out a directory, no velmo.in", std::nullopt,
		 [](const std::string &d) { fs::create_directory(d + "/velmo.out"); }, std::nullopt, 255},
		{"a full disk", "3 1 2 1 1 0 7", link_full, std::nullopt, 255},
		{"an answer of several blocks", big, {}, want.out, 0},
	};
	for (int closed : {1, 2, 4, 7})
		for (const Start &c : cases)
			for (const char *prog : {DRAVIK, VELMO}) {
				Outcome r = run(prog, c.input, c.setup, 0, 0, fsize_for(c.out ? c.out->size() : 0), 0, closed);
				std::string at = std::string(prog) + ", descriptors closed " + std::to_string(closed) + ": " + c.what;
				EXPECT_EQ(r.status, c.status) << at;
				EXPECT_TRUE(same_bytes(r.out, c.out)) << at;
				EXPECT_TRUE(same_bytes(r.console, "")) << at;
			}
}

// Lines are made by several threads when they can be started, and by the
// main thread alone when not: the same bytes either way.  A present input
// is read whatever memory is left, and a thread that cannot start ends
// nothing: in the least address space in which the program starts at all
// (and so makes "velmo.out"), it reads its input and writes the whole
// answer, as it does with 4 MiB more, which leave no room for a thread's
// stack of 8 MiB either.
TEST(EndToEnd, WritesInPlaceWithoutAWriterThread)
{
#ifdef VELMO_SANITIZED
	GTEST_SKIP() << "the sanitizers' runtimes need a large address space";
#endif
#ifdef VELMO_WINDOWS
	GTEST_SKIP() << "Wine cannot start in an address space this small";
#endif
#ifdef VELMO_EMULATED
	GTEST_SKIP() << "a cap on the address space falls on qemu-user, with maps of its own, not on the program alone";
#endif
	std::string in = empty_lists(15, 22); // about 3.7 MB: several blocks
	for (const char *prog : {DRAVIK, VELMO}) {
		long lo = 1L << 20, hi = 256L << 20; // it starts in hi and not in lo
		while (hi - lo > 4096) {
			long m = lo + (hi - lo) / 2;
			(run(prog, "1 0 5", {}, m).out ? hi : lo) = m;
		}
		Outcome free = run(prog, in);
		ASSERT_TRUE(free.out) << prog;
		EXPECT_GT(free.out->size(), 3u << 20) << prog;
		for (long as : {hi, hi + (4L << 20)}) {
			Outcome tight = run(prog, in, {}, as);
			EXPECT_EQ(tight.status, 0) << prog << " in " << as << " bytes";
			EXPECT_TRUE(same_bytes(free.out, tight.out)) << prog << " in " << as << " bytes: the outputs differ";
		}
	}
}

// A failed write ends the run with 255, never a death by signal, and soon:
// these answers are far too large to be written out in the test's time.
// Where the bytes can be read back, they are a prefix of the answer.
TEST(EndToEnd, FailedWritesEndTheRun)
{
#ifdef VELMO_WINDOWS
	GTEST_SKIP() << "pipes, file-size limits and mounts are the host's, not Windows'";
#endif
	std::string huge = empty_lists(15, 60); // about 10^14 lines
	std::string small = empty_lists(15, 22); // 3.7 MB
	for (const char *prog : {DRAVIK, VELMO}) {
		// A FIFO whose reader stops after 1000 bytes.
		Outcome r = run(prog, huge, [](const std::string &d) {
			std::string f = d + "/velmo.out";
			ASSERT_EQ(mkfifo(f.c_str(), 0644), 0);
			if (fork() == 0) {
				// A program that never opens the FIFO leaves this reader
				// waiting in open: it ends all the same.
				alarm(60);
				int fd = open(f.c_str(), O_RDONLY);
				char b[1000];
				_exit(fd < 0 || read(fd, b, sizeof b) < 0);
			}
		});
		EXPECT_EQ(r.status, 255) << prog << ": a pipe closed early";
		EXPECT_TRUE(same_bytes(r.console, "")) << prog;
		while (wait(nullptr) > 0) {
		}

		// A file-size limit of 64 KiB.
		Outcome f = run(prog, small, {}, 0, 0, 64 << 10);
		Outcome whole = run(prog, small);
		EXPECT_EQ(f.status, 255) << prog << ": a file-size limit";
		ASSERT_TRUE(f.out && whole.out) << prog;
		EXPECT_EQ(f.out->size(), 64u << 10) << prog;
		EXPECT_TRUE(whole.out->compare(0, f.out->size(), *f.out) == 0) << prog << ": no prefix";
	}
}

// A FIFO read to its end receives the bytes of a regular file.
TEST(EndToEnd, FifoReadToTheEnd)
{
#ifdef VELMO_WINDOWS
	GTEST_SKIP() << "FIFOs are the host's, not Windows'";
#endif
	std::string in = empty_lists(15, 22);
	for (const char *prog : {DRAVIK, VELMO}) {
		Scratch t("velmo-fifo");
		ASSERT_FALSE(t.d.empty());
		std::string copy = (t.d / "copy").string();
		Outcome r = run(prog, in, [&copy](const std::string &d) {
			std::string f = d + "/velmo.out";
			ASSERT_EQ(mkfifo(f.c_str(), 0644), 0);
			if (fork() == 0) {
				alarm(60); // as above
				if (!limit_file_size(FSIZE))
					_exit(1);
				int i = open(f.c_str(), O_RDONLY), o = open(copy.c_str(), O_WRONLY | O_CREAT, 0644);
				char b[1 << 16];
				ssize_t k;
				while (i >= 0 && o >= 0 && (k = read(i, b, sizeof b)) > 0)
					if (write(o, b, static_cast<size_t>(k)) != k)
						_exit(1);
				_exit(0);
			}
		});
		int ws = 0;
		wait(&ws);
		EXPECT_EQ(r.status, 0) << prog;
		Outcome plain = run(prog, in);
		ASSERT_TRUE(plain.out);
		std::ifstream c(copy, std::ios::binary);
		std::string got((std::istreambuf_iterator<char>(c)), std::istreambuf_iterator<char>());
		EXPECT_TRUE(same_bytes(got, plain.out)) << prog << ": " << got.size() << " bytes through the FIFO";
	}
}

// A real file system that fills up: a tmpfs of 256 KiB in a mount
// namespace of the test's own.
TEST(EndToEnd, FileSystemFillsUp)
{
#ifdef VELMO_WINDOWS
	GTEST_SKIP() << "mounts are the host's, not Windows'";
#endif
	// The first line of what unshare or mount said, when they refused.
	std::string why;
	if (std::FILE *f = popen("unshare -m sh -c 'd=$(mktemp -d) && mount -t tmpfs -o size=256k tmpfs \"$d\" "
	                         "&& umount \"$d\" && rmdir \"$d\"' 2>&1", "r")) {
		char b[512];
		while (std::fgets(b, sizeof b, f))
			if (why.empty())
				why = b;
		if (pclose(f) == 0)
			why.clear();
		else if (why.empty())
			why = "unshare -m failed and said nothing";
	}
	if (!why.empty())
		GTEST_SKIP() << "no tmpfs can be mounted here: " << why.substr(0, why.find('\n'));
	std::string in = empty_lists(15, 22); // 3.7 MB
	for (const char *prog : {DRAVIK, VELMO}) {
		Outcome whole = run(prog, in);
		ASSERT_TRUE(whole.out);
		Scratch t("velmo-tmpfs");
		ASSERT_FALSE(t.d.empty());
		const fs::path &d = t.d;
		fs::create_directory(d / "m");
		std::ofstream(d / "velmo.in") << in;
		// $1 is the launcher, or nothing.
		std::string cmd = std::string("cd '") + d.string() + "' && unshare -m sh -c 'mount -t tmpfs -o size=256k tmpfs m "
		                  "&& cp velmo.in m/ && cd m && $1 \"$0\" >../console 2>&1; s=$?; cp velmo.out ..; "
		                  "exit $s' '" + prog + "' '" + LAUNCHER + "'";
		int ws = std::system(cmd.c_str());
		std::ifstream f(d / "velmo.out", std::ios::binary);
		std::string got((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
		std::ifstream cf(d / "console");
		std::string console((std::istreambuf_iterator<char>(cf)), std::istreambuf_iterator<char>());
		EXPECT_TRUE(WIFEXITED(ws) && WEXITSTATUS(ws) == 255) << prog;
		EXPECT_TRUE(same_bytes(console, "")) << prog;
		EXPECT_GT(got.size(), 0u) << prog;
		EXPECT_LT(got.size(), whole.out->size()) << prog;
		EXPECT_TRUE(whole.out->compare(0, got.size(), got) == 0) << prog << ": no prefix";
	}
}

// A run killed at any moment leaves a prefix of its answer: never bytes of
// the answer before it, never a hole of zeros, never lines out of order.
TEST(EndToEnd, KilledRunLeavesAPrefix)
{
#ifdef VELMO_WINDOWS
	GTEST_SKIP() << "a run under Wine is killed as Wine's process, not the program's";
#endif
	std::string in = empty_lists(15, 24); // about 27 MB
	std::mt19937 g(9);
	for (auto [prog, ref] : {std::pair{DRAVIK, DRAVIK_REF}, std::pair{VELMO, VELMO_REF}}) {
		Outcome whole = run(ref, in);
		ASSERT_TRUE(whole.out);
		for (int k = 0; k < 6; k++) {
			Scratch t("velmo-kill");
			ASSERT_FALSE(t.d.empty());
			const fs::path &d = t.d;
			std::ofstream(d / "velmo.in") << in;
			// A stale answer as long as the whole, of other bytes.
			std::ofstream(d / "velmo.out") << std::string(whole.out->size(), 'x');
			// The emulator runs the program in its own process, which the
			// kill reaches.
			pid_t pid = start(prog, d.string(), "", fsize_for(whole.out->size()));
			ASSERT_GT(pid, 0);
			// Kill it once it has emptied the stale answer, however long
			// the host takes to start it, and then a little later.  A run
			// that ended first leaves its whole answer.
			int ws = 0;
			pid_t done = 0;
			while (fs::file_size(d / "velmo.out") == whole.out->size() &&
			       (done = waitpid(pid, &ws, WNOHANG)) == 0)
				usleep(50);
			if (done == 0) {
				usleep(std::uniform_int_distribution<unsigned>(0, 30000)(g));
				kill(pid, SIGKILL);
				waitpid(pid, &ws, 0);
			}
			std::ifstream f(d / "velmo.out", std::ios::binary);
			std::string got((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
			EXPECT_LE(got.size(), whole.out->size()) << prog;
			EXPECT_TRUE(whole.out->compare(0, got.size(), got) == 0)
			    << prog << ": " << got.size() << " bytes left are no prefix of the answer";
		}
	}
}

} // namespace
