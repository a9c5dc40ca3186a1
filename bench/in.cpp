// Runs a command in a folder of its own, so that the benchmark can give
// every command its own "velmo.out" without a shell in the timings.
// Usage: in DIR PROGRAM [ARGS...]
#include <unistd.h>

int main(int argc, char **argv)
{
	if (argc < 3 || chdir(argv[1]) != 0)
		return 126;
	execv(argv[2], argv + 2);
	return 127;
}
