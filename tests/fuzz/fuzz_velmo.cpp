// velmo's whole path under the fuzzer.
#include <cstdint>
#include <cstdio>
#include <cstring>

// Builds the program in with main renamed, so fuzz_main.h can call it.
#define main velmo_main
#include "../../velmo/velmo.cpp"
#undef main

#include <cstring>

#define PROGRAM_MAIN velmo_main
#define NMAX_CHILDREN NMAX
#define TIES velmo_ties
#include "fuzz_main.h"

static void reset()
{
	// Clears what the previous input left.
	n = 0;
	std::memset(a, 0, sizeof a);
}
