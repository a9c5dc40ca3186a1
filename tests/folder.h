// An in-process test: it runs in a fresh folder of its own under TMPDIR
// (or /tmp), the current directory while it runs, removed with all it
// holds after it, however it ends; within bounds on what it writes and
// on its time; and with no fault set at the system calls (apeluri.h).
#ifndef FOLDER_H
#define FOLDER_H

#include "apeluri.h"
#include "rulare.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>
#ifdef VELMO_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

// No answer of an in-process test is larger than 4.4 MB, so a run that
// writes past its answer fails at this bound, soon, instead of filling
// the disk: the file-size limit for a file, and the test's write(2),
// for what no such limit holds (/dev/null, /dev/full).
constexpr long long FILE_MAX = 8 << 20;

// A test that has not ended in this time has hung: none takes a tenth
// of it, under the sanitizers or qemu-user.
constexpr int WATCHDOG_SECONDS = 900;

// The folder of the test that runs now, empty between tests.
inline std::filesystem::path &folder_now()
{
	static std::filesystem::path d;
	return d;
}

// Removes it from a signal handler, where only system calls are safe:
// the in-process tests' folders hold the data files alone.
inline void folder_remove_in_signal()
{
	if (folder_now().empty())
		return;
	(void)unlink("velmo.in");
	(void)unlink("velmo.out");
	(void)rmdir(folder_now().c_str());
}

// A test that crashes its process, or whose process is stopped (by
// kill, ^C or a closed terminal), ends without its tear-down: its folder
// goes all the same, from the handler of the signal, or where the
// sanitizers watch the fatal ones, from the report of AddressSanitizer
// (not of UBSan, which calls no one back), and the signal then ends the
// process as it would have.
inline void folder_fatal(int s)
{
	folder_remove_in_signal();
	(void)std::raise(s);
}

inline int folder_on_crash()
{
#ifdef VELMO_SANITIZED
	__sanitizer_set_death_callback(folder_remove_in_signal);
	const int semnale[] = {SIGTERM, SIGINT, SIGHUP};
#else
	const int semnale[] = {SIGTERM, SIGINT, SIGHUP, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
#endif
	for (int s : semnale) {
		struct sigaction act {};
		act.sa_handler = folder_fatal;
		act.sa_flags = SA_RESETHAND | SA_NODEFER;
		(void)sigaction(s, &act, nullptr);
	}
	return 0;
}

// Fails the test that runs when it has not ended within WATCHDOG_SECONDS:
// a thread that then says so, removes the test's folder and ends the
// process with status 1, as a test that hangs cannot end itself.
class Watchdog {
	std::mutex m;
	std::condition_variable cv;
	bool over = false;
	std::thread t;

public:
	void start(const std::string &name)
	{
		over = false;
		t = std::thread([this, name] {
			std::unique_lock<std::mutex> g(m);
			if (cv.wait_for(g, std::chrono::seconds(WATCHDOG_SECONDS), [this] { return over; }))
				return;
			std::fprintf(stderr, "%s did not end within %d s\n", name.c_str(), WATCHDOG_SECONDS);
			folder_remove_in_signal();
			_exit(1);
		});
	}
	void stop()
	{
		{
			std::lock_guard<std::mutex> g(m);
			over = true;
		}
		cv.notify_one();
		if (t.joinable())
			t.join();
	}
};

class InFreshFolder : public ::testing::Test {
protected:
	std::filesystem::path old, dir;
	struct rlimit fsize {};
	Watchdog watchdog;
	void SetUp() override
	{
		const testing::TestInfo *i = testing::UnitTest::GetInstance()->current_test_info();
		watchdog.start(std::string(i->test_suite_name()) + "." + i->name());
		ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &fsize), 0);
		ASSERT_TRUE(limit_file_size(FILE_MAX));
		calls_clear();
		calls.write_max = FILE_MAX;
		old = std::filesystem::current_path();
		dir = fresh_folder("velmo-here");
		ASSERT_FALSE(dir.empty());
		folder_now() = dir;
		static const int on_crash = folder_on_crash();
		(void)on_crash;
		std::filesystem::current_path(dir);
	}
	void TearDown() override
	{
		std::error_code ec;
		std::filesystem::current_path(old, ec);
		std::filesystem::remove_all(dir, ec);
		folder_now().clear();
		calls_clear();
		EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &fsize), 0);
		watchdog.stop();
	}
};

#endif
