// The cores this process may use: those of its affinity mask, and no more
// than its CPU quota gives, where it has one.  A mask is set by taskset,
// start /affinity, a job object or a container's cpuset; a quota by a
// container's CPU limit (a cgroup's cpu.max, or cpu.cfs_quota_us over
// cpu.cfs_period_us) or a job object's rate.  Read once a run, as it is
// prepared.
#include "intern.h"

#include <thread>

#ifdef __linux__
#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#endif
#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

// Cores from a quota of q microseconds in each period of p: rounded up,
// never below one; 0 for no quota.
static int din_cota(long long q, long long p)
{
	if (q <= 0 || p <= 0)
		return 0;
	long long k = q / p + (q % p != 0);
	return k > 1 << 20 ? 1 << 20 : static_cast<int>(k);
}

#ifdef __linux__
// File f, 0-terminated, in s of m bytes, cut there; its length, or -1
// when it cannot be read.
static int citire_fisier(const char *f, char *s, int m)
{
	int fd = open(f, O_RDONLY | O_CLOEXEC), n = 0;
	if (fd < 0)
		return -1;
	for (ssize_t k; n < m - 1 && (k = read(fd, s + n, static_cast<std::size_t>(m - 1 - n))) > 0;)
		n += static_cast<int>(k);
	(void)close(fd);
	s[n] = 0;
	return n;
}

// The quota of one cgroup folder d, as cores; 0 where it sets none.
// cpu.max holds "max", or the quota and the period; the cpu controller
// has them in files of their own, and -1 for no quota.
static int cota_dosar(const char *d)
{
	const char *n[] = {"cpu.max", "cpu.cfs_quota_us", "cpu.cfs_period_us"};
	char f[4096], s[3][64] = {}, *e;
	for (int i = 0; i < 3; i++) {
		int k = std::snprintf(f, sizeof f, "%s/%s", d, n[i]);
		if (k > 0 && k < static_cast<int>(sizeof f))
			(void)citire_fisier(f, s[i], sizeof s[i]);
	}
	long long q = std::strtoll(s[0], &e, 10);
	return s[0][0] ? din_cota(q, std::strtoll(e, nullptr, 10)) : din_cota(std::strtoll(s[1], nullptr, 10), std::strtoll(s[2], nullptr, 10));
}

// A limit on a folder holds for every folder below it: the least of the
// folder's and its parents' up to the mount wins.  A path too long for d
// is refused.
int cota(const char *montare, const char *cale)
{
	char d[4096];
	int n = std::snprintf(d, sizeof d, "%s%s", montare, cale), m = static_cast<int>(std::strlen(montare)), k = 0;
	if (n <= 0 || n >= static_cast<int>(sizeof d))
		return 0;
	for (int i = n; i >= m; i--)
		if (i == n || i == m || d[i] == '/') {
			d[i] = 0;
			int c = cota_dosar(d);
			k = c && (!k || c < k) ? c : k;
		}
	return k;
}

// s with its escapes of a byte in three octal digits decoded, in place:
// mountinfo writes a blank, a tab, a line end and a backslash in a path
// as \040, \011, \012 and \134.
static char *dezescapat(char *s)
{
	char *t = s;
	for (char *p = s; *p; t++)
		if (p[0] == '\\' && p[1] >= '0' && p[1] <= '3' && p[2] >= '0' && p[2] <= '7' && p[3] >= '0' && p[3] <= '7') {
			*t = static_cast<char>((p[1] - '0') * 64 + (p[2] - '0') * 8 + (p[3] - '0'));
			p += 4;
		} else {
			*t = *p++;
		}
	*t = 0;
	return s;
}

// Whether the comma list l names c.
static bool numeste(const char *l, const char *c)
{
	std::size_t n = std::strlen(c);
	for (const char *p = l; (p = std::strstr(p, c)); p += n)
		if ((p == l || p[-1] == ',') && (p[n] == ',' || p[n] == 0))
			return true;
	return false;
}

int cota_din(char *g, char *mi)
{
	// The cgroup of the unified tree (v = 0), "0::/path", and of the cpu
	// controller's (v = 1), "n:cpu,...:/path": the path is all the rest.
	// Other controllers' go to cale[2], unread.
	char *cale[3] = {}, *l;
	while ((l = strsep(&g, "\n"))) {
		char *a = std::strchr(l, ':'), *b = a ? std::strchr(a + 1, ':') : nullptr;
		if (b) {
			*b = 0;
			cale[a - l == 1 && l[0] == '0' && a + 1 == b ? 0 : numeste(a + 1, "cpu") ? 1 : 2] = b + 1;
		}
	}
	// The first mount of each tree that holds the cgroup: fields 4 and 5
	// are its root, a part of the tree perhaps, and its folder; after a
	// field "-" come the type, the source and the options of the tree.
	// No field holds a blank: mountinfo escapes it.
	int q[2] = {-1, -1};
	while ((l = strsep(&mi, "\n"))) {
		static char rad[4096], dir[4096], tip[16], opt[256];
		const char *t = std::strstr(l, " - ");
		if (!t || std::sscanf(l, "%*s %*s %*s %4095s %4095s", rad, dir) != 2 || std::sscanf(t, " - %15s %*s %255s", tip, opt) != 2)
			continue;
		int v = !std::strcmp(tip, "cgroup2") ? 0 : !std::strcmp(tip, "cgroup") && numeste(opt, "cpu") ? 1 : -1;
		if (v < 0 || !cale[v] || q[v] >= 0)
			continue;
		std::size_t k = std::strcmp(dezescapat(rad), "/") == 0 ? 0 : std::strlen(rad);
		if (std::strncmp(cale[v], rad, k) == 0 && (cale[v][k] == '/' || cale[v][k] == 0))
			q[v] = cota(dezescapat(dir), cale[v] + k);
	}
	return q[0] > 0 ? q[0] : q[1] > 0 ? q[1] : 0;
}
#endif

// The cores of the affinity mask, or of the host where it tells none, no
// more than the quota gives, where there is one.  On Windows the mask is
// of the process's processor group, 64 cores at most, and a job's rate
// is of every core of the host, in 10000ths.
int nuclee()
{
	unsigned h = std::thread::hardware_concurrency();
	int k = h ? static_cast<int>(h) : 1, q = 0;
#ifdef __linux__
	static char g[8192], mi[65536];
	cpu_set_t s;
	if (sched_getaffinity(0, sizeof s, &s) == 0 && CPU_COUNT(&s) > 0)
		k = CPU_COUNT(&s);
	if (citire_fisier("/proc/self/cgroup", g, sizeof g) > 0 && citire_fisier("/proc/self/mountinfo", mi, sizeof mi) > 0)
		q = cota_din(g, mi);
#elif defined(_WIN32)
	DWORD_PTR proces = 0, sistem = 0;
	if (GetProcessAffinityMask(GetCurrentProcess(), &proces, &sistem) && proces)
		for (k = 0; proces; proces &= proces - 1)
			k++;
	JOBOBJECT_CPU_RATE_CONTROL_INFORMATION r{};
	const DWORD tare = JOB_OBJECT_CPU_RATE_CONTROL_ENABLE | JOB_OBJECT_CPU_RATE_CONTROL_HARD_CAP;
	if (QueryInformationJobObject(nullptr, JobObjectCpuRateControlInformation, &r, sizeof r, nullptr) && (r.ControlFlags & tare) == tare)
		q = din_cota(static_cast<long long>(r.CpuRate) * GetActiveProcessorCount(ALL_PROCESSOR_GROUPS), 10000);
#endif
	// On a host with neither call, q stays 0.
	// cppcheck-suppress knownConditionTrueFalse
	return q && q < k ? q : k;
}
