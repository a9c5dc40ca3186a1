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
	std::memset(st, 0, sizeof st);
	int16_t q = 0;
	deschidere_fisiere();
	int r = citire(q);
	inchidere_intrare();
	if (r != 0 || n == 0)
		return 0;
	ptot = q;
	pregatire();
	uint64_t b = total();
	if (b)
		pregatire_coada(b);
	return b;
}

#define REF VELMO_REF
#include "departe.h"
