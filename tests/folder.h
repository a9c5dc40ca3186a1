// A test that runs in a fresh folder of its own under /tmp: the current
// directory while it runs, removed with all it holds after it.
#ifndef FOLDER_H
#define FOLDER_H

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

class InFreshFolder : public ::testing::Test {
protected:
	std::filesystem::path old, dir;
	void SetUp() override
	{
		old = std::filesystem::current_path();
		char t[] = "/tmp/velmo-here-XXXXXX";
		ASSERT_NE(mkdtemp(t), nullptr);
		dir = t;
		std::filesystem::current_path(dir);
	}
	void TearDown() override
	{
		std::error_code ec;
		std::filesystem::current_path(old, ec);
		std::filesystem::remove_all(dir, ec);
	}
};

#endif
