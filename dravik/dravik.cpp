// dravik: lists every way to share P oranges among N children, 1 to 10
// each, friends alike, deciding the amounts group by group: each group is
// a level of the search, its size the level's weight.
#include "dravik.h"

#include "cautare.h"
#include "datafile.h"

int main()
{
	deschidere_fisiere();
	int st = citire();
	inchidere_intrare();
	if (st == 0)
		rulare(pregatire(n, uz, p, nrpp), facere);
	return stare_iesire(st);
}
