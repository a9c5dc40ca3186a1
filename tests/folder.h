// A test that runs in a fresh folder of its own under TMPDIR (or /tmp):
// the current directory while it runs, removed with all it holds after
// it.
#ifndef FOLDER_H
#define FOLDER_H

#include "rulare.h"

#include <gtest/gtest.h>
#include <unistd.h>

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

class InFreshFolder : public ::testing::Test {
protected:
	std::filesystem::path old, dir;
	void SetUp() override
	{
		old = std::filesystem::current_path();
		dir = fresh_folder("velmo-here");
		ASSERT_FALSE(dir.empty());
		folder_now() = dir;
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
