// velmo-count as a user runs it: its counts against the answers that the
// programs write, and against the closed formula for children without
// friends; its arguments, messages and exit statuses.
#include "puzzle.h"
#include "rulare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// The lines velmo-count wrote, CR LF or LF, as words.
std::vector<std::vector<std::string>> words(const std::string &out)
{
	std::vector<std::vector<std::string>> r;
	std::istringstream in(out);
	for (std::string l; std::getline(in, l);) {
		if (!l.empty() && l.back() == '\r')
			l.pop_back();
		std::istringstream ws(l);
		std::vector<std::string> w;
		for (std::string x; ws >> x;)
			w.push_back(x);
		r.push_back(w);
	}
	return r;
}

// velmo-count on velmo.in: its answer's lines as words, all else checked.
std::vector<std::vector<std::string>> count(const std::string &in, const std::vector<std::string> &args = {})
{
	Said s = run_args(COUNT, args, {{"velmo.in", in}});
	EXPECT_EQ(s.status, 0) << in.substr(0, 80);
	EXPECT_EQ(s.err, "") << in.substr(0, 80);
	EXPECT_EQ(s.left, std::vector<std::string>{"velmo.in"}) << "it writes no file";
	return words(s.out);
}

std::string n_lines(const std::string &s) { return std::to_string(std::count(s.begin(), s.end(), '\n')); }

// N of the puzzle, its first number.
int n_of(const std::string &in) { return std::stoi(in); }

struct Case {
	const char *what;
	std::string input;
};

// Each program's answer as it writes it: lines and bytes, the same as the
// count says, and velmo's line only where velmo takes the puzzle.
void agree(const Case &c)
{
	auto w = count(c.input);
	Outcome d = run(DRAVIK, c.input);
	Outcome v = run(VELMO, c.input);
	ASSERT_EQ(d.status, 0) << c.what;
	ASSERT_TRUE(d.out) << c.what;
	ASSERT_GE(w.size(), 1u) << c.what;
	EXPECT_EQ(w[0], (std::vector<std::string>{"dravik", n_lines(*d.out), std::to_string(d.out->size())})) << c.what;
	if (v.status == 2) {
		EXPECT_EQ(w.size(), 1u) << c.what;
		EXPECT_GT(n_of(c.input), 15) << c.what;
		return;
	}
	ASSERT_EQ(v.status, 0) << c.what;
	ASSERT_TRUE(v.out) << c.what;
	ASSERT_EQ(w.size(), 2u) << c.what;
	EXPECT_EQ(w[1], (std::vector<std::string>{"velmo", n_lines(*v.out), std::to_string(v.out->size())})) << c.what;
}

TEST(Count, AgreesWithTheAnswersWritten)
{
	std::string groups20 = "20";
	for (int i = 1; i <= 20; i++)
		groups20 += i % 4 == 1 ? " 3 " + std::to_string(i + 1) + " " + std::to_string(i + 2) + " " + std::to_string(i + 3) : " 0";
	const std::vector<Case> cases = {
		{"worked example", "3\n1 2\n1 1\n0\n5\n"},
		{"one pair, P = 25", "3 1 2 1 1 0 25"},
		{"P below N", "3 1 2 1 1 0 2"},
		{"P of 0", "3 0 0 0 0"},
		{"P negative", "3 0 0 0 -4"},
		{"P above any total", "3 0 0 0 32767"},
		{"N of 0, P of 0: the empty line", "0 0"},
		{"N of 0, P of 3", "0 3"},
		{"N negative", "-3 0"},
		{"one child, P = 10", "1 0 10"},
		{"amounts of 10", empty_lists(3, 29)},
		{"free children, P = 12", empty_lists(5, 12)},
		{"free children, P = 33", empty_lists(5, 33)},
		{"all friends", all_friends(6, 36)},
		{"all friends, P not a multiple", all_friends(6, 35)},
		{"lists that name one side only", "4\n1 2\n0\n1 4\n0\n12\n"},
		{"a later child names an earlier one", "4\n0\n1 1\n0\n1 3\n12\n"},
		{"chains in both directions", "6 1 2 1 3 0 1 3 1 4 1 5 30"},
		{"entries outside 1..N and the child itself", "4 3 0 9 -1 1 2 1 3 0 16"},
		{"N above 15: dravik alone", groups20 + " 40"},
		{"N of 50, every child its own group", empty_lists(50, 52)},
		{"CR LF and a 0x1A after P", "3\r\n1 2\r\n1 1\r\n0\r\n7\r\n\x1a 99"},
		{"numbers with signs and leading zeros", "+3 01 2 1 +1 0 007"},
		{"nine free children, P = 18", empty_lists(9, 18)},
	};
	for (const auto &c : cases)
		agree(c);
}

// The puzzles at the edges of the search's tables: heavy levels among
// levels that all take 1, and tails of every width.
TEST(Count, AgreesAtTheEdgesOfTheTables)
{
#ifdef VELMO_WINDOWS
	const std::size_t every = 8; // Wine starts each run slowly; the native tests take them all
#else
	const std::size_t every = 1;
#endif
	for (int nmax : {50, 15}) {
		std::vector<Puzzle> v = edge_puzzles(nmax);
		for (std::size_t i = 0; i < v.size(); i += every)
			agree({"at the edges", v[i].text()});
	}
}

TEST(Count, AgreesOnRandomPuzzles)
{
	std::mt19937 g(37);
	for (int t = 0; t < 40; t++) {
		int n = 1 + static_cast<int>(g() % 8);
		std::string in = std::to_string(n);
		for (int i = 1; i <= n; i++) {
			int k = static_cast<int>(g() % 3);
			in += " " + std::to_string(k);
			for (int j = 0; j < k; j++)
				in += " " + std::to_string(static_cast<int>(g() % (n + 2)) - 1);
		}
		// Totals near the least make answers of a few thousand lines.
		in += " " + std::to_string(n + static_cast<int>(g() % 6));
		agree({"random", in});
	}
}

// Unsigned numbers of any size, base 10^9, lowest first: the test's own,
// so that the count's arithmetic is held to another's.
using Big = std::vector<uint32_t>;
constexpr uint64_t BASE = 1000000000;

Big big(uint64_t v)
{
	Big r;
	do {
		r.push_back(static_cast<uint32_t>(v % BASE));
		v /= BASE;
	} while (v);
	return r;
}
void trim(Big &x)
{
	while (x.size() > 1 && x.back() == 0)
		x.pop_back();
}
Big add(Big x, const Big &y)
{
	uint64_t c = 0;
	for (std::size_t i = 0; i < std::max(x.size(), y.size()) || c; i++) {
		if (i == x.size())
			x.push_back(0);
		c += x[i] + (i < y.size() ? y[i] : 0);
		x[i] = static_cast<uint32_t>(c % BASE);
		c /= BASE;
	}
	return x;
}
Big sub(Big x, const Big &y) // x >= y
{
	int64_t b = 0;
	for (std::size_t i = 0; i < x.size(); i++) {
		int64_t d = static_cast<int64_t>(x[i]) - (i < y.size() ? y[i] : 0) - b;
		b = d < 0;
		x[i] = static_cast<uint32_t>(d < 0 ? d + static_cast<int64_t>(BASE) : d);
	}
	trim(x);
	return x;
}
Big mul(Big x, uint64_t m)
{
	uint64_t c = 0;
	for (auto &d : x) {
		c += d * m;
		d = static_cast<uint32_t>(c % BASE);
		c /= BASE;
	}
	for (; c; c /= BASE)
		x.push_back(static_cast<uint32_t>(c % BASE));
	trim(x);
	return x;
}
Big div(Big x, uint64_t m) // exact
{
	uint64_t r = 0;
	for (std::size_t i = x.size(); i-- > 0;) {
		r = r * BASE + x[i];
		x[i] = static_cast<uint32_t>(r / m);
		r %= m;
	}
	trim(x);
	return x;
}
std::string text(const Big &x)
{
	std::string s = std::to_string(x.back());
	for (std::size_t i = x.size() - 1; i-- > 0;) {
		std::string d = std::to_string(x[i]);
		s += std::string(9 - d.size(), '0') + d;
	}
	return s;
}
Big binom(int n, int k)
{
	if (k < 0 || n < k)
		return big(0);
	Big r = big(1);
	for (int i = 1; i <= k; i++)
		r = div(mul(r, static_cast<uint64_t>(n - k + i)), static_cast<uint64_t>(i));
	return r;
}

// The compositions of p into n parts of 1 to 10, by inclusion and
// exclusion over the parts above 10.
Big compositions(int n, int p)
{
	if (n == 0)
		return big(p == 0);
	// The term of j is C(n, j) C(p - 10j - 1, n - 1).
	Big plus = big(0), minus = big(0);
	for (int j = 0; j <= n && p - 10 * j - 1 >= n - 1; j++) {
		Big t = binom(n, j), c = binom(p - 10 * j - 1, n - 1);
		Big m = big(0);
		for (std::size_t i = 0; i < c.size(); i++) {
			Big part = mul(t, c[i]);
			part.insert(part.begin(), i, 0);
			m = add(m, part);
		}
		trim(m);
		if (j % 2)
			minus = add(minus, m);
		else
			plus = add(plus, m);
	}
	return sub(plus, minus);
}

// n children without friends share p: every line is 2n + 2 bytes and a
// byte more for each 10; by symmetry, the 10s are n times the lines whose
// first child has 10.
std::vector<std::string> free_children(const char *prog, int n, int p)
{
	Big l = compositions(n, p);
	Big tens = p >= 10 ? mul(compositions(n - 1, p - 10), static_cast<uint64_t>(n)) : big(0);
	return {prog, text(l), text(add(mul(l, static_cast<uint64_t>(2 * n + 2)), tens))};
}

TEST(Count, FreeChildrenByTheFormula)
{
	struct {
		int n, p;
	} cases[] = {{1, 1},  {1, 10},  {1, 11},  {2, 11},  {2, 20},  {3, 2},   {3, 15},  {7, 38},
	             {15, 31}, {15, 82}, {15, 150}, {15, 151}, {16, 88}, {30, 165}, {49, 270}, {50, 50},
	             {50, 51},  {50, 274}, {50, 275}, {50, 276}, {50, 499}, {50, 500}, {50, 501}};
	for (auto c : cases) {
		auto w = count(empty_lists(c.n, c.p));
		ASSERT_GE(w.size(), 1u);
		EXPECT_EQ(w[0], free_children("dravik", c.n, c.p)) << c.n << " children, P = " << c.p;
		if (c.n <= 15) {
			ASSERT_EQ(w.size(), 2u);
			EXPECT_EQ(w[1], free_children("velmo", c.n, c.p)) << c.n << " children, P = " << c.p;
		} else {
			EXPECT_EQ(w.size(), 1u);
		}
	}
	// The largest answer of all, and the size that it is said to have.
	EXPECT_EQ(free_children("dravik", 50, 275)[1], "1958235988893910037740658552689739094876481545140");
}

// The size as du -h gives it, for sizes below 2^59: the largest unit
// that it reaches, rounded up, to a tenth below 10.
std::string human(uint64_t b)
{
	const char *unit = "KMGTPE";
	int u = 0;
	while (u < 5 && b >> (10 * (u + 1)) > 0)
		u++;
	if (u == 0)
		return std::to_string(b);
	uint64_t p = uint64_t(1) << (10 * u), t = (b * 10 + p - 1) / p, w = (b + p - 1) / p;
	if (t < 100)
		return std::to_string(t / 10) + "." + std::to_string(t % 10) + unit[u - 1];
	if (w >= 1024)
		return std::string("1.0") + unit[u];
	return std::to_string(w) + unit[u - 1];
}

TEST(Count, HumanSizes)
{
	// Free children over the totals: sizes from bytes to petabytes, across
	// the units' edges.
	for (int n = 1; n <= 15; n++)
		for (int p = n; p <= 10 * n; p += 2 + n / 3) {
			auto plain = count(empty_lists(n, p));
			for (const char *o : {"-h", "--human"}) {
				if (*o == '-' && o[1] == '-' && p % 7)
					continue;
				auto h = count(empty_lists(n, p), {o});
				ASSERT_EQ(h.size(), plain.size());
				for (std::size_t i = 0; i < h.size(); i++) {
					ASSERT_EQ(h[i].size(), 4u);
					EXPECT_EQ(std::vector<std::string>(h[i].begin(), h[i].begin() + 3), plain[i]);
					EXPECT_EQ(h[i][3], human(std::stoull(plain[i][2]))) << plain[i][2];
				}
			}
		}
	EXPECT_EQ(count(empty_lists(15, 31), {"-h"})[0][3], "4.4G");
	EXPECT_EQ(count(empty_lists(50, 275), {"-h"})[0][3], "165178311217719209084Q");
}

const std::string worked = "3\n1 2\n1 1\n0\n5\n";
const std::string worked_out = "dravik 2 16\nvelmo 2 16\n";

std::string lf(std::string s)
{
	s.erase(std::remove(s.begin(), s.end(), '\r'), s.end());
	return s;
}

TEST(Count, WhereThePuzzleComesFrom)
{
	struct {
		const char *what;
		std::vector<std::string> args;
		std::vector<std::pair<std::string, std::string>> files;
		std::string in_file;
	} cases[] = {
		{"velmo.in", {}, {{"velmo.in", worked}}, ""},
		{"a named file, not velmo.in", {"p.txt"}, {{"p.txt", worked}, {"velmo.in", "1 0 1"}}, ""},
		{"standard input", {"-"}, {{"s", worked}, {"velmo.in", "1 0 1"}}, "s"},
		{"a file named after --", {"--", "-p"}, {{"-p", worked}}, ""},
		{"an option after the file", {"p.txt", "-h"}, {{"p.txt", worked}}, ""},
	};
	for (auto &c : cases) {
		Said s = run_args(COUNT, c.args, c.files, c.in_file);
		EXPECT_EQ(s.status, 0) << c.what;
		EXPECT_EQ(s.err, "") << c.what;
		std::string want = c.args.size() == 2 && c.args[1] == "-h" ? "dravik 2 16 16\nvelmo 2 16 16\n" : worked_out;
		EXPECT_EQ(lf(s.out), want) << c.what;
		EXPECT_EQ(s.left.size(), c.files.size()) << c.what << ": it writes no file";
	}
}

TEST(Count, ErrorsAndStatuses)
{
	struct {
		const char *what;
		std::vector<std::string> args;
		std::string input; // velmo.in, none when empty
		int status;
		const char *says; // begins the message, after "velmo-count: "
	} cases[] = {
		{"no velmo.in", {}, "", 1, "velmo.in: "},
		{"no such file", {"nope"}, worked, 1, "nope: "},
		{"P missing", {}, "3 1 2 1 1 0", 1, "velmo.in: the puzzle cannot be read in full"},
		{"a list cut short", {}, "3 2 2", 1, "velmo.in: the puzzle cannot be read in full"},
		{"a word for a number", {}, "3 0 0 zero 5", 1, "velmo.in: the puzzle cannot be read in full"},
		{"empty input", {}, " \n", 1, "velmo.in: the puzzle cannot be read in full"},
		{"N of 51", {}, "51", 2, "velmo.in: N is 51, above 50"},
		{"N of 32767, the rest missing", {}, "99999", 2, "velmo.in: N is 32767, above 50"},
		{"an unknown option", {"-x"}, worked, 64, "unknown option -x"},
		{"a long unknown option", {"--humane"}, worked, 64, "unknown option --humane"},
		{"two files", {"velmo.in", "velmo.in"}, worked, 64, "one puzzle at most"},
	};
	for (auto &c : cases) {
		std::vector<std::pair<std::string, std::string>> f;
		if (!c.input.empty())
			f.push_back({"velmo.in", c.input});
		Said s = run_args(COUNT, c.args, f);
		EXPECT_EQ(s.status, c.status) << c.what;
		EXPECT_EQ(s.out, "") << c.what;
		EXPECT_EQ(s.err.rfind(std::string("velmo-count: ") + c.says, 0), 0u) << c.what << ": " << s.err;
		EXPECT_EQ(s.left.size(), f.size()) << c.what << ": it writes no file";
	}
	// Standard input that is empty, and one that is cut short.
	for (const char *in : {"", "2 0"}) {
		Said s = run_args(COUNT, {"-"}, {{"s", in}}, "s");
		EXPECT_EQ(s.status, 1) << in;
		EXPECT_EQ(lf(s.err), "velmo-count: standard input: the puzzle cannot be read in full\n") << in;
	}
}

TEST(Count, HelpAndVersion)
{
	Said h = run_args(COUNT, {"--help"}, {});
	EXPECT_EQ(h.status, 0);
	EXPECT_EQ(lf(h.out).rfind("Usage: velmo-count [-h] [FILE]\n", 0), 0u) << h.out;
	EXPECT_EQ(h.err, "");
	Said v = run_args(COUNT, {"--version"}, {});
	EXPECT_EQ(v.status, 0);
	EXPECT_EQ(lf(v.out), "velmo-count " VERSION "\n");
	EXPECT_EQ(v.err, "");
	// Each ends the command line where it stands.
	EXPECT_EQ(run_args(COUNT, {"--help", "-x"}, {}).status, 0);
}

#ifndef VELMO_WINDOWS
TEST(Count, AFailedWriteIsStatus255)
{
	if (access("/dev/full", W_OK) != 0)
		GTEST_SKIP() << "no /dev/full";
	for (const char *o : {"--help", "--version", ""}) {
		std::vector<std::string> a;
		if (*o)
			a.push_back(o);
		Said s = run_args(COUNT, a, {{"velmo.in", worked}}, "", "/dev/full");
		EXPECT_EQ(s.status, 255) << o;
		EXPECT_EQ(s.err.rfind("velmo-count: ", 0), 0u) << o << ": " << s.err;
	}
}
#endif

} // namespace
