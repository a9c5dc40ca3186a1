// Reading the puzzle and gathering the children into groups.  Every
// friendship named in any list joins two children, and joined children
// share one group, whichever child named whom.
#include "dravik.h"

#include "datafile.h"

int16_t n, uz[NMAX + 1], p, nrpp;

// A forest over the children read so far: sef[i] is a child of i's group
// numbered at most i, and the lowest-numbered member is its own sef.
static int16_t sef[NMAX + 1];

static int16_t radacina(int16_t i)
{
	while (sef[i] != i)
		i = sef[i] = sef[sef[i]];
	return i;
}

static void unire(int16_t i, int16_t f)
{
	int16_t a = radacina(i), b = radacina(f);
	if (a < b)
		sef[b] = a;
	else
		sef[a] = b;
}

// Numbers the groups by their lowest member, in increasing order.
static void grupare()
{
	int16_t g = 0;
	for (int16_t i = 1; i <= n; i++) {
		int16_t r = radacina(i);
		uz[i] = r == i ? ++g : uz[r];
	}
}

// An entry outside 1..N, or naming the child itself, joins nothing.
static void intrare(int16_t i, int16_t f)
{
	if (f >= 1 && f <= n && f != i)
		unire(i, f);
}

int citire()
{
	int st = citire_n(n, NMAX);
	if (st != 0)
		return st;
	for (int16_t i = 1; i <= n; i++)
		sef[i] = i;
	citire_liste(n, intrare);
	citire_nr(p);
	if (eroare_citire)
		return 1;
	grupare();
	nrpp = static_cast<int16_t>(p < AMAX ? p : AMAX);
	return 0;
}
