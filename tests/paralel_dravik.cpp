// dravik's search in-process, with several workers.
#include "numarat.h"
#define main dravik_main
#include "../dravik/dravik.cpp"
#undef main
#undef rulare

#include <cstring>

static void reset()
{
	n = p = nrpp = 0;
	std::memset(uz, 0, sizeof uz);
}

#define PROGRAM_MAIN dravik_main
#define REF DRAVIK_REF
#define TIES dravik_ties
#include "paralel.h"
