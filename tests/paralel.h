// One program run in-process, through the layer's test-only way in: with
// 1 to 4 threads and blocks of a few bytes, so that small puzzles make
// many blocks; and its blocks made one at a time; with faults at its
// system calls (apeluri.h).  The thread starts are seen at pthread_create
// (fire.h), and the blocks that each thread makes by a maker of the
// test's around the program's own.  The including file names the program
// (PROGRAM_MAIN, REF, TIES, reset), having seen the bytes that its search
// counted (numarat.h); the search gives facere, which makes a block.
#include "apeluri.h"
#include "datafile.h"
#include "fire.h"
#include "folder.h"
#include "intern.h"
#include "proba.h"
#include "puzzle.h"
#include "rulare.h"
#include "same_bytes.h"

#include <gtest/gtest.h>
#include <cerrno>
#include <csignal>
#include <sched.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <vector>

namespace {

namespace fs = std::filesystem;

class Parallel : public InFreshFolder {
protected:
	cpu_set_t mask;
	void SetUp() override
	{
		ASSERT_EQ(sched_getaffinity(0, sizeof mask, &mask), 0);
		InFreshFolder::SetUp();
	}
	void TearDown() override
	{
		proba_lucratori = 0;
		proba_bloc = 0;
		proba_coada = 0;
		fire_golire();
		EXPECT_EQ(sched_setaffinity(0, sizeof mask, &mask), 0) << "the test's cores are not given back";
		InFreshFolder::TearDown();
	}
	// Runs the program here on input; its status, and in out the bytes
	// of "velmo.out" and in counted the bytes it counted beforehand.
	static int here(const std::string &input, int workers, std::size_t block, std::string &out,
	                uint64_t &counted)
	{
		std::ofstream("velmo.in", std::ios::binary) << input;
		proba_lucratori = workers;
		proba_bloc = block;
		records_clear();
		reset();
		numarat = 0;
		int st = PROGRAM_MAIN();
		st = stare_iesire(st);
		inchidere_intrare();
		counted = st == 0 ? numarat : 0;
		std::ifstream in("velmo.out", std::ios::binary);
		std::ostringstream s;
		s << in.rdbuf();
		out = s.str();
		return st;
	}
	// Runs the program here, as above, and then its answer again through
	// rulare, each block made by numarate around the program's facere; the
	// status of that second run, and in out its bytes.
	static int counted(const std::string &input, int workers, std::size_t block, std::string &out);
	// The bytes that the last run reserved for its answer on the disk.
	static uint64_t reserved() { return calls.reserved ? calls.reserve_asked : 0; }
};

// The blocks of a counted run.  Each thread that makes blocks takes a slot
// at its first, and there waits until every thread that the run started
// has taken one: the caller, which starts the others before it makes a
// block, and each that pthread_create started.  So every thread started
// has taken its first block before any is made, and makes it, however
// the host schedules them.
std::mutex intalnire;
std::condition_variable venit;
int venite;               // slots taken in this run
bool apelant;             // the caller has taken its slot
pthread_t fir_apelant;    // the caller
int runda;                // the run, so that a thread kept from one run takes a slot again
long long facute[WMAX];   // blocks made, by slot
thread_local int runda_mea = -1, slot;

void numarate(const bloc &z)
{
	if (runda_mea != runda) {
		std::unique_lock<std::mutex> g(intalnire);
		runda_mea = runda;
		slot = venite++;
		apelant = apelant || pthread_equal(pthread_self(), fir_apelant);
		venit.notify_all();
		venit.wait(g, [] { return apelant && venite == fire_pornite + 1; });
	}
	facute[slot]++;
	facere(z);
}

int Parallel::counted(const std::string &input, int workers, std::size_t block, std::string &out)
{
	uint64_t c = 0;
	int st = here(input, workers, block, out, c);
	if (st != 0)
		return st;
	runda++;
	venite = 0;
	apelant = false;
	fir_apelant = pthread_self();
	std::fill(std::begin(facute), std::end(facute), 0);
	deschidere_fisiere();
	inchidere_intrare();
	int esec = fire_esec;
	fire_golire();
	fire_esec = esec;
	rulare(c, numarate);
	st = stare_iesire(0);
	std::ifstream in("velmo.out", std::ios::binary);
	std::ostringstream s;
	s << in.rdbuf();
	out = s.str();
	return st;
}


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

// Lists of every kind: none, groups, and any entries.
Puzzle any_kind(std::mt19937 &g, int n)
{
	switch (g() % 3) {
	case 0:
		return Puzzle{n, std::vector<std::vector<int>>(static_cast<size_t>(n)), 0};
	case 1:
		return group_lists(g, n, 0);
	default:
		return any_lists(g, n, 0);
	}
}

TEST_F(Parallel, SameBytesAsThePlainSearch)
{
	std::mt19937 g(2026);
	const int workers[] = {1, 2, 3, 8};
	const std::size_t blocks[] = {7, 700, 4096};
	for (int t = 0; t < 120; t++) {
		Puzzle z = small_answer(g);
		proba_coada = t % 4; // a tail of no level, one, two, or as long as can be
		Outcome want = run(REF, z.text());
		ASSERT_TRUE(want.out);
		for (int w : workers)
			for (std::size_t b : blocks) {
				std::string out;
				uint64_t counted = 0;
				int st = here(z.text(), w, b, out, counted);
				ASSERT_EQ(st, want.status) << w << " threads, blocks of " << b << ", on " << z.text();
				ASSERT_TRUE(same_bytes(out, want.out)) << w << " threads, blocks of " << b << ", on " << z.text();
			}
	}
}

// Every block, made alone and in any order, is its bytes of the plain
// search's answer, whatever its size, and whatever the tail: none, of one
// level, of two, or as long as can be.
TEST_F(Parallel, EachBlockAloneIsItsBytesOfTheAnswer)
{
	std::mt19937 g(15);
	const std::size_t sizes[] = {1, 7, 64, 4096};
	static char buf[4096 + 2 * LMAX];
	for (int t = 0; t < 150; t++) {
		int n = std::uniform_int_distribution<int>(1, 9)(g);
		Puzzle z = any_kind(g, n);
		z.p = std::uniform_int_distribution<int>(n, 10 * n)(g);
		if (count(TIES(z), z.p) > 3000)
			continue;
		Outcome want = run(REF, z.text());
		ASSERT_TRUE(want.out);
		std::string out;
		uint64_t counted = 0;
		proba_coada = t % 4;
		ASSERT_EQ(here(z.text(), 1, 0, out, counted), 0) << z.text();
		const std::string &ans = *want.out;
		ASSERT_EQ(counted, ans.size()) << z.text();
		for (std::size_t b : sizes) {
			std::vector<uint64_t> ks;
			for (uint64_t k = 0; k * b < ans.size(); k++)
				ks.push_back(k);
			std::shuffle(ks.begin(), ks.end(), g);
			std::string joined(ans.size(), '\0');
			for (uint64_t k : ks) {
				uint64_t a = k * b, e = std::min<uint64_t>(a + b, ans.size());
				facere(bloc{a, e, buf + LMAX});
				ASSERT_EQ(std::string(buf + LMAX, e - a), ans.substr(a, e - a))
				    << "block " << k << " of " << b << " bytes, on " << z.text();
				joined.replace(a, e - a, buf + LMAX, e - a);
			}
			ASSERT_TRUE(same_bytes(joined, ans)) << "blocks of " << b << " bytes, on " << z.text();
		}
	}
}

// The table of puzzles at the edges of the search's tables, in one
// thread, in blocks of 7 bytes, whose edges cut most lines, and of 4096,
// which hold whole subtrees; with a tail of no level, one, two, or as
// long as can be.  Between them, the tails take every width of the table
// that lines of N children can need.
TEST_F(Parallel, PuzzlesAtTheEdgesOfTheTables)
{
	std::set<int> widths;
	for (const Puzzle &z : edge_puzzles(NMAX)) {
		Outcome want = run(REF, z.text());
		ASSERT_TRUE(want.out);
		for (int t = 0; t < 4; t++)
			for (std::size_t b : {7, 4096}) {
				proba_coada = t;
				std::string out;
				uint64_t counted = 0;
				int st = here(z.text(), 1, b, out, counted);
				ASSERT_EQ(st, want.status) << "tail limit " << t << ", blocks of " << b << ", on " << z.text();
				ASSERT_TRUE(same_bytes(out, want.out))
				    << "tail limit " << t << ", blocks of " << b << ", on " << z.text();
				if (counted)
					widths.insert(cw);
			}
	}
	std::set<int> all;
	for (int w = 16; w <= CTMAX && static_cast<uint64_t>(w / 2) < lung_linie(NMAX, NMAX); w *= 2)
		all.insert(w);
	EXPECT_EQ(widths, all);
}

// A run asked for several threads runs them, and each of them makes
// blocks: every thread takes its first block before any makes one (see
// numarate), so a thread that the host starts late still finds one.  The
// answer's room is reserved on the disk, as "velmo.out" is a regular
// file.
TEST_F(Parallel, SeveralThreadsMakeBlocks)
{
	const std::string in = empty_lists(6, 20); // about 150 KB
	std::string want;
	uint64_t counted_bytes = 0;
	ASSERT_EQ(here(in, 1, 0, want, counted_bytes), 0);
	EXPECT_EQ(reserved(), want.size());
	for (int w : {1, 2, 3, 8}) {
		std::string out;
		int st = counted(in, w, 64, out);
		ASSERT_EQ(st, 0) << w << " threads";
		EXPECT_TRUE(same_bytes(out, want)) << w << " threads";
		EXPECT_EQ(fire_pornite + 1, std::min(w, WMAX)) << w << " threads asked for";
		EXPECT_EQ(venite, fire_pornite + 1) << w << " threads asked for";
		EXPECT_EQ(reserved(), want.size()) << w << " threads";
		long long blocks = 0;
		for (int s = 0; s < WMAX; s++) {
			if (s < venite) {
				EXPECT_GT(facute[s], 0) << "thread " << s << " of " << w << " made no block";
			}
			blocks += facute[s];
		}
		EXPECT_EQ(blocks, static_cast<long long>((want.size() + 63) / 64)) << w << " threads";
	}
	std::signal(SIGALRM, SIG_DFL);
}

// With no thread count asked for, a run takes one thread per core that its
// affinity mask allows, at most WMAX, and no more than its CPU quota gives
// where it has one.  Its blocks are of 1 MiB, so that an answer of 3.7 MB
// takes four of them.
TEST_F(Parallel, ThreadsFromTheCoresAndBlocksOfOneMiB)
{
	const std::string in = empty_lists(15, 22);
	int have = CPU_COUNT(&mask);
	for (int cores : {1, 2, 3, 4}) {
		if (cores > have)
			break;
		ASSERT_TRUE(keep_cores(cores));
		int want = std::min(nuclee(), WMAX);
		ASSERT_LE(want, cores);
		std::string out;
		int st = counted(in, 0, 0, out);
		ASSERT_EQ(st, 0);
		EXPECT_EQ(fire_pornite + 1, want) << "on " << cores << " cores";
		EXPECT_EQ(out.size(), numarat);
		long long blocks = 0;
		for (int s = 0; s < WMAX; s++)
			blocks += facute[s];
		EXPECT_EQ(blocks, static_cast<long long>((out.size() + (1 << 20) - 1) >> 20)) << "on " << cores << " cores";
		ASSERT_EQ(sched_setaffinity(0, sizeof mask, &mask), 0);
	}
	std::signal(SIGALRM, SIG_DFL);
}

// The lines end in texts of the tail table: 15 children alone, whose
// answer is large beside the table, leave several children to it.
TEST_F(Parallel, LinesEndInTheTailTable)
{
	std::string out;
	uint64_t counted = 0;
	ASSERT_EQ(here(empty_lists(15, 22), 1, 0, out, counted), 0);
	int q = 1; // the least rest that the children of a tail can share
	while (q <= RMAX && cinc[q] == cinc[q + 1])
		q++;
	ASSERT_LE(q, RMAX) << "the tail table is empty";
	const char *t = ct + co[cinc[q]];
	int l = cl[cinc[q]];
	int blanks = static_cast<int>(std::count(t, t + l, ' '));
	EXPECT_GE(blanks, 3) << "the tail holds " << blanks << " children";
	EXPECT_EQ(std::string(t + l - 2, 2), "\r\n");
}

// The reservation, as the file system answers: room enough, too little,
// a fragment size of 0, which must not be divided by, or a refusal; none
// of them changes the answer.  Under a file-size limit below the answer,
// no more than the limit lets the file hold is reserved, and the run
// writes up to the limit and fails.
TEST_F(Parallel, ReservationAsTheFileSystemAnswers)
{
	const std::string in = empty_lists(6, 20);
	std::string want;
	uint64_t counted = 0;
	ASSERT_EQ(here(in, 1, 0, want, counted), 0);
	const uint64_t all = want.size();
	unsigned long f = all / 4096; // whole fragments of 4096 bytes
	ASSERT_NE(all % 4096, 0u);
	struct Case {
		const char *what;
		unsigned long frsize, bavail;
		int err;        // the errno of fallocate, or 0
		rlim_t fsize;   // the file-size limit, or 0 for the test's own
		uint64_t asked; // the bytes fallocate is asked for, 0 if it is not called
		bool reserved;  // and whether it reserves them
	};
	const Case cases[] = {
		{"room enough", 4096, 1ul << 20, 0, 0, all, true},
		{"room for the answer's fragments and no more", 4096, f + 1, 0, 0, all, true},
		{"room for all but one of its fragments", 4096, f, 0, 0, 0, false},
		{"no room", 4096, 0, 0, 0, 0, false},
		{"a fragment size of 0", 0, 1ul << 20, 0, 0, 0, false},
		{"a file system that cannot reserve", 4096, 1ul << 20, EOPNOTSUPP, 0, all, false},
		{"a file-size limit of 64 KiB", 4096, 1ul << 20, 0, 64 << 10, 64 << 10, true},
		{"room for 64 KiB, under a limit of 64 KiB", 4096, 17, 0, 64 << 10, 64 << 10, true},
		{"a file-size limit at the answer's size", 4096, 1ul << 20, 0, all, all, true},
	};
	for (const Case &c : cases) {
		calls.fs_given = true;
		calls.frsize = c.frsize;
		calls.bavail = c.bavail;
		calls.fallocate_err = c.err;
		struct rlimit was {};
		ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &was), 0);
		if (c.fsize) {
			ASSERT_TRUE(limit_file_size(static_cast<long long>(c.fsize)));
		}
		std::string out;
		int st = here(in, 2, 0, out, counted);
		ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &was), 0);
		bool cut = c.fsize && c.fsize < all;
		EXPECT_EQ(st, cut ? 255 : 0) << c.what;
		EXPECT_TRUE(same_bytes(out, cut ? want.substr(0, c.fsize) : want)) << c.what;
		EXPECT_EQ(calls.reserve_asked, c.asked) << c.what;
		EXPECT_EQ(reserved(), c.reserved ? c.asked : 0) << c.what;
		// Only a reservation that failed, which may have held blocks part
		// way, is cut back, to the file's length before it.
		EXPECT_EQ(calls.truncated_to, c.err ? 0 : -1) << c.what << ": nothing is reserved past what is written";
	}
}

// A thread that cannot be started leaves its blocks to the others: where
// pthread_create fails for the first thread or the second, the threads
// that did start make every block, and the answer is whole.
TEST_F(Parallel, ThreadsThatCannotStartLeaveTheirBlocks)
{
	const std::string in = empty_lists(6, 20);
	std::string want;
	uint64_t c = 0;
	ASSERT_EQ(here(in, 1, 0, want, c), 0);
	for (int esec : {1, 2}) {
		fire_esec = esec;
		std::string out;
		int st = counted(in, 3, 4096, out);
		EXPECT_EQ(st, 0) << "start " << esec << " failing";
		EXPECT_EQ(fire_cerute, esec) << "start " << esec << " failing";
		EXPECT_EQ(fire_pornite, esec - 1) << "start " << esec << " failing";
		EXPECT_EQ(venite, esec) << "start " << esec << " failing";
		EXPECT_TRUE(same_bytes(out, want)) << "start " << esec << " failing";
		long long blocks = 0;
		for (int s = 0; s < venite; s++) {
			EXPECT_GT(facute[s], 0) << "thread " << s << " made no block, start " << esec << " failing";
			blocks += facute[s];
		}
		EXPECT_EQ(blocks, static_cast<long long>((want.size() + 4095) / 4096));
	}
	std::signal(SIGALRM, SIG_DFL);
}

// Wake-ups that get lost hang a run.  Thousands of runs of several
// threads and tiny blocks, on one core, on two and on three, each run
// under a watchdog that ends the test at the first hang.  Where each
// thread has a core, the threads spin for their turns unless the first
// of them waited for its core.  Half the runs start their threads together, so
// that they take turns from the first block; a third of them take the
// threads from the cores, as the programs do.  The lock's own spins, cut
// short, are tried in the layer's test of the lock.
extern "C" void hang(int)
{
	const char m[] = "a run hung: it did not end within 60 s\n";
	(void)!write(2, m, sizeof m - 1);
	folder_remove_in_signal();
	_exit(1);
}

TEST_F(Parallel, NoRunHangs)
{
	std::mt19937 g(5);
	std::vector<std::pair<std::string, std::string>> puzzles;
	for (int t = 0; t < 20; t++) {
		Puzzle z = small_answer(g);
		Outcome want = run(REF, z.text());
		ASSERT_TRUE(want.out);
		puzzles.emplace_back(z.text(), *want.out);
	}
	std::signal(SIGALRM, hang);
	int have = CPU_COUNT(&mask);
	for (int cores : {1, 2, 3}) {
		if (cores > have) {
			std::printf("not on %d cores: this process may use %d\n", cores, have);
			break;
		}
		ASSERT_TRUE(keep_cores(cores));
		for (int r = 0; r < 1500; r++) {
			const auto &[in, want] = puzzles[static_cast<size_t>(r) % puzzles.size()];
			std::string out;
			uint64_t counted_bytes = 0;
			int workers = r % 3 == 0 ? 0 : 2 + r % 3;
			std::size_t block = 1 + static_cast<std::size_t>(g() % 64);
			alarm(60);
			int st = r / 3 % 2 ? counted(in, workers, block, out) : here(in, workers, block, out, counted_bytes);
			alarm(0);
			ASSERT_EQ(st, 0) << in;
			ASSERT_TRUE(same_bytes(out, want)) << cores << " cores, on " << in;
		}
		ASSERT_EQ(sched_setaffinity(0, sizeof mask, &mask), 0);
	}
	std::signal(SIGALRM, SIG_DFL);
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

// A read of "velmo.in" that fails is no end of the input: the puzzle was
// not read in full, so the status is 1 and "velmo.out" stays empty, as
// for an input that stops early.  An interrupted read is made again, and
// reads of any length give the same puzzle.  The input is read no
// further than its last number needs.
TEST_F(Parallel, AFailedReadIsNoEndOfTheInput)
{
	struct Case {
		const char *what;
		std::string in;
		std::size_t max; // the most bytes a read takes, or 0
		long at;         // the read that fails, from 1, or 0
		int err;         // its errno
		int status;
		std::string out;
		long reads; // read(2) calls made
	};
	const std::string pair = lines({{2, 10}, {3, 9}, {4, 8}, {5, 7}, {6, 6}, {7, 5}, {8, 4}, {9, 3}, {10, 2}});
	const Case cases[] = {
		{"EIO at the first read", "1 0 5", 0, 1, EIO, 1, "", 1},
		{"1 0 2 of 1 0 25, then EIO", "1 0 25", 5, 2, EIO, 1, "", 2},
		{"2 0 0 1 of 2 0 0 12, then EIO", "2 0 0 12", 7, 2, EIO, 1, "", 2},
		{"2 0 0 1 of 2 0 0 12, then EINTR", "2 0 0 12", 7, 2, EINTR, 0, pair, 4},
		{"EIO where the file ends", "1 0 5", 0, 2, EIO, 1, "", 2},
		{"EIO past the line end after P", "1 0 5\n", 0, 2, EIO, 0, lines({{5}}), 1},
		{"reads of one byte", "3 1 2 1 1 0 7", 1, 0, 0, 0, lines({{1, 1, 5}, {2, 2, 3}, {3, 3, 1}}), 14},
		{"reads of one byte, EIO in the lists", "3 1 2 1 1 0 7", 1, 6, EIO, 1, "", 6},
	};
	for (const Case &c : cases) {
		calls.read_max = c.max;
		calls.read_at = c.at;
		calls.read_err = c.err;
		std::string out;
		uint64_t counted = 0;
		int st = here(c.in, 1, 0, out, counted);
		EXPECT_EQ(st, c.status) << c.what;
		EXPECT_TRUE(same_bytes(out, c.out)) << c.what;
		EXPECT_EQ(calls.reads, c.reads) << c.what;
	}
}

// A reservation that fails, part way or before any block, as a file
// system out of room or a quota reached, leaves the file as it was: cut
// back at once to its length, with no block past its end.  A run that
// then fails leaves a prefix of the answer and nothing past it.
TEST_F(Parallel, AFailedReservationLeavesNothing)
{
	const std::string in = empty_lists(6, 20);
	std::string want;
	uint64_t counted = 0;
	ASSERT_EQ(here(in, 1, 4096, want, counted), 0);
	ASSERT_GT(want.size(), 16u << 10);
	struct Case {
		const char *what;
		int err;       // the errno of fallocate
		uint64_t part; // the bytes it reserves before it fails
		long at;       // the write that then fails with EIO, from 1, or 0
	};
	const Case cases[] = {
		{"ENOSPC part way, the run whole", ENOSPC, want.size() / 2, 0},
		{"ENOSPC part way, the first write failing", ENOSPC, want.size() / 2, 1},
		{"EDQUOT part way, the second write failing", EDQUOT, want.size() - 1, 2},
		{"ENOSPC before any block, the second write failing", ENOSPC, 0, 2},
	};
	for (const Case &c : cases) {
		calls.fallocate_err = c.err;
		calls.fallocate_part = c.part;
		calls.write_at = c.at;
		calls.write_err = EIO;
		std::string out;
		int st = here(in, 1, 4096, out, counted);
		EXPECT_EQ(st, c.at ? 255 : 0) << c.what;
		EXPECT_EQ(calls.reserve_asked, want.size()) << c.what;
		EXPECT_EQ(calls.truncated_to, 0) << c.what;
		EXPECT_TRUE(c.at ? out.size() < want.size() && want.compare(0, out.size(), out) == 0 : out == want) << c.what;
		struct stat f {};
		ASSERT_EQ(stat("velmo.out", &f), 0) << c.what;
		auto k = static_cast<uint64_t>(f.st_blksize);
		EXPECT_LE(static_cast<uint64_t>(f.st_blocks) * 512, (static_cast<uint64_t>(f.st_size) + k - 1) / k * k)
		    << c.what << ": " << f.st_blocks << " blocks of 512 bytes for " << f.st_size << " bytes";
	}
}

// Faults made at the system calls themselves, with three workers on an
// answer of about 150 KB in buffers of 2000 bytes, some 80 writes.  A
// short or interrupted write is retried and the answer comes out whole;
// any other failure, of a write or of the close, gives 255 and leaves a
// prefix of the answer, and none of the room reserved for the rest.
TEST_F(Parallel, FaultsAtTheSystemCalls)
{
	const std::string in = empty_lists(6, 20);
	std::string want;
	uint64_t counted = 0;
	ASSERT_EQ(here(in, 3, 2000, want, counted), 0);
	long n = calls.writes;
	ASSERT_GT(n, 20) << "the writes of velmo.out do not reach the test's write";
	struct Fault {
		const char *what;
		long at;      // the write that fails, from 1
		int err;      // its errno, or SHORT
		int close;    // the errno of the close, or 0
		bool whole;   // the run completes with the whole answer
	};
	const Fault cases[] = {
		{"ENOSPC on the first write", 1, ENOSPC, 0, false},
		{"ENOSPC on a middle write", n / 2, ENOSPC, 0, false},
		{"ENOSPC on the last write", n, ENOSPC, 0, false},
		{"a short write", n / 2, SHORT, 0, true},
		{"EINTR", n / 2, EINTR, 0, true},
		{"EIO at the close", 0, 0, EIO, false},
	};
	for (const Fault &c : cases) {
		calls.write_at = c.at;
		calls.write_err = c.err;
		calls.close_err = c.close;
		std::string out;
		int st = here(in, 3, 2000, out, counted);
		if (c.whole) {
			EXPECT_EQ(st, 0) << c.what;
			EXPECT_TRUE(same_bytes(out, want)) << c.what;
		} else {
			EXPECT_EQ(st, 255) << c.what;
			EXPECT_LE(out.size(), want.size()) << c.what;
			EXPECT_TRUE(want.compare(0, out.size(), out) == 0) << c.what << ": no prefix";
			if (c.at) {
				EXPECT_LT(out.size(), want.size()) << c.what;
			}
		}
		// The room reserved for the answer past the bytes written is
		// given back: the file is cut to its length, and, where the file
		// system could reserve the room, holds no block past its end.
		EXPECT_EQ(calls.reserve_asked, want.size()) << c.what;
		EXPECT_EQ(calls.truncated_to, reserved() > out.size() ? static_cast<int64_t>(out.size()) : -1) << c.what;
		struct stat f {};
		ASSERT_EQ(stat("velmo.out", &f), 0) << c.what;
		auto k = static_cast<uint64_t>(f.st_blksize);
		if (reserved()) {
			EXPECT_LE(static_cast<uint64_t>(f.st_blocks) * 512, (static_cast<uint64_t>(f.st_size) + k - 1) / k * k)
			    << c.what << ": " << f.st_blocks << " blocks of 512 bytes for " << f.st_size << " bytes";
		}
	}
}

} // namespace
