// The per-child search in its plain form: the friend scan at every level
// and the two cuts that keep one orange for each later child, with no
// look-ahead.  The pruned velmo must write exactly its lines.
#include "velmo.h"

#include "datafile.h"
#include "scriere.h"

static int16_t st[NMAX + 1]; // st[k]: child k's amount on the path

static void nr_portocale(int16_t i, int16_t p)
{
	int16_t j = prieten(i), r = static_cast<int16_t>(n - i);
	if (i == n) {
		if (j ? st[j] == p : p >= 1 && p <= 10) {
			st[n] = p;
			for (int16_t k = 1; k <= n; k++)
				scriere_nr(st[k]);
			sfarsit_linie();
		}
		return;
	}
	if (j) {
		if (st[j] + r <= p) {
			st[i] = st[j];
			nr_portocale(static_cast<int16_t>(i + 1), static_cast<int16_t>(p - st[i]));
		}
		return;
	}
	int nr = p - r < 10 ? p - r : 10;
	for (j = 1; j <= nr; j++) {
		st[i] = j;
		nr_portocale(static_cast<int16_t>(i + 1), static_cast<int16_t>(p - j));
	}
}

int main()
{
	int16_t p = 0;
	deschidere_fisiere();
	int r = citire(p);
	if (r == 0 && n == 0) {
		if (p == 0)
			sfarsit_linie();
	} else if (r == 0) {
		nr_portocale(1, p);
	}
	// The files close when the program ends.
	golire_linii();
	return r;
}
