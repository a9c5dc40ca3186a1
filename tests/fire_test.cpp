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
			int threads = 2 + r % 3;
			lacat l;
			std::atomic<long long> urm{0};
			std::vector<long long> note(TURNS, -1);
			long long spin = r % 4 == 0 ? 0 : 1 + static_cast<long long>(g() % 4000);
			auto fir = [&] {
				for (long long k; (k = urm.fetch_add(1)) < TURNS;) {
					lacat_asteptare(l, 2 * k, std::chrono::nanoseconds(spin));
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

// What a run decides from the time its first thread took to start: its
// threads spin where that thread found a core at once, and not where it
// waited for one, as a neighbour kept the cores busy.
TEST(Choice, SpinsWhereTheFirstThreadFoundACore)
{
	using std::chrono::microseconds;
	struct Case {
		const char *what;
		microseconds pornire;
		bool spin;
	};
	const Case cases[] = {
		{"a core free at once", microseconds(170), true},
		{"the slowest start with the cores free", microseconds(290), true},
		{"just short of the bound", microseconds(499), true},
		{"at the bound", microseconds(500), false},
		{"the quickest start beside a busy neighbour", microseconds(660), false},
		{"every core busy", microseconds(3000), false},
	};
	for (const Case &c : cases)
		EXPECT_EQ(rotire_dupa(c.pornire), c.spin) << c.what;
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

// A path that just fits the reader's 4096 bytes, 0 included, is read up
// to the mount; one a byte longer is refused, rather than cut.
TEST_F(Quota, APathTooLongIsRefused)
{
	fs::path m = fs::current_path() / "m";
	put(m / "cpu.max", "300000 100000\n");
	for (std::size_t extra : {0, 1, 2, 200}) {
		std::string cale;
		while (m.native().size() + cale.size() + 2 <= 4095 + extra)
			cale += "/x";
		cale.resize(4095 + extra - m.native().size(), 'y');
		ASSERT_EQ(m.native().size() + cale.size(), 4095 + extra);
		EXPECT_EQ(cota(m.c_str(), cale.c_str()), extra ? 0 : 3) << m.native().size() + cale.size() << " bytes";
	}
}

// The quota of this process's cgroup, from its lines in /proc/self/cgroup
// and /proc/self/mountinfo, made here for a tree of files made here: the
// unified tree's, else the cpu controller's, under the first mount of the
// tree whose root holds the cgroup.  A cgroup's path is all the rest of
// its line, and mountinfo writes a blank, a tab, a line end and a
// backslash of a path in octal.
TEST_F(Quota, CoresOfTheProcessCgroup)
{
	fs::path m = fs::current_path() / "m \t\n\\x";
	const std::string e = (fs::current_path() / "m\\040\\011\\012\\134x").native();
	put(m / "v2" / "a b" / "cpu.max", "200000 100000\n");
	put(m / "v1" / "c" / "d e" / "cpu.cfs_quota_us", "400000\n");
	put(m / "v1" / "c" / "d e" / "cpu.cfs_period_us", "100000\n");
	const std::string v2 = "30 1 0:26 / " + e + "/v2 rw,nosuid shared:4 - cgroup2 cgroup2 rw\n",
	                  v1 = "31 1 0:27 /c " + e + "/v1/c rw - cgroup cgroup rw,cpu,cpuacct\n",
	                  v1mem = "32 1 0:28 / " + e + "/v1 rw - cgroup cgroup rw,memory\n";
	struct Case {
		const char *what;
		std::string cgroup, mountinfo;
		int cores;
	};
	const Case cases[] = {
		{"the unified tree, a blank in the cgroup's path", "0::/a b\n", v2, 2},
		{"the cpu controller's, the mount's root a part of the tree", "4:cpu,cpuacct:/c/d e\n", v1, 4},
		{"the unified tree first", "0::/a b\n4:cpu,cpuacct:/c/d e\n", v2 + v1, 2},
		{"the cpu controller where the unified tree sets none", "0::/\n4:cpu,cpuacct:/c/d e\n", v2 + v1, 4},
		{"the cpu controller's, not another's", "5:memory:/c/d e\n", v1mem + v1, 0},
		{"a mount whose root does not hold the cgroup", "4:cpu,cpuacct:/f/d e\n", v1, 0},
		{"a cgroup's path cut at its blank", "0::/a\n", v2, 0},
		{"no line of the tree", "1:name=systemd:/a b\n", v2, 0},
		{"no mount of the tree", "0::/a b\n", v1, 0},
	};
	for (const Case &c : cases) {
		std::string g = c.cgroup, mi = c.mountinfo;
		EXPECT_EQ(cota_din(g.data(), mi.data()), c.cores) << c.what;
	}
}

} // namespace
