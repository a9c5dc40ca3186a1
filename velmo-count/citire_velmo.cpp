// velmo's reading, its own code compiled again in a namespace: both
// readers name their N n, as the programs do, and here one program holds
// both.  The layer is declared first, so that velmo's code calls it.
#include "citire_velmo.h"

#include "datafile.h"

namespace pv {
#include "../velmo/citire.cpp" // NOLINT(bugprone-suspicious-include): the program's own reading
static_assert(static_cast<int>(NMAX) == static_cast<int>(NVMAX));
}

int citire_velmo(int16_t &nv, int16_t *niv, int16_t &p)
{
	int st = pv::citire(p);
	nv = pv::n;
	if (st == 0)
		pv::niveluri(niv);
	return st;
}
