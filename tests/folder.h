// A test that runs in a fresh folder of its own under TMPDIR (or /tmp):
// the current directory while it runs, removed with all it holds after
// it, however it ends.
#ifndef FOLDER_H
#define FOLDER_H

#include "rulare.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>
#ifdef VELMO_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

#include <csignal>
#include <filesystem>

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

// A test that crashes its process ends without its tear-down: its folder
// goes all the same, from the handler of the fatal signal, or where the
// sanitizers watch those, from the report of AddressSanitizer (not of
// UBSan, which calls no one back), and the crash then ends the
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
#else
	for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
		struct sigaction act {};
		act.sa_handler = folder_fatal;
		act.sa_flags = SA_RESETHAND | SA_NODEFER;
		(void)sigaction(s, &act, nullptr);
	}
#endif
	return 0;
}

class InFreshFolder : public ::testing::Test {
protected:
	std::filesystem::path old, dir;
	void SetUp() override
	{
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
	}
};

#endif
