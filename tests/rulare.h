// Runs a built program the way a user does: in a fresh directory that holds
// the given "velmo.in", with no arguments and no terminal.  A program of
// another host is run through LAUNCHER, when the build names one.
#ifndef RULARE_H
#define RULARE_H

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct Outcome {
	int status = -1;            // exit status, or -1 when the program did not exit
	std::optional<std::string> out; // bytes of "velmo.out", none when it is no readable file
	std::string console;        // everything written to stdout and stderr
	long maxrss_kb = 0;         // the program's peak resident memory
};

// A fresh folder under TMPDIR, or /tmp where TMPDIR is unset or empty,
// whose name begins with name; empty when none can be made.
std::filesystem::path fresh_folder(const char *name);

// A fresh folder that is removed with all it holds when it goes out of
// scope, however the test ends.
struct Scratch {
	std::filesystem::path d;
	explicit Scratch(const char *name) : d(fresh_folder(name)) {}
	Scratch(const Scratch &) = delete;
	Scratch &operator=(const Scratch &) = delete;
	~Scratch()
	{
		std::error_code ec;
		if (!d.empty())
			std::filesystem::remove_all(d, ec);
	}
};

// The file-size limit of every run: a program that writes past the
// answer a test expects fails at it, having written little, instead of
// filling the disk.  No answer of the tests that take the default is
// above 27 MB; a test that knows its answer sets its limit from it.
constexpr long long FSIZE = 32LL << 20;
constexpr long long FSIZE_SPARE = 1LL << 20; // room past an answer a test knows
inline long long fsize_for(std::size_t answer) { return static_cast<long long>(answer) + FSIZE_SPARE; }

// setup, when given, is called with the working directory after "velmo.in"
// is written and before the program starts.  No "velmo.in" is made when
// input is none.  A nonzero address_space caps the program's address space
// at that many bytes, and a nonzero cores lets it run on that many of the
// cores this process may use.  No file the program writes may pass fsize
// bytes.  A nonzero seconds ends the program by SIGALRM when it has not
// ended in that time, so that it has no exit status.  Bit d of closed,
// for d from 0 to 2, starts the program with descriptor d closed, as a
// parent that closed it would.
Outcome run(const char *prog, const std::optional<std::string> &input,
        const std::function<void(const std::string &)> &setup = {}, long address_space = 0,
        int cores = 0, long long fsize = FSIZE, int seconds = 0, int closed = 0);

// Starts prog as run does, in folder dir: its input /dev/null, its
// output and errors to the file console (to /dev/null when empty), no
// file it writes past fsize bytes, through LAUNCHER where the build names
// one.  address_space, cores, seconds and closed as for run.  The
// process's id, or -1.
int start(const char *prog, const std::string &dir, const std::string &console, long long fsize,
        long address_space = 0, int cores = 0, int seconds = 0, int closed = 0);

// A run of a command-line tool: its exit status (-1 when it did not
// exit), what it wrote to standard output and to standard error, and the
// names of the files its folder holds afterwards.
struct Said {
	int status = -1;
	std::string out, err;
	std::vector<std::string> left;
};

// Runs prog with the arguments args, as run does, in a fresh folder that
// holds the files given (name, bytes): its standard input the folder's
// file named in_file, or /dev/null when in_file is empty; its standard
// output the file named out_path when one is given (such as /dev/full),
// kept otherwise.  It may take seconds at most.
Said run_args(const char *prog, const std::vector<std::string> &args,
        const std::vector<std::pair<std::string, std::string>> &files, const std::string &in_file = "",
        const std::string &out_path = "", int seconds = 60);

// Sets this process's file-size limit to n bytes, or to its hard limit
// when that is lower; false when it cannot.
bool limit_file_size(long long n);

// Sets the calling process to the first n of the cores it may use.
bool keep_cores(int n);

// The bytes of distribution lines: each amount and a blank, then CR LF.
std::string lines(std::initializer_list<std::initializer_list<int>> ls);

// N children with empty lists, then P.
std::string empty_lists(int n, int p);

// N children, each naming all the others, then P.
std::string all_friends(int n, int p);

#endif
