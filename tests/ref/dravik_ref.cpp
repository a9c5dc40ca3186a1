// The group search in its plain form, without look-ahead: its only cut is
// the running total passing P.  The pruned dravik must write exactly its
// lines.
#include "dravik.h"

#include "datafile.h"
#include "scriere.h"

// The group table, from uz: row g is group g, c[g][0] its size and
// c[g][1..c[g][0]] its members, increasing; the groups are 1 to nrc - 1.
// The search reads only the sizes.
static int16_t c[NMAX + 1][NMAX + 1], nrc;

static void grupuri()
{
	nrc = 1;
	for (int16_t i = 1; i <= n; i++) {
		int16_t g = uz[i];
		if (g == nrc)
			nrc++;
		c[g][++c[g][0]] = i;
	}
}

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
	if (st == 0) {
		grupuri();
		nr_portocale(1);
	}
	golire_linii();
	return stare_iesire(st);
}
