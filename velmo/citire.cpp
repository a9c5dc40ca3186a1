// Reading the puzzle into the friend matrix.
#include "velmo.h"

#include "datafile.h"

int16_t n, a[NMAX + 1][NMAX + 1];

int citire(int16_t &p)
{
	int st = citire_n(n, NMAX);
	if (st != 0)
		return st;
	// An entry outside 0..15 has no place in the matrix and is dropped.
	// The list counter is wider than a number, so that a list of 32767
	// entries ends.
	for (int16_t i = 1; i <= n && !eroare_citire; i++) {
		int16_t nf = 0;
		citire_nr(nf);
		for (int j = 1; j <= nf && !eroare_citire; j++) {
			int16_t f = -1;
			citire_nr(f);
			if (f >= 0 && f <= NMAX)
				a[i][f] = 1;
		}
	}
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
