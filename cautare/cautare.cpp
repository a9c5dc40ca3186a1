// The search over weighted levels: the counting tables, the tail, the
// recursion that writes the lines, and the walk that makes one block.
#include "cautare.h"
#include "niveluri.h"

// The levels, from pregatire.  Children are 1 to nc and levels 1 to kn - 1;
// kn is the level at which every level has its amount.  greu[k] is level
// k's weight, pc[k] its first child, pc[kn] being nc + 1, and niv[j] the
// level of child j.  The levels share ptot, P, and each gives 1 to plaf.
// Totals are 0 to RMAX, the most that KMAX children of AMAX can make.
static int16_t nc, kn, ptot, plaf;
static int16_t greu[KMAX + 2], pc[KMAX + 2], niv[KMAX + 1];

// pos[k][s] is 1 when levels k to kn - 1, each given an amount from 1 to
// plaf, can add up to exactly s; row kn holds only s = 0.  imin[k][s] and
// imax[k][s] are the least and the greatest amount of level k after which
// the later levels can still make up the rest of s (imin > imax when
// none).  A level tries only those amounts, so every level entered writes
// at least one line.
static unsigned char pos[KMAX + 2][RMAX + 1];
static unsigned char imin[KMAX + 1][RMAX + 1], imax[KMAX + 1][RMAX + 1];

// gol[k] is 1 when some level after k weighs more than one.  Only then can
// the amounts between imin and imax leave a gap.
static unsigned char gol[KMAX + 2];

// nl[k][s] is the number of lines that levels k to kn - 1 can make with
// the total s, and nz[k][s] the number of amounts of 10 on those lines,
// counted once per child: so they are lines of octeti(nl, nz, nc) bytes
// in all.  Both saturate at SAT.  nl[k][s] > 0 exactly where pos[k][s] is
// 1.
static uint64_t nl[KMAX + 2][RMAX + 1], nz[KMAX + 2][RMAX + 1];

// mz[k][s] is the most amounts of 10, counted as in nz, on one of those
// lines; nd[k][s] is the number of times that the search enters level k
// with the total s left for levels k on, saturating at SAT.
static unsigned char mz[KMAX + 2][RMAX + 1];
static uint64_t nd[KMAX + 2][RMAX + 1];

// The tail: levels kc to kn - 1, whose texts the tail table holds, and
// which hold every child from oc, the first child of level kc, to nc (oc
// is nc + 1 when kc is kn).  So the lines of a path that reaches level kc
// are the text of children 1 to oc - 1 followed by each text of the rest.
static int16_t kc, oc;

// fix[k][s] is 1 when, with the total s left for levels k on, each of the
// levels k to kc - 1 has but one amount that leaves the tail a total it
// can make.  Many children, few oranges: once the oranges beyond one for
// each child are given out, every level above the tail takes 1, and the
// search sets them all at once rather than level by level.
static unsigned char fix[KMAX + 2][RMAX + 1];

// sol[k] is level k's amount on the path: one path per thread, as each
// thread that makes blocks walks a path of its own.
static constinit thread_local int16_t sol[KMAX + 1];

// Where the search writes its next line, in the block at hand.
static constinit thread_local char *dout;

// Level k takes amount i, and the kept line the text of the children from
// its first child to the next level's, whose levels all have their
// amounts now.
[[gnu::always_inline]] static inline void alegere(int16_t k, int i)
{
	sol[k] = static_cast<int16_t>(i);
	int j = pc[k];
	if (pc[k + 1] == j + 1)
		cap[j + 1] = linie_text(cap[j], static_cast<int16_t>(i));
	else
		linie_sir(pc[k], static_cast<int16_t>(pc[k + 1] - 1), sol, niv);
}

// The levels from niv: numbered in the order of their first children, so
// a child's level is one already seen or the next.
static void niveluri(int16_t n, const int16_t *v)
{
	nc = n;
	if (nc < 0)
		nc = 0;
	if (nc > KMAX)
		nc = KMAX;
	kn = 1;
	for (int16_t j = 1; j <= nc; j++) {
		int16_t k = v[j] >= 1 && v[j] < kn ? v[j] : kn;
		if (k == kn) {
			pc[kn] = j;
			greu[kn++] = 0;
		}
		niv[j] = k;
		greu[k]++;
	}
	pc[kn] = static_cast<int16_t>(nc + 1);
}

// Only totals up to P are ever looked up: the rest of P never grows.
static void numarare()
{
	int smax = RMAX;
	if (ptot < smax)
		smax = ptot;
	for (int s = 0; s <= smax; s++) {
		pos[kn][s] = s == 0;
		nl[kn][s] = s == 0;
		nz[kn][s] = mz[kn][s] = 0;
	}
	gol[kn] = 0;
	for (int k = kn - 1; k >= 1; k--) {
		int m = greu[k];
		gol[k] = k + 1 < kn && (gol[k + 1] || greu[k + 1] > 1);
		for (int s = 0; s <= smax; s++) {
			imin[k][s] = AMAX + 1;
			imax[k][s] = 0;
			nl[k][s] = nz[k][s] = mz[k][s] = 0;
			for (unsigned char i = 1; i <= plaf && i * m <= s; i++) {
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
	// How often each level is entered with each total, from P at level 1
	// down.
	for (int k = 1; k <= kn; k++)
		for (int s = 0; s <= smax; s++)
			nd[k][s] = k == 1 && s == ptot;
	for (int k = 1; k < kn; k++)
		for (int s = 0; s <= smax; s++) {
			if (!nd[k][s] || !pos[k][s])
				continue;
			for (int i = imin[k][s]; i <= imax[k][s]; i++) {
				int r = s - i * greu[k];
				if (pos[k + 1][r])
					nd[k + 1][r] = suma_sat(nd[k + 1][r], nd[k][s]);
			}
		}
}

uint64_t marime_raspuns()
{
	return ptot >= 0 && ptot <= RMAX ? octeti(nl[1][ptot], nz[1][ptot], nc) : 0;
}

// The tail's texts, one for each way that levels k to kn - 1 can share
// s, in the order of the search: am holds the amounts of the tail's
// levels before k, and text the o bytes of children oc to pc[k] - 1,
// whose levels all come before k.  So each level writes the children
// from its first child to the next level's.
static char text[CTMAX + 4];
static int16_t am[KMAX + 1];

static void coada(int k, int s, int o)
{
	if (k == kn) {
		std::memcpy(text + o, CAPAT, LCAPAT);
		coada_text(text, o + LCAPAT);
		return;
	}
	for (int i = imin[k][s]; i <= imax[k][s]; i++) {
		if (!pos[k + 1][s - i * greu[k]])
			continue;
		am[k] = static_cast<int16_t>(i);
		int l = o;
		for (int j = pc[k]; j < pc[k + 1]; j++) {
			std::memcpy(text + l, scurt[am[niv[j]]], 4);
			l += lscurt[am[niv[j]]];
		}
		coada(k + 1, s - i * greu[k], l);
	}
}

// Picks the tail that costs least (coada_cost) among those whose texts
// fit the table's widest entries, whose totals give the table no more
// entries than it holds in the width they take, and no more than emax,
// and fills the table.
static void pregatire_coada(uint64_t b)
{
	uint64_t emax = coada_max(nl[1][ptot], b);
	int smax = RMAX, jos = kn;
	if (ptot < smax)
		smax = ptot;
	// The search's nodes above each level, and at it.
	static uint64_t noduri[KMAX + 2];
	for (int k = 1; k <= kn; k++) {
		noduri[k] = noduri[k - 1];
		for (int s = 0; s <= smax; s++)
			noduri[k] = suma_sat(noduri[k], nd[k][s]);
	}
	// The empty tail: the line end alone, after every line of the search.
	kc = kn;
	oc = static_cast<int16_t>(nc + 1);
	int lc = coada_latime(LCAPAT);
	uint64_t cost = coada_cost(noduri[kn], 1, lc, nl[1][ptot]);
	for (int k = kn - 1, j = nc; k >= 1; k--) {
		for (; j >= pc[k]; j--)
			jos = niv[j] < jos ? niv[j] : jos;
		if (jos < k)
			continue; // a child of this tail is on a level above it
		uint64_t e = 0;
		uint64_t z = 0;
		for (int s = 0; s <= smax; s++)
			if (nd[k][s] && pos[k][s]) {
				e = suma_sat(e, nl[k][s]);
				z = mz[k][s] > z ? mz[k][s] : z;
			}
		int t = static_cast<int>(lung_linie(nc - pc[k] + 1, z)), l = coada_latime(t);
		if (!l || e > emax || !coada_incape(e, t) || kn - k > coada_niveluri())
			continue;
		uint64_t u = coada_cost(noduri[k], e, l, nl[1][ptot]);
		if (u <= cost) {
			kc = static_cast<int16_t>(k);
			oc = pc[k];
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
			fix[k][s] = pos[k][s] && i == imax[k][s] && fix[k + 1][s - i * greu[k]];
		}
}

uint64_t pregatire(int16_t n, const int16_t *v, int16_t p, int16_t plafon)
{
	niveluri(n, v);
	ptot = p;
	plaf = plafon < AMAX ? plafon : static_cast<int16_t>(AMAX);
	numarare();
	uint64_t b = marime_raspuns();
	if (b)
		pregatire_coada(b);
	return b;
}

// The lines that the current amounts of the levels above the tail begin,
// p being left for the tail: the kept line's text of children 1 to oc - 1,
// and each text of the tail for p.
[[gnu::always_inline]] static inline void afisare(int16_t p) { dout = linii(dout, cap[oc], p); }

void nr_portocale(int16_t k, int16_t p)
{
	if (k == kc) {
		afisare(p);
		return;
	}
	if (p < 0 || p > RMAX)
		return;
	int r = p, m = greu[k], i = imin[k][r], hi = imax[k][r];
	if (i > hi)
		return;
	if (fix[k][r]) {
		for (int g = k; g < kc; g++) {
			int a = imin[g][r];
			sol[g] = static_cast<int16_t>(a);
			r -= a * greu[g];
		}
		linie_sir(pc[k], static_cast<int16_t>(oc - 1), sol, niv);
		afisare(static_cast<int16_t>(r));
		return;
	}
	// Every amount but the greatest returns here; the greatest, which is
	// sure to leave a rest the later levels can make, comes last, so that
	// nothing of this level is left after its call and the call can take
	// this level's place on the stack.
	for (; i < hi; i++) {
		if (gol[k] && !pos[k + 1][r - i * m])
			continue;
		alegere(k, i);
		nr_portocale(static_cast<int16_t>(k + 1), static_cast<int16_t>(r - i * m));
	}
	alegere(k, i);
	nr_portocale(static_cast<int16_t>(k + 1), static_cast<int16_t>(r - i * m));
}

// The bytes of the lines below level k, with the total s left for levels
// k on, when the children above hold z amounts of 10.
static uint64_t marime(int k, int s, uint64_t z)
{
	return suma_sat(octeti(nl[k][s], nz[k][s], nc), produs_sat(nl[k][s], z));
}

// The lines below level k that meet block b, where the first line below
// it is byte x of the answer: each amount's lines taken as locul places
// them beside the block.
static void bucata(const bloc &b, int16_t k, int16_t p, uint64_t x, uint64_t z)
{
	int r = p;
	if (r < 0 || r > RMAX)
		return;
	if (k == kc) {
		linii_bloc(b, x, cap[oc], r);
		return;
	}
	int m = greu[k];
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
			if (l == INTREG) {
				dout = b.d + (x - b.a);
				nr_portocale(static_cast<int16_t>(k + 1), static_cast<int16_t>(u));
			} else {
				bucata(b, static_cast<int16_t>(k + 1), static_cast<int16_t>(u), x, zi);
			}
		}
		x = y;
	}
}

void facere(const bloc &b) { bucata(b, 1, ptot, 0, 0); }

int16_t greutati(int16_t n, const int16_t *v, int16_t *g)
{
	niveluri(n, v);
	for (int k = 1; k < kn; k++)
		g[k] = greu[k];
	return static_cast<int16_t>(kn - 1);
}
