// The group search in its plain form, without look-ahead: its only cut is
// the running total passing P.  The pruned dravik must write exactly its
// lines.
#include "dravik.h"

#include "datafile.h"

static int16_t sol[NMAX + 1]; // sol[g]: group g's amount on the path
static int sp;                // sol[g] * c[g][0] summed over the groups decided

static void afisare();

static void nr_portocale(int16_t k)
{
	if (k == nrc) {
		if (sp == p)
			afisare();
		return;
	}
	for (int16_t i = 1; i <= nrpp; i++) {
		if (sp + i * c[k][0] > p)
			return;
		sol[k] = i;
		sp = static_cast<int16_t>(sp + i * c[k][0]);
		nr_portocale(static_cast<int16_t>(k + 1));
		sp = static_cast<int16_t>(sp - i * c[k][0]);
	}
}

static void afisare()
{
	for (int16_t i = 1; i <= n; i++)
		scriere_nr(sol[uz[i]]);
	sfarsit_linie();
}

int main()
{
	deschidere_fisiere();
	int st = citire();
	inchidere_intrare();
	if (st == 0)
		nr_portocale(1);
	return stare_iesire(st);
}
