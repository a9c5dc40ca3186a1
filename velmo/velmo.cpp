// velmo: lists every way to share P oranges among N children, 1 to 10
// each, friends alike, deciding the amounts child by child: each free
// child is a level of the search, and every other child takes the amount
// of its earlier friend, and so of that friend's free child.
#include "velmo.h"

#include "cautare.h"
#include "datafile.h"

static_assert(NMAX <= KMAX, "the search takes every child");

// niv[i]: child i's level, by niveluri.
static int16_t niv[NMAX + 1];

// Fills the search's tables for a total of p; the bytes of the answer.
static uint64_t tabele(int16_t p)
{
	niveluri(niv);
	return pregatire(n, niv, p, AMAX);
}

int main()
{
	int16_t p = 0;
	deschidere_fisiere();
	int st = citire(p);
	if (st == 0)
		rulare(tabele(p), facere);
	// The files close when the program ends, which makes the status
	// stare_iesire(st).
	return st;
}
