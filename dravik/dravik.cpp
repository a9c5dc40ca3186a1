// dravik: lists every way to share P oranges among N children, 1 to 10
// each, friends alike, deciding the amounts group by group.
#include "dravik.h"

#include "datafile.h"

enum { SMAX = 10 * NMAX }; // no group total can pass this

// pos[k][s] is 1 when groups k to nrc - 1, each given an amount from 1 to
// nrpp, can add up to exactly s; row nrc holds only s = 0.  imin[k][s] and
// imax[k][s] are the least and the greatest amount of group k after which
// the later groups can still make up the rest of s (imin > imax when
// none).  A level tries only those amounts, so every level entered writes
// at least one line.
static unsigned char pos[NMAX + 2][SMAX + 1];
static unsigned char imin[NMAX + 1][SMAX + 1], imax[NMAX + 1][SMAX + 1];

// gol[k] is 1 when some group after k is larger than one.  Only then can
// the amounts between imin and imax leave a gap.
static unsigned char gol[NMAX + 2];

// The lowest child whose amount has changed since the last line.  Every
// member of a group comes after its opener, so a new amount for group k
// leaves the text of children below c[k][1] as it was.
static int prim;

// Group k takes amount i; the line changes from its opener on, at most.
static void alegere(int16_t k, int i)
{
	sol[k] = static_cast<int16_t>(i);
	if (c[k][1] < prim)
		prim = c[k][1];
}

static void pregatire()
{
	for (int s = 0; s <= SMAX; s++)
		pos[nrc][s] = s == 0;
	gol[nrc] = 0;
	for (int k = nrc - 1; k >= 1; k--) {
		gol[k] = k + 1 < nrc && (gol[k + 1] || c[k + 1][0] > 1);
		for (int s = 0; s <= SMAX; s++) {
			imin[k][s] = 11;
			imax[k][s] = 0;
			for (unsigned char i = 1; i <= nrpp && i * c[k][0] <= s; i++)
				if (pos[k + 1][s - i * c[k][0]]) {
					imin[k][s] = imin[k][s] < i ? imin[k][s] : i;
					imax[k][s] = i;
				}
			pos[k][s] = imin[k][s] <= imax[k][s];
		}
	}
	prim = 1;
}

void nr_portocale(int16_t k)
{
	if (k == nrc) {
		if (sp == p)
			afisare();
		return;
	}
	int r = p - sp; // for groups k on
	if (r < 0 || r > SMAX)
		return;
	int s = sp, m = c[k][0], i = imin[k][r], hi = imax[k][r];
	if (i > hi)
		return;
	// sp is set afresh for each amount, so a later level need not give it
	// back.  Every amount but the greatest returns here; the greatest,
	// which is sure to leave a rest the later groups can make, comes last,
	// so that nothing of this level is left after its call and the call
	// can take this level's place on the stack.
	for (; i < hi; i++) {
		if (gol[k] && !pos[k + 1][r - i * m])
			continue;
		alegere(k, i);
		sp = s + i * m;
		nr_portocale(static_cast<int16_t>(k + 1));
	}
	alegere(k, i);
	sp = s + i * m;
	nr_portocale(static_cast<int16_t>(k + 1));
}

void afisare()
{
	linie_sir(static_cast<int16_t>(prim), n, sol, uz);
	prim = n + 1;
	scriere_linie(n);
}

int main()
{
	deschidere_fisiere();
	int st = citire();
	inchidere_intrare();
	if (st == 0) {
		pregatire();
		nr_portocale(1);
	}
	return inchidere_iesire() != 0 ? 255 : st;
}
