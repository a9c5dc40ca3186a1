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

// nl[k][s] is the number of lines that groups k to nrc - 1 can make with
// the total s, and nz[k][s] the number of amounts of 10 on those lines,
// counted once per child: so they are lines of octeti(nl, nz, n) bytes in
// all.  Both saturate at SAT.  nl[k][s] > 0 exactly where pos[k][s] is 1.
static uint64_t nl[NMAX + 2][SMAX + 1], nz[NMAX + 2][SMAX + 1];

// The lowest child whose amount has changed since the last line, on the
// path of this thread.  Every member of a group comes after its opener,
// so a new amount for group k leaves the text of children below c[k][1]
// as it was.
static constinit thread_local int prim;

// Group k takes amount i; the line changes from its opener on, at most.
static void alegere(int16_t k, int i)
{
	sol[k] = static_cast<int16_t>(i);
	if (c[k][1] < prim)
		prim = c[k][1];
}

// Only totals up to P are ever looked up: the rest of P never grows.
static void pregatire()
{
	int smax = SMAX;
	if (p < smax)
		smax = p;
	for (int s = 0; s <= smax; s++) {
		pos[nrc][s] = s == 0;
		nl[nrc][s] = s == 0;
		nz[nrc][s] = 0;
	}
	gol[nrc] = 0;
	for (int k = nrc - 1; k >= 1; k--) {
		int m = c[k][0];
		gol[k] = k + 1 < nrc && (gol[k + 1] || c[k + 1][0] > 1);
		for (int s = 0; s <= smax; s++) {
			imin[k][s] = 11;
			imax[k][s] = 0;
			nl[k][s] = nz[k][s] = 0;
			for (unsigned char i = 1; i <= nrpp && i * m <= s; i++) {
				int r = s - i * m;
				if (!pos[k + 1][r])
					continue;
				imin[k][s] = imin[k][s] < i ? imin[k][s] : i;
				imax[k][s] = i;
				nl[k][s] = suma_sat(nl[k][s], nl[k + 1][r]);
				nz[k][s] = suma_sat(nz[k][s], nz[k + 1][r]);
				if (i == 10)
					nz[k][s] = suma_sat(nz[k][s], produs_sat(nl[k + 1][r], static_cast<uint64_t>(m)));
			}
			pos[k][s] = imin[k][s] <= imax[k][s];
		}
	}
	prim = 1;
}

// The bytes of the whole answer.
static uint64_t total()
{
	return p >= 0 && p <= SMAX ? octeti(nl[1][p], nz[1][p], n) : 0;
}

// Splitting the search into tasks, in the order of its lines.  pref[1..k-1]
// are the amounts of the groups above the subtree at hand, s their total
// and z the amounts of 10 among their children.  A subtree of at most
// prag bytes is one task; a larger one is split by the amount of group k.
static uint8_t pref[NMAX + 2];
static uint64_t prag;

static void impartire(int k, int s, uint64_t z)
{
	int r = p - s, m = c[k][0];
	uint64_t l = nl[k][r], b = suma_sat(octeti(l, nz[k][r], n), produs_sat(l, z));
	if (b <= prag || k >= nrc) {
		sarcina_noua(b, static_cast<int16_t>(k - 1), pref);
		return;
	}
	for (int i = imin[k][r]; i <= imax[k][r]; i++) {
		if (!pos[k + 1][r - i * m])
			continue;
		pref[k] = static_cast<uint8_t>(i);
		impartire(k + 1, s + i * m, i == 10 ? z + static_cast<uint64_t>(m) : z);
	}
}

// The whole split, from the first level.
static void sarcini()
{
	prag = prag_sarcina();
	impartire(1, 0, 0);
}

// One task: its groups' amounts set, and the search from the next group.
// The first line sets the whole kept line of this thread.
static void desfasurare(const sarcina &t)
{
	int s = 0;
	for (int g = 1; g <= t.ad; g++) {
		sol[g] = t.am[g];
		s += sol[g] * c[g][0];
	}
	sp = s;
	prim = 1;
	nr_portocale(static_cast<int16_t>(t.ad + 1));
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
		rulare(total(), sarcini, desfasurare);
	}
	return inchidere_iesire() != 0 ? 255 : st;
}
