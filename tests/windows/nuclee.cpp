// On Windows a run takes its threads from the cores of the process's
// affinity mask, as start /affinity or a job object narrows it: one core
// gives one thread, which then never spins on the core of another; two
// give two; the whole mask one per core, at most WMAX.  Exits 0 when each
// holds; run under Wine by the Windows build's tests.  A job's CPU rate,
// which the layer counts too, is not tried here: Wine refuses to set or
// to read one (ERROR_INVALID_PARAMETER).
#include "intern.h"
#include "proba.h"

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdio>
#include <initializer_list>

static int nuclee(DWORD_PTR m)
{
	int k = 0;
	for (; m; m &= m - 1)
		k++;
	return k;
}

int main()
{
	HANDLE p = GetCurrentProcess();
	DWORD_PTR proces = 0, sistem = 0;
	if (!GetProcessAffinityMask(p, &proces, &sistem) || !proces) {
		std::fprintf(stderr, "no affinity mask\n");
		return 1;
	}
	// The lowest core of the mask, the lowest two, and the whole mask.
	DWORD_PTR unu = proces & (~proces + 1), doi = unu | ((proces & ~unu) & (~(proces & ~unu) + 1));
	int rau = 0;
	for (DWORD_PTR m : {unu, doi, proces}) {
		if (!SetProcessAffinityMask(p, m)) {
			std::fprintf(stderr, "the mask %#llx cannot be set\n", static_cast<unsigned long long>(m));
			return 1;
		}
		int vrut = nuclee(m) < WMAX ? nuclee(m) : WMAX, fire = fire_rulare(8 * TB);
		if (fire != vrut) {
			std::fprintf(stderr, "%d cores in the mask %#llx: %d threads, not %d\n", nuclee(m),
			             static_cast<unsigned long long>(m), fire, vrut);
			rau = 1;
		}
	}
	return rau;
}
