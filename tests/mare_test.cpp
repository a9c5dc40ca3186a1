// Answers past 2^31 and 2^32 bytes, written in full by each program as a
// user runs it: 15 children with empty lists at P = 30 (2,476,705,860
// bytes) and P = 31 (4,636,083,600 bytes).  A 32-bit host writes past
// 2^31 - 1 only with 64-bit file offsets.  Each answer is checked by its
// size and by its bytes around 2^31, 2^32 and its end against the answer
// reckoned apart (mare.h), and removed before the next: a run takes up to
// 4.7 GB of disk, in a folder made in the current directory (the build's,
// under ctest), as /tmp may be a small tmpfs.
#include "mare.h"
#include "rulare.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

struct Big {
	int p;
	uint64_t size;
};
const Big bigs[] = {{30, 2476705860u}, {31, 4636083600u}};

// The first byte where a and b differ, as text.
std::string first_difference(const std::string &a, const std::string &b)
{
	size_t i = 0;
	while (i < a.size() && i < b.size() && a[i] == b[i])
		i++;
	return "they differ from byte " + std::to_string(i) + " of the stretch: \"" + a.substr(i, 40) +
	       "\" where \"" + b.substr(i, 40) + "\"";
}

// bytes [a, b) of file f, or fewer where it ends.
std::string stretch(int f, uint64_t a, uint64_t b)
{
	std::string s(b - a, '\0');
	size_t got = 0;
	while (got < s.size()) {
		ssize_t k = pread(f, &s[got], s.size() - got, static_cast<off_t>(a + got));
		if (k <= 0)
			break;
		got += static_cast<size_t>(k);
	}
	s.resize(got);
	return s;
}

// Runs prog, through the launcher where the build names one, in the
// folder d that holds "velmo.in", under a file-size limit of its own just
// above the answer's size; the exit status, or -1.
int run_big(const char *prog, const fs::path &d, uint64_t limit)
{
	pid_t pid = start(prog, d.string(), (d / "console").string(), static_cast<long long>(limit));
	int ws = 0;
	if (pid < 0 || waitpid(pid, &ws, 0) != pid || !WIFEXITED(ws))
		return -1;
	return WEXITSTATUS(ws);
}

// Removes its folder however the test ends.
struct Folder {
	fs::path d;
	~Folder()
	{
		std::error_code ec;
		fs::remove_all(d, ec);
	}
};

void check(const char *name, const char *prog)
{
	for (const Big &z : bigs) {
		std::string at = std::string(name) + ", P = " + std::to_string(z.p);
		char t[] = "velmo-mare-XXXXXX";
		ASSERT_NE(mkdtemp(t), nullptr) << at;
		Folder folder{fs::absolute(t)};
		const fs::path &d = folder.d;
		struct statvfs v {};
		ASSERT_EQ(statvfs(d.c_str(), &v), 0) << at;
		uint64_t free = static_cast<uint64_t>(v.f_bavail) * v.f_frsize;
		ASSERT_GT(free, z.size + (64u << 20)) << at << ": too little free disk in " << d;
		std::ofstream(d / "velmo.in") << empty_lists(15, z.p);

		EXPECT_EQ(run_big(prog, d, z.size + (1u << 20)), 0) << at;
		EXPECT_EQ(fs::file_size(d / "console"), 0u) << at << ": the program wrote to the console";
		struct stat s {};
		ASSERT_EQ(stat((d / "velmo.out").c_str(), &s), 0) << at;
		EXPECT_EQ(static_cast<uint64_t>(s.st_size), z.size) << at;
		int f = open((d / "velmo.out").c_str(), O_RDONLY);
		ASSERT_GE(f, 0) << at;
		// 2 MiB across each edge, and the first and the last MiB.
		std::vector<std::pair<uint64_t, uint64_t>> stretches = {{0, 1u << 20}, {z.size - (1u << 20), z.size}};
		for (uint64_t e : {uint64_t(1) << 31, uint64_t(1) << 32})
			if (e < z.size)
				stretches.emplace_back(e - (1u << 20), e + (1u << 20));
		for (auto [a, b] : stretches) {
			std::string got = stretch(f, a, b), want = answer_bytes(15, z.p, a, b);
			EXPECT_TRUE(got == want) << at << ", bytes " << a << " to " << b << ": "
			                         << first_difference(got, want);
		}
		close(f);
	}
}

TEST(Big, DravikPastTwoAndFourGiB) { check("dravik", DRAVIK); }

TEST(Big, VelmoPastTwoAndFourGiB) { check("velmo", VELMO); }

} // namespace
