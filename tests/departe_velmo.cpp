// velmo's answers past 2^31 and 2^32 bytes, in-process.
#define main velmo_main
#include "../velmo/velmo.cpp"
#undef main

#include <cstring>

// Reads the puzzle and fills the tables as main does before its run.
static uint64_t tables()
{
	n = 0;
	std::memset(a, 0, sizeof a);
	int16_t q = 0;
	deschidere_fisiere();
	int r = citire(q);
	inchidere_intrare();
	return r == 0 ? tabele(q) : 0;
}

#define REF VELMO_REF
#include "departe.h"
