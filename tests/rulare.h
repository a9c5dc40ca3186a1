// Runs a built program the way a user does: in a fresh directory that holds
// the given "velmo.in", with no arguments and no terminal.
#ifndef RULARE_H
#define RULARE_H

#include <functional>
#include <optional>
#include <string>

struct Run {
	int status = -1;            // exit status, or -1 when the program did not exit
	std::optional<std::string> out; // bytes of "velmo.out", none when it is no readable file
	std::string console;        // everything written to stdout and stderr
};

// setup, when given, is called with the working directory after "velmo.in"
// is written and before the program starts.  No "velmo.in" is made when
// input is none.
Run run(const char *prog, const std::optional<std::string> &input,
        const std::function<void(const std::string &)> &setup = {});

// The bytes of one distribution line: each amount and a blank, then CR LF.
std::string line(std::initializer_list<int> amounts);

#endif
