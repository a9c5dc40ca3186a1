// L, the benchmark's floor for putting an answer on disk: empties
// "velmo.out" in the current folder, reserves its blocks as the programs
// do, and writes the given number of bytes in 1 MiB writes.
// Usage: rezerva BYTES
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

static char buf[1 << 20];

int main(int argc, char **argv)
{
	if (argc != 2)
		return 2;
	long long n = std::atoll(argv[1]);
	int fd = open("velmo.out", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
	if (fd < 0)
		return 1;
	std::memset(buf, '1', sizeof buf);
	if (n > 0)
		(void)fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, n);
	while (n > 0) {
		size_t k = n < static_cast<long long>(sizeof buf) ? static_cast<size_t>(n) : sizeof buf;
		ssize_t w = write(fd, buf, k);
		if (w <= 0)
			return 1;
		n -= w;
	}
	return close(fd) != 0;
}
