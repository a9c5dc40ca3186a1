// Comparing answers of up to many megabytes: a failure says how long each
// is and where they first part, with a few bytes around it, never the
// whole of either, which would flood the test's log.
#ifndef SAME_BYTES_H
#define SAME_BYTES_H

#include <gtest/gtest.h>

#include <optional>
#include <string>

inline std::string excerpt(const std::string &s, std::size_t at)
{
	std::size_t from = at < 16 ? 0 : at - 16;
	return testing::PrintToString(s.substr(from, 48));
}

inline testing::AssertionResult same_bytes(const std::optional<std::string> &got,
                                           const std::optional<std::string> &want)
{
	if (!got || !want) {
		if (!got && !want)
			return testing::AssertionSuccess();
		return testing::AssertionFailure() << (got ? "a file was written, " : "no file was written, ")
		                                   << (want ? "one was expected" : "none was expected");
	}
	if (*got == *want)
		return testing::AssertionSuccess();
	const std::string &x = *got, &y = *want;
	std::size_t at = 0, m = std::min(x.size(), y.size());
	while (at < m && x[at] == y[at])
		at++;
	return testing::AssertionFailure() << x.size() << " bytes against " << y.size() << " expected, parting at byte "
	                                   << at << ": " << excerpt(x, at) << " against " << excerpt(y, at);
}

#endif
