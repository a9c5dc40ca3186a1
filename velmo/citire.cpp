// Reading the puzzle into the friend matrix.
#include "velmo.h"

#include "datafile.h"

int16_t n, a[NMAX + 1][NMAX + 1];

// An entry outside 0..15 has no place in the matrix and is dropped.
static void intrare(int16_t i, int16_t f)
{
	if (f >= 0 && f <= NMAX)
		a[i][f] = 1;
}

int citire(int16_t &p)
{
	int st = citire_n(n, NMAX);
	if (st != 0)
		return st;
	citire_liste(n, intrare);
	citire_nr(p);
	return eroare_citire ? 1 : 0;
}

int16_t prieten(int16_t i)
{
	for (int16_t j = 1; j < i; j++)
		if (a[i][j])
			return j;
	return 0;
}

void niveluri(int16_t *niv)
{
	int16_t k = 0;
	for (int16_t i = 1; i <= n; i++) {
		int16_t j = prieten(i);
		niv[i] = j ? niv[j] : ++k;
	}
}
