#include "rulare.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

static std::optional<std::string> slurp(const fs::path &f)
{
	std::error_code ec;
	if (!fs::is_regular_file(f, ec))
		return std::nullopt;
	std::ifstream in(f, std::ios::binary);
	std::ostringstream s;
	// An empty file inserts nothing and sets failbit on s, but str() still gives an empty string,
	// so an empty file stays distinct from none.
	s << in.rdbuf();
	return s.str();
}

fs::path fresh_folder(const char *name)
{
	const char *t = std::getenv("TMPDIR");
	// mkdtemp overwrites the six X's in place, so s must be writable and afterwards holds the real
	// path.
	std::string s = (t && *t ? std::string(t) : std::string("/tmp")) + "/" + name + "-XXXXXX";
	if (!mkdtemp(s.data()))
		return {};
	return s;
}

bool keep_cores(int n)
{
	cpu_set_t all, some;
	if (sched_getaffinity(0, sizeof all, &all) != 0)
		return false;
	CPU_ZERO(&some);
	// With cores 2, 3 and 6 allowed, n = 2 keeps 2 and 3; when fewer than n are allowed, all of
	// them stay.
	for (int c = 0; c < CPU_SETSIZE && n > 0; c++)
		if (CPU_ISSET(c, &all)) {
			CPU_SET(c, &some);
			n--;
		}
	return sched_setaffinity(0, sizeof some, &some) == 0;
}

bool limit_file_size(long long n)
{
	struct rlimit l {};
	if (getrlimit(RLIMIT_FSIZE, &l) != 0)
		return false;
	l.rlim_cur = l.rlim_max != RLIM_INFINITY && l.rlim_max < static_cast<rlim_t>(n) ? l.rlim_max : static_cast<rlim_t>(n);
	return setrlimit(RLIMIT_FSIZE, &l) == 0;
}

int start(const char *prog, const std::string &dir, const std::string &console, long long fsize,
        long address_space, int cores, int seconds, int closed)
{
	pid_t pid = fork();
	if (pid != 0)
		return pid;
	int o = console.empty() ? open("/dev/null", O_WRONLY) : open(console.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
	int z = open("/dev/null", O_RDONLY);
	struct rlimit as = {static_cast<rlim_t>(address_space), static_cast<rlim_t>(address_space)};
	if (o < 0 || z < 0 || dup2(z, 0) < 0 || dup2(o, 1) < 0 || dup2(o, 2) < 0 || chdir(dir.c_str()) != 0 ||
	    (address_space && setrlimit(RLIMIT_AS, &as) != 0) || (cores && !keep_cores(cores)) ||
	    !limit_file_size(fsize))
		_exit(126);
	// Only the standard descriptors pass to the program.
	if ((o > 2 && close(o) != 0) || (z > 2 && close(z) != 0))
		_exit(126);
	for (int d = 0; d <= 2; d++)
		if ((closed >> d & 1) && close(d) != 0)
			_exit(126);
	if (seconds)
		(void)alarm(static_cast<unsigned>(seconds)); // kept across exec
	// The launcher runs the programs under test, never the plain
	// searches, which a build that names one makes for the host.
	if (*LAUNCHER && std::strcmp(prog, DRAVIK_REF) != 0 && std::strcmp(prog, VELMO_REF) != 0)
		execl(LAUNCHER, LAUNCHER, prog, static_cast<char *>(nullptr));
	else
		execl(prog, prog, static_cast<char *>(nullptr));
	_exit(127);
}

// The folder a run works in, w in the fresh folder top, which keeps
// what the run writes to its console beside it.
static fs::path working_folder(const fs::path &top)
{
	if (top.empty())
		throw std::runtime_error("mkdtemp");
	fs::create_directory(top / "w");
	return top / "w";
}

Outcome run(const char *prog, const std::optional<std::string> &input,
        const std::function<void(const std::string &)> &setup, long address_space, int cores,
        long long fsize, int seconds, int closed)
{
	Scratch folder("velmo-test");
	fs::path top = folder.d, work = working_folder(top);
	if (input) {
		std::ofstream f(work / "velmo.in", std::ios::binary);
		f << *input;
	}
	if (setup)
		setup(work.string());

	std::string console = (top / "console").string();
	pid_t pid = start(prog, work.string(), console, fsize, address_space, cores, seconds, closed);
	Outcome r;
	int ws = 0;
	struct rusage ru {};
	if (pid > 0 && wait4(pid, &ws, 0, &ru) == pid && WIFEXITED(ws))
		r.status = WEXITSTATUS(ws);
	r.maxrss_kb = ru.ru_maxrss;
	r.out = slurp(work / "velmo.out");
	r.console = slurp(console).value_or("");
	return r;
}

Said run_args(const char *prog, const std::vector<std::string> &args,
        const std::vector<std::pair<std::string, std::string>> &files, const std::string &in_file,
        const std::string &out_path, int seconds)
{
	Scratch folder("velmo-test");
	fs::path top = folder.d, work = working_folder(top);
	for (const auto &f : files)
		std::ofstream(work / f.first, std::ios::binary) << f.second;
	std::string out = out_path.empty() ? (top / "out").string() : out_path, err = (top / "err").string();
	std::vector<const char *> argv;
	if (*LAUNCHER)
		argv.push_back(LAUNCHER);
	argv.push_back(prog);
	for (const auto &a : args)
		argv.push_back(a.c_str());
	argv.push_back(nullptr);
	std::string in = in_file.empty() ? std::string("/dev/null") : (work / in_file).string();
	pid_t pid = fork();
	if (pid == 0) {
		int i = open(in.c_str(), O_RDONLY);
		int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
		int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
		if (i < 0 || o < 0 || e < 0 || dup2(i, 0) < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0 ||
		    chdir(work.c_str()) != 0 || !limit_file_size(FSIZE))
			_exit(126);
		(void)alarm(static_cast<unsigned>(seconds));
		execv(argv[0], const_cast<char *const *>(argv.data()));
		_exit(127);
	}
	Said r;
	int ws = 0;
	if (pid > 0 && waitpid(pid, &ws, 0) == pid && WIFEXITED(ws))
		r.status = WEXITSTATUS(ws);
	if (out_path.empty())
		r.out = slurp(out).value_or("");
	r.err = slurp(err).value_or("");
	for (const auto &f : fs::directory_iterator(work))
		r.left.push_back(f.path().filename().string());
	std::sort(r.left.begin(), r.left.end());
	return r;
}

std::string lines(std::initializer_list<std::initializer_list<int>> ls)
{
	std::string s;
	for (auto l : ls) {
		for (int v : l)
			s += std::to_string(v) + " ";
		s += "\r\n";
	}
	return s;
}

std::string empty_lists(int n, int p)
{
	std::string s = std::to_string(n) + "\n";
	for (int i = 1; i <= n; i++)
		s += "0\n";
	return s + std::to_string(p) + "\n";
}

// For n = 3 and p = 6 the lines are 3, "2 2 3", "2 1 3", "2 1 2" and 6, each list led by its
// length.
std::string all_friends(int n, int p)
{
	std::string s = std::to_string(n) + "\n";
	for (int i = 1; i <= n; i++) {
		s += std::to_string(n - 1);
		for (int f = 1; f <= n; f++)
			if (f != i)
				s += " " + std::to_string(f);
		s += "\n";
	}
	return s + std::to_string(p) + "\n";
}
