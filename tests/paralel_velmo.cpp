// velmo's search in-process, with several workers.
#include "numarat.h"
#define main velmo_main
#include "../velmo/velmo.cpp"
#undef main
#undef rulare

#include <cstring>

static void reset()
{
	n = 0;
	std::memset(a, 0, sizeof a);
}

#define PROGRAM_MAIN velmo_main
#define REF VELMO_REF
#define TIES velmo_ties
#include "paralel.h"
