// The cores this process may use: those of its affinity mask, and no more
// than its CPU quota gives, where it has one.  A mask is set by taskset,
// start /affinity, a job object or a container's cpuset; a quota by a
// container's CPU limit (a cgroup's cpu.max, or cpu.cfs_quota_us over
// cpu.cfs_period_us) or a job object's rate.  Read once a run, before its
// threads start.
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
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

// Cores from a quota of q microseconds in each period of p: rounded up,
// never below one; 0 for no quota.
static int din_cota(long long q, long long p)
{
	if (q <= 0 || p <= 0)
		return 0;
	long long k = q / p + (q % p != 0);
	return k < 1 ? 1 : k > 1 << 20 ? 1 << 20 : static_cast<int>(k);
}

#ifdef __linux__
// The first n bytes of file f, 0-terminated, in s of m bytes; their
// count, or -1 when f cannot be read.
static int citire_fisier(const char *f, char *s, int m)
{
	int fd = open(f, O_RDONLY | O_CLOEXEC);
	if (fd < 0)
		return -1;
	int n = 0;
	while (n < m - 1) {
		ssize_t k = read(fd, s + n, static_cast<std::size_t>(m - 1 - n));
		if (k <= 0)
			break;
		n += static_cast<int>(k);
	}
	(void)close(fd);
	s[n] = 0;
	return n;
}

// The file n of folder d, in f of 4096 bytes; whether its path fits.
static bool in_dosar(char (&f)[4096], const char *d, const char *n)
{
	int k = std::snprintf(f, sizeof f, "%s/%s", d, n);
	return k > 0 && k < static_cast<int>(sizeof f);
}

// The quota of one cgroup folder d, as cores; 0 where it sets none.
static int cota_dosar(const char *d)
{
	char f[4096], s[64];
	if (!in_dosar(f, d, "cpu.max"))
		return 0;
	if (citire_fisier(f, s, sizeof s) > 0) {
		// "max 100000", or the quota and the period
		if (std::strncmp(s, "max", 3) == 0)
			return 0;
		char *e;
		long long q = std::strtoll(s, &e, 10);
		return din_cota(q, std::strtoll(e, nullptr, 10));
	}
	long long q = 0, p = 0;
	if (in_dosar(f, d, "cpu.cfs_quota_us") && citire_fisier(f, s, sizeof s) > 0)
		q = std::strtoll(s, nullptr, 10); // -1 for none
	if (in_dosar(f, d, "cpu.cfs_period_us") && citire_fisier(f, s, sizeof s) > 0)
		p = std::strtoll(s, nullptr, 10);
	return din_cota(q, p);
}

int cota(const char *montare, const char *cale)
{
	char d[4096];
	int n = std::snprintf(d, sizeof d, "%s%s", montare, cale);
	if (n <= 0 || n >= static_cast<int>(sizeof d))
		return 0;
	int m = static_cast<int>(std::strlen(montare)), k = 0;
	// A limit on a folder holds for every folder below it: the least of
	// the folder's and its parents' up to the mount wins.
	for (;;) {
		while (n > m && d[n - 1] == '/')
			n--;
		d[n] = 0;
		int c = cota_dosar(d);
		if (c && (!k || c < k))
			k = c;
		if (n <= m)
			return k;
		while (n > m && d[n - 1] != '/')
			n--;
	}
}

// The word of s after w blanks, copied into t of m bytes; whether it was
// whole and not empty.
static bool cuvant(const char *s, int w, char *t, int m)
{
	for (; w > 0 && *s; s++)
		if (*s == ' ')
			w--;
	int n = 0;
	for (; *s && *s != ' ' && n < m - 1; s++)
		t[n++] = *s;
	t[n] = 0;
	return n > 0 && (*s == ' ' || !*s);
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

// Calls f on each line of s, its line end replaced by 0 meanwhile, until
// f returns nonzero; that value, or 0.
template <class F> static int pe_linii(char *s, F f)
{
	for (char *l = s; *l;) {
		char *nl = std::strchr(l, '\n');
		if (nl)
			*nl = 0;
		int r = f(l);
		if (nl)
			*nl = '\n';
		if (r || !nl)
			return r;
		l = nl + 1;
	}
	return 0;
}

// The quota of this process: its cgroup's path, from its line in
// /proc/self/cgroup ("0::/path" in the unified tree, "n:cpu,...:/path"
// in the cpu controller's), under the mount of that tree that
// /proc/self/mountinfo gives, whose root may be a part of the tree only.
// The unified tree first; where it sets no quota, the cpu controller's.
static int cota_proces()
{
	static char g[8192], mi[65536];
	if (citire_fisier("/proc/self/cgroup", g, sizeof g) <= 0 || citire_fisier("/proc/self/mountinfo", mi, sizeof mi) <= 0)
		return 0;
	for (int v1 = 0; v1 < 2; v1++) {
		char cale[4096] = "";
		(void)pe_linii(g, [&](char *l) {
			char *a = std::strchr(l, ':'), *b = a ? std::strchr(a + 1, ':') : nullptr;
			if (!b)
				return 0;
			*b = 0;
			bool e = v1 ? numeste(a + 1, "cpu") : a - l == 1 && l[0] == '0' && a + 1 == b;
			*b = ':';
			return e && cuvant(b + 1, 0, cale, sizeof cale) ? 1 : 0;
		});
		if (!cale[0])
			continue;
		// Fields 4 and 5 of a mount are its root and its folder; after
		// " - " come the type and the options of the tree.
		int k = pe_linii(mi, [&](char *l) {
			char *sep = std::strstr(l, " - ");
			char tip[32], opt[512], rad[4096], dir[4096];
			if (!sep || !cuvant(sep + 3, 0, tip, sizeof tip) || !cuvant(sep + 3, 2, opt, sizeof opt) ||
			    !cuvant(l, 3, rad, sizeof rad) || !cuvant(l, 4, dir, sizeof dir))
				return 0;
			if (v1 ? std::strcmp(tip, "cgroup") != 0 || !numeste(opt, "cpu") : std::strcmp(tip, "cgroup2") != 0)
				return 0;
			std::size_t r = std::strcmp(rad, "/") == 0 ? 0 : std::strlen(rad);
			if (std::strncmp(cale, rad, r) != 0 || (cale[r] != '/' && cale[r] != 0))
				return 0;
			int c = cota(dir, cale + r);
			return c ? c : -1;
		});
		if (k > 0)
			return k;
	}
	return 0;
}
#endif

// The cores of the host, where no mask says fewer.
static int toate()
{
	unsigned h = std::thread::hardware_concurrency();
	return h ? static_cast<int>(h) : 1;
}

// The cores of the affinity mask, or of the host where it tells none.
// On Windows the mask is of the process's processor group, 64 cores at
// most.
static int masca()
{
#ifdef __linux__
	cpu_set_t s;
	if (sched_getaffinity(0, sizeof s, &s) == 0 && CPU_COUNT(&s) > 0)
		return CPU_COUNT(&s);
#elif defined(_WIN32)
	DWORD_PTR proces = 0, sistem = 0;
	int k = 0;
	if (GetProcessAffinityMask(GetCurrentProcess(), &proces, &sistem))
		for (; proces; proces &= proces - 1)
			k++;
	if (k > 0)
		return k;
#endif
	return toate();
}

// The k cores of the mask, no more than the quota gives, where there is
// one.  A job's rate on Windows is of every core of the host, in
// 10000ths.
static int sub_cota(int k)
{
#ifdef __linux__
	int q = cota_proces();
	return q && q < k ? q : k;
#elif defined(_WIN32)
	JOBOBJECT_CPU_RATE_CONTROL_INFORMATION r{};
	if (!QueryInformationJobObject(nullptr, JobObjectCpuRateControlInformation, &r, sizeof r, nullptr) ||
	    !(r.ControlFlags & JOB_OBJECT_CPU_RATE_CONTROL_ENABLE) || !(r.ControlFlags & JOB_OBJECT_CPU_RATE_CONTROL_HARD_CAP))
		return k;
	int q = din_cota(static_cast<long long>(r.CpuRate) * GetActiveProcessorCount(ALL_PROCESSOR_GROUPS), 10000);
	return q && q < k ? q : k;
#else
	return k;
#endif
}

int nuclee() { return sub_cota(masca()); }
