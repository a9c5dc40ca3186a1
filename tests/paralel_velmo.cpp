// velmo's search in-process, with several workers.
#define main velmo_main
#include "../velmo/velmo.cpp"
#undef main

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
