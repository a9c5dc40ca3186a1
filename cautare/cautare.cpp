// The search over weighted levels: the counting tables, the tail, the
// recursion that writes the lines, and the walk that makes one block.
#include "cautare.h"

// The tables of a run, each set by one step of pregatire, in this order,
// and only read after it: the levels (niveluri), their counts (numarare),
// and the tail (pregatire_coada).

// The levels.  Children are 1 to nc and levels 1 to kn - 1; kn is the
// level at which every level has its amount.  greu[k] is level k's
// weight, pc[k] its first child, pc[kn] being nc + 1, and niv[j] the
// level of child j.  The levels share ptot, P, and each gives 1 to plaf.
// Totals are 0 to RMAX, the most that KMAX children of AMAX can make, and
// only those up to smax, P at most, are ever looked up: the rest of P
// never grows.
static struct {
	int16_t nc, kn, ptot, plaf, smax;
	int16_t greu[KMAX + 2], pc[KMAX + 2], niv[KMAX + 1];
} nv;

// The counts, for levels k from 1 to kn and totals s to smax.
// pos[k][s] is 1 when levels k to kn - 1, each given an amount from 1 to
// plaf, can add up to exactly s; row kn holds only s = 0.  imin[k][s] and
// imax[k][s] are the least and the greatest amount of level k after which
// the later levels can still make up the rest of s (imin > imax when
// none).  A level tries only those amounts, so every level entered writes
// at least one line.
// gol[k] is 1 when some level after k weighs more than one.  Only then can
// the amounts between imin and imax leave a gap.
// nl[k][s] is the number of lines that levels k to kn - 1 can make with
// the total s, and nz[k][s] the number of amounts of 10 on those lines,
// counted once per child: so they are lines of octeti(nl, nz, nc) bytes
// in all.  Both saturate at SAT.  nl[k][s] > 0 exactly where pos[k][s] is
// 1.
// mz[k][s] is the most amounts of 10, counted as in nz, on one of those
// lines; nd[k][s] is the number of times that the search enters level k
// with the total s left for levels k on, saturating at SAT.
static struct {
	unsigned char pos[KMAX + 2][RMAX + 1];
	unsigned char imin[KMAX + 1][RMAX + 1], imax[KMAX + 1][RMAX + 1];
	unsigned char gol[KMAX + 2];
	uint64_t nl[KMAX + 2][RMAX + 1], nz[KMAX + 2][RMAX + 1];
	unsigned char mz[KMAX + 2][RMAX + 1];
	uint64_t nd[KMAX + 2][RMAX + 1];
} nm;

// The tail: levels kc to kn - 1, whose texts the tail table holds, and
// which hold every child from oc, the first child of level kc, to nc (oc
// is nc + 1 when kc is kn).  So the lines of a path that reaches level kc
// are the text of children 1 to oc - 1 followed by each text of the rest.
// fix[k][s] is 1 when, with the total s left for levels k on, each of the
// levels k to kc - 1 has but one amount that leaves the tail a total it
// can make.  Many children, few oranges: once the oranges beyond one for
// each child are given out, every level above the tail takes 1, and the
// search sets them all at once rather than level by level.
static struct {
	int16_t kc, oc;
	unsigned char fix[KMAX + 2][RMAX + 1];
} cd;

// sol[k] is level k's amount on the path: one path per thread, as each
// thread that makes blocks walks a path of its own.
static constinit thread_local int16_t sol[KMAX + 1];

// Where the search writes its next line, in the block at hand.
static constinit thread_local char *dout;

// Whether amount i of level k, one from imin[k][s] to imax[k][s], leaves
// the later levels a total that they can make, with s left for levels k
// on.  sume calls f(i, rest) for each such amount, in increasing order,
// until f returns false.
[[gnu::always_inline]] static inline bool lasa(int k, int s, int i)
{
	return !nm.gol[k] || nm.pos[k + 1][s - i * nv.greu[k]];
}

template <class F> static inline void sume(int k, int s, F f)
{
	for (int i = nm.imin[k][s]; i <= nm.imax[k][s]; i++)
		if (lasa(k, s, i) && !f(i, s - i * nv.greu[k]))
			return;
}

// Level k takes amount i, and the kept line the text of the children from
// its first child to the next level's, whose levels all have their
// amounts now.
[[gnu::always_inline]] static inline void alegere(int16_t k, int i)
{
	sol[k] = static_cast<int16_t>(i);
	int j = nv.pc[k];
	if (nv.pc[k + 1] == j + 1)
		cap[j + 1] = linie_text(cap[j], static_cast<int16_t>(i));
	else
		linie_sir(nv.pc[k], static_cast<int16_t>(nv.pc[k + 1] - 1), sol, nv.niv);
}

// The levels from v: numbered in the order of their first children, so
// a child's level is one already seen or the next.
static void niveluri(int16_t n, const int16_t *v, int16_t p, int16_t plafon)
{
	nv.nc = n;
	if (nv.nc < 0)
		nv.nc = 0;
	if (nv.nc > KMAX)
		nv.nc = KMAX;
	nv.ptot = p;
	nv.plaf = plafon < AMAX ? plafon : static_cast<int16_t>(AMAX);
	nv.smax = p < RMAX ? p : static_cast<int16_t>(RMAX);
	nv.kn = 1;
	for (int16_t j = 1; j <= nv.nc; j++) {
		int16_t k = v[j] >= 1 && v[j] < nv.kn ? v[j] : nv.kn;
		if (k == nv.kn) {
			nv.pc[nv.kn] = j;
			nv.greu[nv.kn++] = 0;
		}
		nv.niv[j] = k;
		nv.greu[k]++;
	}
	nv.pc[nv.kn] = static_cast<int16_t>(nv.nc + 1);
}

// Amount i of a level of weight m, after which the later levels make l1
// lines holding z1 amounts of 10 of the rest, adds to the lines l and the
// tens z of the levels from it on: each of those lines, and with an amount
// of 10 the m tens of this level on each.  For the search's saturating
// counts and the exact ones of numar_lat alike.
template <class T> static inline void adaugare(T &l, T &z, const T &l1, const T &z1, int i, int m)
{
	l = suma(l, l1);
	z = suma(z, z1);
	if (i == 10)
		z = suma(z, produs(l1, static_cast<uint64_t>(m)));
}

static void numarare()
{
	const int kn = nv.kn, smax = nv.smax;
	for (int s = 0; s <= smax; s++) {
		nm.pos[kn][s] = s == 0;
		nm.nl[kn][s] = s == 0;
		nm.nz[kn][s] = nm.mz[kn][s] = 0;
	}
	nm.gol[kn] = 0;
	for (int k = kn - 1; k >= 1; k--) {
		int m = nv.greu[k];
		nm.gol[k] = k + 1 < kn && (nm.gol[k + 1] || nv.greu[k + 1] > 1);
		for (int s = 0; s <= smax; s++) {
			nm.imin[k][s] = AMAX + 1;
			nm.imax[k][s] = 0;
			nm.nl[k][s] = nm.nz[k][s] = nm.mz[k][s] = 0;
			for (unsigned char i = 1; i <= nv.plaf && i * m <= s; i++) {
				int r = s - i * m;
				if (!nm.pos[k + 1][r])
					continue;
				nm.imin[k][s] = nm.imin[k][s] < i ? nm.imin[k][s] : i;
				nm.imax[k][s] = i;
				adaugare(nm.nl[k][s], nm.nz[k][s], nm.nl[k + 1][r], nm.nz[k + 1][r], i, m);
				int z = nm.mz[k + 1][r] + (i == 10 ? m : 0);
				nm.mz[k][s] = static_cast<unsigned char>(z > nm.mz[k][s] ? z : nm.mz[k][s]);
			}
			nm.pos[k][s] = nm.imin[k][s] <= nm.imax[k][s];
		}
	}
	// How often each level is entered with each total, from P at level 1
	// down.
	for (int k = 1; k <= kn; k++)
		for (int s = 0; s <= smax; s++)
			nm.nd[k][s] = k == 1 && s == nv.ptot;
	for (int k = 1; k < kn; k++)
		for (int s = 0; s <= smax; s++)
			if (nm.nd[k][s])
				sume(k, s, [&](int, int r) {
					nm.nd[k + 1][r] = suma(nm.nd[k + 1][r], nm.nd[k][s]);
					return true;
				});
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
	if (k == nv.kn) {
		std::memcpy(text + o, CAPAT, LCAPAT);
		coada_text(text, o + LCAPAT);
		return;
	}
	sume(k, s, [&](int i, int r) {
		am[k] = static_cast<int16_t>(i);
		int l = o;
		for (int j = nv.pc[k]; j < nv.pc[k + 1]; j++) {
			std::memcpy(text + l, scurt[am[nv.niv[j]]], 4);
			l += lscurt[am[nv.niv[j]]];
		}
		coada(k + 1, r, l);
		return true;
	});
}

// Picks the tail that costs least (coada_cost) among those whose texts
// fit the table's widest entries, whose totals give the table no more
// entries than it holds in the width they take, and no more than emax,
// and fills the table.
static void pregatire_coada(uint64_t b)
{
	const int kn = nv.kn, nc = nv.nc, smax = nv.smax;
	const uint64_t nr = nm.nl[1][nv.ptot];
	uint64_t emax = coada_max(nr, b);
	int jos = kn;
	// The search's nodes above each level, and at it.
	static uint64_t noduri[KMAX + 2];
	for (int k = 1; k <= kn; k++) {
		noduri[k] = noduri[k - 1];
		for (int s = 0; s <= smax; s++)
			noduri[k] = suma(noduri[k], nm.nd[k][s]);
	}
	// The empty tail: the line end alone, after every line of the search.
	int kc = kn, lc = coada_latime(LCAPAT);
	uint64_t cost = coada_cost(noduri[kn], 1, lc, nr);
	for (int k = kn - 1, j = nc; k >= 1; k--) {
		for (; j >= nv.pc[k]; j--)
			jos = nv.niv[j] < jos ? nv.niv[j] : jos;
		if (jos < k)
			continue; // a child of this tail is on a level above it
		uint64_t e = 0;
		uint64_t z = 0;
		for (int s = 0; s <= smax; s++)
			if (nm.nd[k][s] && nm.pos[k][s]) {
				e = suma(e, nm.nl[k][s]);
				z = nm.mz[k][s] > z ? nm.mz[k][s] : z;
			}
		int t = static_cast<int>(lung_linie(nc - nv.pc[k] + 1, z)), l = coada_latime(t);
		if (!l || e > emax || !coada_incape(e, t) || kn - k > coada_niveluri())
			continue;
		uint64_t u = coada_cost(noduri[k], e, l, nr);
		if (u <= cost) {
			kc = k;
			lc = l;
			cost = u;
		}
	}
	cd.kc = static_cast<int16_t>(kc);
	cd.oc = nv.pc[kc]; // nc + 1 for the empty tail
	coada_golire(lc);
	for (int s = 0; s <= smax; s++) {
		coada_rest(s);
		if (nm.nd[kc][s] && nm.pos[kc][s])
			coada(kc, s, 0);
		cd.fix[kc][s] = 1;
	}
	for (int k = kc - 1; k >= 1; k--)
		for (int s = 0; s <= smax; s++) {
			int i = nm.imin[k][s];
			cd.fix[k][s] = nm.pos[k][s] && i == nm.imax[k][s] && cd.fix[k + 1][s - i * nv.greu[k]];
		}
}

uint64_t pregatire(int16_t n, const int16_t *v, int16_t p, int16_t plafon)
{
	niveluri(n, v, p, plafon);
	numarare();
	uint64_t b = p >= 0 && p <= RMAX ? octeti(nm.nl[1][p], nm.nz[1][p], nv.nc) : 0;
	if (b)
		pregatire_coada(b);
	return b;
}

// The exact counts, two rows in turn: rows k + 1 and k of nl and nz.
static struct {
	lat nl[2][RMAX + 1], nz[2][RMAX + 1];
} nw;

void numar_lat(int16_t n, const int16_t *v, int16_t p, int16_t plafon, lat &linii, lat &bytes)
{
	niveluri(n, v, p, plafon);
	numarare();
	linii = bytes = lat{};
	if (p < 0 || p > RMAX)
		return;
	int u = 0; // the row of level k + 1
	for (int s = 0; s <= nv.smax; s++)
		nw.nl[u][s] = nw.nz[u][s] = lat{};
	nw.nl[u][0].c[0] = 1;
	for (int k = nv.kn - 1; k >= 1; k--, u ^= 1)
		for (int s = 0; s <= nv.smax; s++) {
			lat &l = nw.nl[u ^ 1][s], &z = nw.nz[u ^ 1][s];
			l = z = lat{};
			sume(k, s, [&](int i, int r) {
				adaugare(l, z, nw.nl[u][r], nw.nz[u][r], i, nv.greu[k]);
				return true;
			});
		}
	linii = nw.nl[u][p];
	bytes = octeti(linii, nw.nz[u][p], nv.nc);
}

// The lines that the current amounts of the levels above the tail begin,
// p being left for the tail: the kept line's text of children 1 to oc - 1,
// and each text of the tail for p.
[[gnu::always_inline]] static inline void afisare(int16_t p) { dout = linii(dout, cap[cd.oc], p); }

void nr_portocale(int16_t k, int16_t p)
{
	if (k == cd.kc) {
		afisare(p);
		return;
	}
	if (p < 0 || p > RMAX)
		return;
	int r = p, m = nv.greu[k], i = nm.imin[k][r], hi = nm.imax[k][r];
	if (i > hi)
		return;
	if (cd.fix[k][r]) {
		for (int g = k; g < cd.kc; g++) {
			int a = nm.imin[g][r];
			sol[g] = static_cast<int16_t>(a);
			r -= a * nv.greu[g];
		}
		linie_sir(nv.pc[k], static_cast<int16_t>(cd.oc - 1), sol, nv.niv);
		afisare(static_cast<int16_t>(r));
		return;
	}
	// The amounts of sume, written out: every amount but the greatest
	// returns here; the greatest, which is sure to leave a rest the later
	// levels can make, comes last, so that nothing of this level is left
	// after its call and the call can take this level's place on the
	// stack.
	for (; i < hi; i++) {
		if (!lasa(k, r, i))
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
	return suma(octeti(nm.nl[k][s], nm.nz[k][s], nv.nc), produs(nm.nl[k][s], z));
}

// The lines below level k that meet block b, where the first line below
// it is byte x0 of the answer: each amount's lines taken as locul places
// them beside the block.
static void bucata(const bloc &b, int16_t k, int16_t p, uint64_t x0, uint64_t z)
{
	int r = p;
	if (r < 0 || r > RMAX)
		return;
	if (k == cd.kc) {
		linii_bloc(b, x0, cap[cd.oc], r);
		return;
	}
	int m = nv.greu[k];
	uint64_t x = x0; // where the lines of the next amount begin
	sume(k, r, [&](int i, int u) {
		uint64_t zi = i == 10 ? z + static_cast<uint64_t>(m) : z, y = suma(x, marime(k + 1, u, zi));
		loc l = locul(b, x, y);
		if (l == DUPA)
			return false;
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
		return true;
	});
}

void facere(const bloc &b) { bucata(b, 1, nv.ptot, 0, 0); }
