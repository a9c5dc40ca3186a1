// Runs a built program the way a user does: in a fresh directory that holds
// the given "velmo.in", with no arguments and no terminal.  A program of
// another host is run through LAUNCHER, when the build names one.
#ifndef RULARE_H
#define RULARE_H

#include <functional>
#include <optional>
#include <string>

struct Outcome {
	int status = -1;            // exit status, or -1 when the program did not exit
	std::optional<std::string> out; // bytes of "velmo.out", none when it is no readable file
	std::string console;        // everything written to stdout and stderr
	long maxrss_kb = 0;         // the program's peak resident memory
};

// setup, when given, is called with the working directory after "velmo.in"
// is written and before the program starts.  No "velmo.in" is made when
// input is none.  A nonzero address_space caps the program's address space
// at that many bytes, and a nonzero cores lets it run on that many of the
// cores this process may use.
Outcome run(const char *prog, const std::optional<std::string> &input,
        const std::function<void(const std::string &)> &setup = {}, long address_space = 0,
        int cores = 0);

// Sets the calling process to the first n of the cores it may use.
bool keep_cores(int n);

// The bytes of distribution lines: each amount and a blank, then CR LF.
std::string lines(std::initializer_list<std::initializer_list<int>> ls);

// N children with empty lists, then P.
std::string empty_lists(int n, int p);

// N children, each naming all the others, then P.
std::string all_friends(int n, int p);

#endif
