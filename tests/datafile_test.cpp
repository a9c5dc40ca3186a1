// The data-file layer on its own: the number grammar, the text convention,
// the form of a line and the outcome of closing.
#include "datafile.h"
#include "folder.h"
#include "scriere.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each test runs in a fresh directory of its own.
class Layer : public InFreshFolder {
protected:
	void TearDown() override
	{
		inchidere_intrare();
		inchidere_iesire();
		InFreshFolder::TearDown();
	}
	static void put(const std::string &name, const std::string &bytes)
	{
		std::ofstream(name, std::ios::binary) << bytes;
	}
	static std::string get(const std::string &name)
	{
		std::ifstream in(name, std::ios::binary);
		std::ostringstream s;
		s << in.rdbuf();
		return s.str();
	}
	// Reads `count` numbers from `text`; none where a read failed.
	static std::vector<std::optional<int>> reads(const std::string &text, int count)
	{
		put("velmo.in", text);
		deschidere_fisiere();
		std::vector<std::optional<int>> got;
		for (int i = 0; i < count; i++) {
			int16_t x = 1234;
			citire_nr(x);
			if (x == 1234)
				got.push_back(std::nullopt);
			else
				got.push_back(x);
		}
		return got;
	}
};

struct Grammar {
	const char *what;
	std::string text;
	std::vector<std::optional<int>> want;
};

const std::nullopt_t no = std::nullopt;

TEST_F(Layer, NumberGrammarAndTextConvention)
{
	const std::vector<Grammar> cases = {
		{"one line", "3 1 2", {3, 1, 2, no}},
		{"one per line, CR LF", "3\r\n1\r\n2\r\n", {3, 1, 2, no}},
		{"bare LF and TAB, VT, FF", "3\n\t1\v2\f", {3, 1, 2, no}},
		{"a CR inside a number is removed", "1\r2 3", {12, 3, no}},
		{"plus sign and leading zeros", "+5 007 -0 00", {5, 7, 0, 0, no}},
		{"a minus ends the number before it", "12-5", {12, -5, no}},
		{"a letter ends reading for good", "12x 3", {12, no, no, no}},
		{"a high byte is no white space", "\xa0" "5", {no, no}},
		{"NUL stops reading", std::string("4\0 5", 4), {4, no, no}},
		{"a lone sign is consumed, what follows is read", "- 5", {no, 5, no}},
		{"a second sign starts the next number", "+-5", {no, -5, no}},
		{"0x1A ends the input", "5\x1a 7", {5, no, no}},
		{"0x1A before everything", "\x1a" "5", {no, no}},
		{"no line end after the last number", "42", {42, no}},
		{"empty", "", {no}},
		{"only white space", " \r\n\t ", {no}},
		{"16-bit bounds", "32767 -32768", {32767, -32768, no}},
		{"saturation consumes every digit", "32768 -32769 99999999999999 1",
		 {32767, -32768, 32767, 1, no}},
	};
	for (const auto &c : cases) {
		EXPECT_EQ(reads(c.text, static_cast<int>(c.want.size())), c.want) << c.what;
		inchidere_intrare();
		inchidere_iesire();
	}
}

TEST_F(Layer, FailedReadIsStickyAndClearedByOpening)
{
	reads("7", 1);
	EXPECT_EQ(eroare_citire, 0);
	int16_t x = 3;
	citire_nr(x);
	EXPECT_EQ(x, 3);
	EXPECT_EQ(eroare_citire, 1);
	inchidere_intrare();
	inchidere_iesire();
	reads("7", 1);
	EXPECT_EQ(eroare_citire, 0);
}

TEST_F(Layer, NumbersAcrossInputBlocks)
{
	// 65535 blanks put the number 12345 across the first block's end,
	// and a long run of white space must not stop reading.
	std::string text(65535, ' ');
	text += "12345 ";
	text += std::string(200000, '\n');
	text += "-7";
	EXPECT_EQ(reads(text, 3), (std::vector<std::optional<int>>{12345, -7, no}));
}

TEST_F(Layer, MissingOrUnreadableInputReadsNothing)
{
	EXPECT_EQ(reads("", 1), (std::vector<std::optional<int>>{no}));
	inchidere_intrare();
	inchidere_iesire();
	fs::remove("velmo.in");
	deschidere_fisiere();
	EXPECT_EQ(fin, -1);
	int16_t x = 9;
	citire_nr(x);
	EXPECT_EQ(x, 9);
	EXPECT_EQ(eroare_citire, 1);
	inchidere_intrare();
	inchidere_iesire();
	fs::create_directory("velmo.in");
	deschidere_fisiere();
	citire_nr(x);
	EXPECT_EQ(x, 9);
	EXPECT_EQ(eroare_citire, 1);
}

TEST_F(Layer, LineForm)
{
	put("velmo.out", "stale lines from an earlier run\r\n");
	deschidere_fisiere();
	EXPECT_EQ(get("velmo.out"), "") << "emptied at open";
	scriere_nr(1);
	scriere_nr(10);
	scriere_nr(-3);
	scriere_nr(0);
	scriere_nr(32767);
	scriere_nr(-32768);
	sfarsit_linie();
	sfarsit_linie();
	golire_linii();
	EXPECT_EQ(inchidere_iesire(), 0);
	EXPECT_EQ(get("velmo.out"), "1 10 -3 0 32767 -32768 \r\n"
	                            "\r\n");
}

// The kept line: children k to m set at once, child i to am[ind[i]], and
// only what changed set again, the text of the children before k kept.
// The short texts of the amounts are made as the files open.
TEST_F(Layer, KeptLine)
{
	deschidere_fisiere();
	auto kept = [](int n) { return std::string(lin, static_cast<std::size_t>(cap[n + 1])); };
	const int16_t ind[] = {0, 1, 2, 3, 1};
	int16_t am[] = {0, 1, 10, 2};
	linie_sir(1, 4, am, ind);
	EXPECT_EQ(kept(4), "1 10 2 1 ");
	am[3] = 3;
	linie_sir(3, 4, am, ind);
	EXPECT_EQ(kept(4), "1 10 3 1 ");
	am[2] = 9;
	am[3] = 10;
	linie_sir(2, 3, am, ind);
	EXPECT_EQ(kept(3), "1 9 10 ");
	am[1] = 10;
	am[2] = -7;
	am[3] = 0;
	linie_sir(1, 4, am, ind);
	EXPECT_EQ(kept(4), "10 -7 0 10 ");
	EXPECT_EQ(kept(0), "");
}

TEST_F(Layer, OutputLargerThanTheBufferIsWhole)
{
	deschidere_fisiere();
	std::string want;
	for (int i = 1; i <= 50; i++)
		want += std::to_string(i % 10 + 1) + " ";
	want += "\r\n";
	const int lines = 40000; // about 4.4 MB
	for (int i = 0; i < lines; i++) {
		for (int k = 1; k <= 50; k++)
			scriere_nr(static_cast<int16_t>(k % 10 + 1));
		sfarsit_linie();
	}
	golire_linii();
	EXPECT_EQ(inchidere_iesire(), 0);
	std::string got = get("velmo.out");
	ASSERT_EQ(got.size(), want.size() * lines);
	for (int i = 0; i < lines; i++)
		ASSERT_EQ(got.compare(want.size() * static_cast<size_t>(i), want.size(), want), 0) << i;
}

TEST_F(Layer, CloseReportsEveryFailedWrite)
{
	struct Case {
		const char *what;
		int lines; // each 7 bytes
		bool full; // "velmo.out" is a link to /dev/full, else a directory
	};
	for (Case c : {Case{"full disk, small output", 1, true},
	               Case{"full disk, output past the buffer", 400000, true},
	               Case{"not creatable", 1, false}}) {
		fs::remove_all("velmo.out");
		if (c.full)
			fs::create_symlink("/dev/full", "velmo.out");
		else
			fs::create_directory("velmo.out");
		deschidere_fisiere();
		EXPECT_EQ(eroare_scriere, c.full ? 0 : 1) << c.what;
		for (int i = 0; i < c.lines; i++) {
			scriere_nr(1);
			scriere_nr(2);
			sfarsit_linie();
		}
		golire_linii();
		EXPECT_EQ(inchidere_iesire(), -1) << c.what;
		EXPECT_EQ(inchidere_iesire(), -1) << c.what << ": a second close says the same";
	}
}

// A tail that the tail table cannot take fails the run before any byte of
// the answer is written, as a failed write does: a rest past the table, a
// text wider than the entries or of no length at all, entries or bytes
// past the table's.  A tail that fills the table to its edge is written.
TEST_F(Layer, TailTheTableCannotTakeFailsTheRun)
{
	struct Case {
		const char *what;
		int w, q, l; // the width asked for, the rest, and each text's length
		long texts;
		bool fits;
	};
	const long by_bytes = static_cast<long>(CTOT / CTMAX); // texts of CTMAX bytes that the table holds
	const Case cases[] = {
		{"a tail that fits", 16, 0, 16, 10, true},
		{"CMAX entries", 16, RMAX, 2, CMAX, true},
		{"entries of CTMAX bytes that fill the table", CTMAX, 0, CTMAX, by_bytes, true},
		{"a text wider than the width", 16, 0, 17, 1, false},
		{"a text wider than the widest", 2 * CTMAX, 0, CTMAX + 1, 1, false},
		{"a text of negative length", 16, 0, -1, 1, false},
		{"an entry past CMAX", 16, 0, 2, CMAX + 1L, false},
		{"an entry past the table's bytes", CTMAX, 0, CTMAX, by_bytes + 1, false},
		{"a rest past RMAX", 16, RMAX + 1, 2, 1, false},
		{"a negative rest", 16, -1, 2, 1, false},
	};
	static char text[CTMAX];
	std::memset(text, 'x', sizeof text);
	for (const Case &c : cases) {
		deschidere_fisiere();
		coada_golire(c.w);
		coada_rest(c.q);
		for (long i = 0; i < c.texts; i++)
			coada_text(text, c.l);
		rulare(5, [](const bloc &z) { std::memset(z.d, 'y', static_cast<size_t>(z.b - z.a)); });
		EXPECT_EQ(inchidere_iesire(), c.fits ? 0 : -1) << c.what;
		EXPECT_EQ(get("velmo.out"), c.fits ? "yyyyy" : "") << c.what;
		inchidere_intrare();
	}
}

// A test program stopped by a signal, as kill, ^C or a closed terminal
// send, leaves no folder: a child of the test, in the test's folder with
// the data files in it, sends itself each, and the folder is gone after
// it.  Not under ThreadSanitizer, whose runtime delivers no signal in the
// fork of a process with threads.
TEST_F(Layer, AStoppedTestLeavesNoFolder)
{
#if defined(__SANITIZE_THREAD__)
	GTEST_SKIP() << "ThreadSanitizer delivers no signal in a fork";
#endif
	for (int s : {SIGTERM, SIGINT, SIGHUP}) {
		fs::create_directory(dir);
		ASSERT_EQ(chdir(dir.c_str()), 0);
		pid_t pid = fork();
		ASSERT_GE(pid, 0);
		if (pid == 0) {
			for (const char *f : {"velmo.in", "velmo.out"})
				(void)close(open(f, O_WRONLY | O_CREAT, 0600));
			// The signal comes by the next call at the latest; the alarm
			// bounds the wait should it never come.
			(void)alarm(60);
			(void)kill(getpid(), s);
			for (;;)
				(void)pause();
		}
		int st = 0;
		ASSERT_EQ(waitpid(pid, &st, 0), pid);
		EXPECT_TRUE(WIFSIGNALED(st) && WTERMSIG(st) == s) << "signal " << s << ", status " << st;
		EXPECT_FALSE(fs::exists(dir)) << "signal " << s;
	}
	fs::create_directory(dir); // for the tear-down, as the test began
	ASSERT_EQ(chdir(dir.c_str()), 0);
}

// A search weighs a tail by the table's own test: e texts of at most l
// bytes fit when the last of them, at most (e - 1) * l bytes in, has the
// room of its whole copy; so a tail weighed as fitting is taken whole.
TEST(TailTable, WeighedAsItIsFilled)
{
	const uint64_t by_bytes = CTOT / CTMAX;
	const struct {
		uint64_t e;
		int l;
		bool fits;
	} cases[] = {
		{0, CTMAX + 1, true},  {1, CTMAX, true},      {by_bytes, CTMAX, true}, {by_bytes + 1, CTMAX, false},
		{CMAX, 2, true},       {CMAX + 1, 2, false},  {1, CTMAX + 1, false},   {1, -1, false},
		{SAT, 16, false},
	};
	for (const auto &c : cases)
		EXPECT_EQ(coada_incape(c.e, c.l), c.fits) << c.e << " texts of " << c.l << " bytes";
}

} // namespace
