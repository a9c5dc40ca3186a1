// The thread machinery of the layer on its own: the turn's lock, what a
// run decides from its measure of itself, and the cores that a CPU quota
// leaves, read from a tree of cgroup files made here.
#include "folder.h"
#include "intern.h"
#include "lacat.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

extern "C" void hang(int)
{
	const char m[] = "the turn hung: it did not end within 60 s\n";
	(void)!write(2, m, sizeof m - 1);
	_exit(1);
}

// The turn as the layer takes it, with spins of 1 ns to 4 us, most of
// which end before the value comes, and then sleep: threads take turns
// from a counter, each waits for 2k, sets 2k + 1, notes its turn, and
// sets 2k + 2.  On one core, two and three, under a watchdog: a wake-up
// lost after a spin, or a spin that never ends, hangs it; a turn out of
// order shows in the notes.
TEST(Turn, EveryTurnComesInOrder)
{
	cpu_set_t was;
	ASSERT_EQ(sched_getaffinity(0, sizeof was, &was), 0);
	std::signal(SIGALRM, hang);
	std::mt19937 g(7);
	for (int cores : {1, 2, 3}) {
		if (cores > CPU_COUNT(&was))
			break;
		cpu_set_t s;
		CPU_ZERO(&s);
		for (int c = 0, n = 0; c < CPU_SETSIZE && n < cores; c++)
			if (CPU_ISSET(c, &was)) {
				CPU_SET(c, &s);
				n++;
			}
		ASSERT_EQ(sched_setaffinity(0, sizeof s, &s), 0);
		for (int r = 0; r < 200; r++) {
			constexpr long long TURNS = 300;
			int threads = 2 + r % 3, pas = 2 * threads - 3;
			lacat l;
			std::atomic<long long> urm{0};
			std::vector<long long> note(TURNS, -1);
			long long spin = r % 4 == 0 ? 0 : 1 + static_cast<long long>(g() % 4000);
			auto fir = [&] {
				for (long long k; (k = urm.fetch_add(1)) < TURNS;) {
					if (spin)
						lacat_asteptare_rotire(l, 2 * k, 2 * k - pas, std::chrono::nanoseconds(spin));
					else
						lacat_asteptare(l, 2 * k);
					lacat_punere(l, 2 * k + 1);
					note[static_cast<size_t>(k)] = l.v.load();
					lacat_punere(l, 2 * k + 2);
				}
			};
			alarm(60);
			std::vector<std::thread> t;
			for (int i = 1; i < threads; i++)
				t.emplace_back(fir);
			fir();
			for (auto &x : t)
				x.join();
			alarm(0);
			ASSERT_EQ(l.v.load(), 2 * TURNS);
			for (long long k = 0; k < TURNS; k++)
				ASSERT_EQ(note[static_cast<size_t>(k)], 2 * k + 1) << "turn " << k << ", " << threads << " threads";
		}
	}
	ASSERT_EQ(sched_setaffinity(0, sizeof was, &was), 0);
	std::signal(SIGALRM, SIG_DFL);
}

// What a run decides from a window of its blocks: its threads go on
// spinning while the file took no longer than the blocks made and written
// one after the other, and the threads kept their cores while they made
// them; else they sleep for their turns.
TEST(Choice, SpinsOnlyWhileTheyPay)
{
	struct Case {
		const char *what;
		fereastra f;
		bool spin;
	};
	const Case cases[] = {
		{"turns that pass at once, each thread on its core", {1100, 1060, 400, 392}, true},
		{"a file's time just that of one thread", {1460, 1060, 400, 400}, true},
		{"turns that wait for threads that lost their cores", {6000, 1100, 400, 390}, false},
		{"a file's time a nanosecond past one thread's", {1461, 1060, 400, 400}, false},
		{"a making that lost its core for a tenth of its time", {1100, 1060, 400, 359}, false},
		{"a making that lost it for less", {1100, 1060, 400, 360}, true},
		{"no clock of the thread's time: the file alone", {1100, 1060, 400, -1}, true},
		{"no clock of the thread's time, turns that wait", {6000, 1060, 400, -1}, false},
	};
	for (const Case &c : cases)
		EXPECT_EQ(rotire_dupa(c.f), c.spin) << c.what;
}

// How many threads the first window keeps: enough that each block is made
// while the others are written, with a quarter in hand, never more than
// the run has, and all of them where the window says nothing of writes.
TEST(Choice, ThreadsThatKeepTheFileBusy)
{
	struct Case {
		const char *what;
		int64_t scrieri, faceri;
		int are, keep;
	};
	const Case cases[] = {
		{"a making much shorter than a write", 1000, 300, 3, 2},
		{"a making, with its quarter, just one write long", 1000, 800, 3, 2},
		{"a making past that", 1000, 801, 3, 3},
		{"a making of two writes and more", 1000, 1700, 3, 3},
		{"two threads, a short making", 1000, 300, 2, 2},
		{"one thread stays one", 1000, 5000, 1, 1},
		{"a making of no time at all", 1000, 0, 3, 1},
		{"no write timed", 0, 300, 3, 3},
	};
	for (const Case &c : cases)
		EXPECT_EQ(fire_dupa(fereastra{c.scrieri + c.faceri, c.scrieri, c.faceri, -1}, c.are), c.keep) << c.what;
}

// The cores of a CPU quota, from a tree of cgroup folders made here: the
// unified tree's cpu.max, or the cpu controller's cpu.cfs_quota_us over
// cpu.cfs_period_us, rounded up and never below one, the least of a
// folder's and its parents' up to the mount; 0 where none is set.
class Quota : public InFreshFolder {
protected:
	static void put(const fs::path &f, const char *text)
	{
		fs::create_directories(f.parent_path());
		std::ofstream(f) << text;
	}
};

TEST_F(Quota, CoresFromTheCgroupFiles)
{
	struct Case {
		const char *what;
		std::vector<std::pair<const char *, const char *>> files; // under the mount
		const char *cale;
		int cores;
	};
	const Case cases[] = {
		{"no quota file", {}, "/a", 0},
		{"cpu.max of max", {{"a/cpu.max", "max 100000\n"}}, "/a", 0},
		{"cpu.max of two cores", {{"a/cpu.max", "200000 100000\n"}}, "/a", 2},
		{"cpu.max of two and a half, rounded up", {{"a/cpu.max", "250000 100000\n"}}, "/a", 3},
		{"cpu.max of half a core, never below one", {{"a/cpu.max", "50000 100000\n"}}, "/a", 1},
		{"a period of its own", {{"a/cpu.max", "150000 50000\n"}}, "/a", 3},
		{"a parent's quota holds below it", {{"a/cpu.max", "200000 100000\n"}, {"a/b/cpu.max", "max 100000\n"}}, "/a/b", 2},
		{"the least of a folder's and its parents'",
		 {{"cpu.max", "800000 100000\n"}, {"a/cpu.max", "100000 100000\n"}, {"a/b/cpu.max", "400000 100000\n"}}, "/a/b", 1},
		{"the mount's own folder", {{"cpu.max", "300000 100000\n"}}, "/", 3},
		{"a sibling's quota does not count", {{"c/cpu.max", "200000 100000\n"}}, "/a/b", 0},
		{"v1: no quota", {{"a/cpu.cfs_quota_us", "-1\n"}, {"a/cpu.cfs_period_us", "100000\n"}}, "/a", 0},
		{"v1: four cores", {{"a/cpu.cfs_quota_us", "400000\n"}, {"a/cpu.cfs_period_us", "100000\n"}}, "/a", 4},
		{"v1: a hundredth of a core", {{"a/cpu.cfs_quota_us", "1000\n"}, {"a/cpu.cfs_period_us", "100000\n"}}, "/a", 1},
		{"v1: a quota without its period", {{"a/cpu.cfs_quota_us", "400000\n"}}, "/a", 0},
		{"a file that holds no number", {{"a/cpu.max", "none\n"}}, "/a", 0},
	};
	int n = 0;
	for (const Case &c : cases) {
		fs::path m = fs::current_path() / ("m" + std::to_string(n++));
		fs::create_directories(m / "a" / "b");
		for (const auto &[f, text] : c.files)
			put(m / f, text);
		EXPECT_EQ(cota(m.c_str(), c.cale), c.cores) << c.what;
	}
}

} // namespace
