// Runs a command once in a folder of its own and prints how long it took,
// in nanoseconds, its peak resident memory in KiB and its exit status, so
// that the benchmark times every command alike and without a shell.
// Usage: in DIR PROGRAM [ARGS...]
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>

static long long ns()
{
	struct timespec t;
	clock_gettime(CLOCK_MONOTONIC, &t);
	return t.tv_sec * 1000000000LL + t.tv_nsec;
}

int main(int argc, char **argv)
{
	if (argc < 3)
		return 126;
	long long t0 = ns();
	pid_t p = fork();
	if (p == 0) {
		if (chdir(argv[1]) == 0)
			execv(argv[2], argv + 2);
		_exit(127);
	}
	int st = 0;
	struct rusage ru {};
	if (p < 0 || wait4(p, &st, 0, &ru) != p)
		return 126;
	long long t1 = ns();
	std::printf("%lld %ld %d\n", t1 - t0, ru.ru_maxrss, WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st));
	return 0;
}
