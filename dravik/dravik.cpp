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

// mz[k][s] is the most amounts of 10, counted as in nz, on one of those
// lines; nd[k][s] is the number of times that the search enters the level
// of group k with the total s left for groups k on, saturating at SAT.
static unsigned char mz[NMAX + 2][SMAX + 1];
static uint64_t nd[NMAX + 2][SMAX + 1];

// The tail: groups kc to nrc - 1, whose texts the tail table holds, and
// which hold every child from oc, the opener of group kc, to n (oc is
// n + 1 when kc is nrc).  So the lines of a path that reaches group kc
// are the text of children 1 to oc - 1 followed by each text of the rest.
static int16_t kc, oc;

// fix[k][s] is 1 when, with the total s left for groups k on, each of the
// groups k to kc - 1 has but one amount that leaves the tail a total it
// can make.  Many children, few oranges: once the oranges beyond one for
// each child are given out, every group above the tail takes 1, and the
// search sets them all at once rather than level by level.
static unsigned char fix[NMAX + 2][SMAX + 1];

// Where the search writes its next line, in the block at hand.
static constinit thread_local char *dout;

// The lowest child whose amount has changed since the last lines, on the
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
		nz[nrc][s] = mz[nrc][s] = 0;
	}
	gol[nrc] = 0;
	for (int k = nrc - 1; k >= 1; k--) {
		int m = c[k][0];
		gol[k] = k + 1 < nrc && (gol[k + 1] || c[k + 1][0] > 1);
		for (int s = 0; s <= smax; s++) {
			imin[k][s] = 11;
			imax[k][s] = 0;
			nl[k][s] = nz[k][s] = mz[k][s] = 0;
			for (unsigned char i = 1; i <= nrpp && i * m <= s; i++) {
				int r = s - i * m;
				if (!pos[k + 1][r])
					continue;
				imin[k][s] = imin[k][s] < i ? imin[k][s] : i;
				imax[k][s] = i;
				nl[k][s] = suma_sat(nl[k][s], nl[k + 1][r]);
				nz[k][s] = suma_sat(nz[k][s], nz[k + 1][r]);
				int z = mz[k + 1][r] + (i == 10 ? m : 0);
				mz[k][s] = static_cast<unsigned char>(z > mz[k][s] ? z : mz[k][s]);
				if (i == 10)
					nz[k][s] = suma_sat(nz[k][s], produs_sat(nl[k + 1][r], static_cast<uint64_t>(m)));
			}
			pos[k][s] = imin[k][s] <= imax[k][s];
		}
	}
	// How often each level is entered with each total, from P at group 1
	// down.
	for (int k = 1; k <= nrc; k++)
		for (int s = 0; s <= smax; s++)
			nd[k][s] = k == 1 && s == p;
	for (int k = 1; k < nrc; k++)
		for (int s = 0; s <= smax; s++) {
			if (!nd[k][s] || !pos[k][s])
				continue;
			for (int i = imin[k][s]; i <= imax[k][s]; i++) {
				int r = s - i * c[k][0];
				if (pos[k + 1][r])
					nd[k + 1][r] = suma_sat(nd[k + 1][r], nd[k][s]);
			}
		}
	prim = 1;
}

// The bytes of the whole answer.
static uint64_t total()
{
	return p >= 0 && p <= SMAX ? octeti(nl[1][p], nz[1][p], n) : 0;
}

// The tail's texts, one for each way that groups k to nrc - 1 can share
// s, in the order of the search: am holds the amounts of the tail's
// groups before k, and text the o bytes of children oc to c[k][1] - 1,
// whose groups all come before k.  So each level writes the children
// between its opener and the next one.
static char text[CTMAX + 4];
static int16_t am[NMAX + 1];

static void coada(int k, int s, int o)
{
	if (k == nrc) {
		std::memcpy(text + o, "\r\n", 2);
		coada_text(text, o + 2);
		return;
	}
	int j1 = k + 1 < nrc ? c[k + 1][1] : n + 1;
	for (int i = imin[k][s]; i <= imax[k][s]; i++) {
		if (!pos[k + 1][s - i * c[k][0]])
			continue;
		am[k] = static_cast<int16_t>(i);
		int l = o;
		for (int j = c[k][1]; j < j1; j++) {
			std::memcpy(text + l, scurt[am[uz[j]]], 4);
			l += lscurt[am[uz[j]]];
		}
		coada(k + 1, s - i * c[k][0], l);
	}
}

// Picks the tail that costs least (coada_cost) among those whose texts
// fit the table's widest entries, whose totals give the table no more
// entries than it holds in the width they take, and no more than emax,
// and fills the table.
static void pregatire_coada(uint64_t b)
{
	uint64_t emax = coada_max(nl[1][p], b);
	int smax = SMAX, jos = nrc;
	if (p < smax)
		smax = p;
	// The search's nodes above each level, and at it.
	static uint64_t noduri[NMAX + 2];
	for (int k = 1; k <= nrc; k++) {
		noduri[k] = noduri[k - 1];
		for (int s = 0; s <= smax; s++)
			noduri[k] = suma_sat(noduri[k], nd[k][s]);
	}
	// The empty tail: the line end alone, after every line of the search.
	kc = nrc;
	oc = static_cast<int16_t>(n + 1);
	int lc = coada_latime(2);
	uint64_t cost = coada_cost(noduri[nrc], 1, lc, nl[1][p]);
	for (int k = nrc - 1, j = n; k >= 1; k--) {
		for (; j >= c[k][1]; j--)
			jos = uz[j] < jos ? uz[j] : jos;
		if (jos < k)
			continue; // a child of this tail is in a group above it
		uint64_t e = 0;
		int z = 0;
		for (int s = 0; s <= smax; s++)
			if (nd[k][s] && pos[k][s]) {
				e = suma_sat(e, nl[k][s]);
				z = mz[k][s] > z ? mz[k][s] : z;
			}
		int t = 2 * (n - c[k][1] + 1) + 2 + z, l = coada_latime(t);
		if (!l || e > emax || !coada_incape(e, t) || nrc - k > coada_niveluri())
			continue;
		uint64_t u = coada_cost(noduri[k], e, l, nl[1][p]);
		if (u <= cost) {
			kc = static_cast<int16_t>(k);
			oc = c[k][1];
			lc = l;
			cost = u;
		}
	}
	coada_golire(lc);
	for (int s = 0; s <= smax; s++) {
		coada_rest(s);
		if (nd[kc][s] && pos[kc][s])
			coada(kc, s, 0);
		fix[kc][s] = 1;
	}
	for (int k = kc - 1; k >= 1; k--)
		for (int s = 0; s <= smax; s++) {
			int i = imin[k][s];
			fix[k][s] = pos[k][s] && i == imax[k][s] && fix[k + 1][s - i * c[k][0]];
		}
}

void nr_portocale(int16_t k)
{
	if (k == kc) {
		afisare();
		return;
	}
	int r = p - sp; // for groups k on
	if (r < 0 || r > SMAX)
		return;
	int s = sp, m = c[k][0], i = imin[k][r], hi = imax[k][r];
	if (i > hi)
		return;
	if (fix[k][r]) {
		for (int g = k; g < kc; g++) {
			int a = imin[g][r];
			alegere(static_cast<int16_t>(g), a);
			s += a * c[g][0];
			r -= a * c[g][0];
		}
		sp = s;
		afisare();
		return;
	}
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

// The kept line's text of children 1 to oc - 1, set again from prim on.
static void prefix()
{
	if (prim < oc)
		linie_sir(static_cast<int16_t>(prim), static_cast<int16_t>(oc - 1), sol, uz);
	prim = oc;
}

// The lines that the current amounts of groups 1 to kc - 1 begin.
void afisare()
{
	prefix();
	dout = linii(dout, cap[oc], p - sp);
}

// The bytes of the lines below the level of group k, with the total s left
// for groups k on, when the children above hold z amounts of 10.
static uint64_t marime(int k, int s, uint64_t z)
{
	return suma_sat(octeti(nl[k][s], nz[k][s], n), produs_sat(nl[k][s], z));
}

// The lines below the level of group k that meet block b, where the first
// line below it is byte x of the answer: each amount's lines taken as
// locul places them beside the block.
static void bucata(const bloc &b, int16_t k, uint64_t x, uint64_t z)
{
	int r = p - sp;
	if (r < 0 || r > SMAX)
		return;
	if (k == kc) {
		prefix();
		linii_bloc(b, x, cap[oc], r);
		return;
	}
	int s = sp, m = c[k][0];
	for (int i = imin[k][r]; i <= imax[k][r]; i++) {
		int u = r - i * m;
		if (!pos[k + 1][u])
			continue;
		uint64_t zi = i == 10 ? z + static_cast<uint64_t>(m) : z, y = suma_sat(x, marime(k + 1, u, zi));
		loc l = locul(b, x, y);
		if (l == DUPA)
			return;
		if (l != INAINTE) {
			alegere(k, i);
			sp = s + i * m;
			if (l == INTREG) {
				dout = b.d + (x - b.a);
				nr_portocale(static_cast<int16_t>(k + 1));
			} else {
				bucata(b, static_cast<int16_t>(k + 1), x, zi);
			}
		}
		x = y;
	}
}

static void facere(const bloc &b)
{
	prim = 1;
	sp = 0;
	bucata(b, 1, 0, 0);
}

int main()
{
	deschidere_fisiere();
	int st = citire();
	inchidere_intrare();
	if (st == 0) {
		pregatire();
		uint64_t b = total();
		if (b)
			pregatire_coada(b);
		rulare(b, facere);
	}
	return inchidere_iesire() != 0 ? 255 : st;
}
