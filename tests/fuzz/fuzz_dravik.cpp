// dravik's whole path under the fuzzer.
#include <cstdint>
#include <cstdio>
#include <cstring>

// Renaming main lets the shared fuzz body call the program once per input.
#define main dravik_main
#include "../../dravik/dravik.cpp"
#undef main

#include <cstring>

#define PROGRAM_MAIN dravik_main
#define NMAX_CHILDREN NMAX
#define TIES dravik_ties
#include "fuzz_main.h"

static void reset()
{
	n = p = nrpp = 0;
	std::memset(uz, 0, sizeof uz);
}
