/* The benchmark's floor for writing an answer: empties "velmo.out" in the
 * current folder, reserves its blocks as the programs do, and writes the
 * given number of bytes in 1 MiB writes.  Usage: rezerva BYTES */
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static char buf[1 << 20];

int main(int argc, char **argv)
{
	if (argc != 2)
		return 2;
	long long n = atoll(argv[1]);
	int fd = open("velmo.out", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
	if (fd < 0)
		return 1;
	memset(buf, '1', sizeof buf);
	if (n > 0)
		(void)fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, n);
	while (n > 0) {
		size_t k = n < (long long)sizeof buf ? (size_t)n : sizeof buf;
		ssize_t w = write(fd, buf, k);
		if (w <= 0)
			return 1;
		n -= w;
	}
	return close(fd) != 0;
}
