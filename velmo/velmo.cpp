// velmo: lists every way to share P oranges among N children, 1 to 10
// each, friends alike, deciding the amounts child by child.
#include "velmo.h"

#include "datafile.h"

enum { SMAX = 10 * NMAX }; // no total of children can pass this

// pr[i] is child i's earlier friend, 0 for a free child.  Following pr
// from i ends at the free child rad[i] whose amount i takes; w[f] counts
// the children with rad f, f included, and is 0 unless f is free.
static int16_t pr[NMAX + 1], rad[NMAX + 1], w[NMAX + 1];

// pos[i][s] is 1 when the free children from i to n, each giving one
// amount from 1 to 10 to all w of its children, can make exactly s.  For a
// free child i, jmin[i][s] and jmax[i][s] are the least and the greatest
// amount of child i that leaves the free children after i a sum they can
// make; jmin > jmax when none does.
static unsigned char pos[NMAX + 2][SMAX + 1];
static unsigned char jmin[NMAX + 1][SMAX + 1], jmax[NMAX + 1][SMAX + 1];

// gol[i] is 1 when some free child after i weighs more than one.  Only
// then can the amounts between jmin and jmax leave a gap.
static unsigned char gol[NMAX + 2];

// nl[i][s] is the number of ways the free children from i to n can make
// exactly s, that is the lines below; nz[i][s] the number of amounts of
// 10 on those lines, counted once per child that takes it (w of them for
// a free child).  Both saturate at SAT.  nl[i][s] > 0 exactly where
// pos[i][s] is 1.
static uint64_t nl[NMAX + 2][SMAX + 1], nz[NMAX + 2][SMAX + 1];

// mz[i][s] is the most amounts of 10, counted as in nz, on one of those
// lines; nd[i][s] is the number of times that the search enters the level
// of child i with s left for the free children from i on, saturating at
// SAT.
static unsigned char mz[NMAX + 2][SMAX + 1];
static uint64_t nd[NMAX + 2][SMAX + 1];

static int16_t ptot; // P

// The tail: children ic to n, whose texts the tail table holds.  Each of
// them is free or takes the amount of a free child among them, so that
// the rest left for them is all that their texts depend on.
static int16_t ic;

// On entry to the level of child i: what children i to n that follow a
// free child below i will take, the sum of st[rad[j]] over them.  So
// p - rez is left for the free children from i on, and a level is entered
// only when pos says they can use it up exactly: every level entered
// writes at least one line.  A free child sets rez for each amount it
// tries, so no level gives it back on return.  No child of the tail
// follows one above it, so rez is 0 at child ic.
static constinit thread_local int rez;

// Where the search writes its next line, in the block at hand.
static constinit thread_local char *dout;

// Child i follows child j, and rez counted it.
static void urmare(int16_t i, int16_t j)
{
	st[i] = st[j];
	linie_nr(i, st[i]);
	rez -= st[i];
}

// Free child i takes amount j, with rez at r before it: its later
// followers take j each.
static void alegere(int16_t i, int16_t j, int r)
{
	st[i] = j;
	linie_nr(i, j);
	rez = r + j * (w[i] - 1);
}

static void pregatire()
{
	for (int16_t i = 1; i <= n; i++) {
		pr[i] = prieten(i);
		rad[i] = pr[i] ? rad[pr[i]] : i;
		w[i] = 0;
		w[rad[i]]++;
	}
	// Only totals up to P are ever looked up: the rest of P never grows.
	int smax = SMAX;
	if (ptot < smax)
		smax = ptot;
	for (int s = 0; s <= smax; s++) {
		pos[n + 1][s] = s == 0;
		nl[n + 1][s] = s == 0;
		nz[n + 1][s] = mz[n + 1][s] = 0;
	}
	for (int i = n; i >= 1; i--) {
		gol[i] = i < n && (gol[i + 1] || w[i + 1] > 1);
		for (int s = 0; s <= smax; s++) {
			jmin[i][s] = 11;
			jmax[i][s] = 0;
			nl[i][s] = w[i] ? 0 : nl[i + 1][s];
			nz[i][s] = w[i] ? 0 : nz[i + 1][s];
			mz[i][s] = w[i] ? 0 : mz[i + 1][s];
			for (unsigned char j = 1; w[i] && j <= 10 && j * w[i] <= s; j++) {
				int r = s - j * w[i];
				if (!pos[i + 1][r])
					continue;
				jmin[i][s] = jmin[i][s] < j ? jmin[i][s] : j;
				jmax[i][s] = j;
				nl[i][s] = suma_sat(nl[i][s], nl[i + 1][r]);
				nz[i][s] = suma_sat(nz[i][s], nz[i + 1][r]);
				int m = mz[i + 1][r] + (j == 10 ? w[i] : 0);
				mz[i][s] = static_cast<unsigned char>(m > mz[i][s] ? m : mz[i][s]);
				if (j == 10)
					nz[i][s] = suma_sat(nz[i][s], produs_sat(nl[i + 1][r], static_cast<uint64_t>(w[i])));
			}
			pos[i][s] = w[i] ? jmin[i][s] <= jmax[i][s] : pos[i + 1][s];
		}
	}
	// How often each level is entered with each rest, from P at child 1
	// down.
	for (int i = 1; i <= n + 1; i++)
		for (int s = 0; s <= smax; s++)
			nd[i][s] = i == 1 && s == ptot;
	for (int i = 1; i <= n; i++)
		for (int s = 0; s <= smax; s++) {
			if (!nd[i][s] || !pos[i][s])
				continue;
			if (!w[i])
				nd[i + 1][s] = suma_sat(nd[i + 1][s], nd[i][s]);
			for (int j = 1; w[i] && j <= 10 && j * w[i] <= s; j++)
				if (pos[i + 1][s - j * w[i]])
					nd[i + 1][s - j * w[i]] = suma_sat(nd[i + 1][s - j * w[i]], nd[i][s]);
		}
	rez = 0;
}

// The bytes of the whole answer.
static uint64_t total()
{
	return ptot >= 0 && ptot <= SMAX ? octeti(nl[1][ptot], nz[1][ptot], n) : 0;
}

// The tail's texts, one for each way that children i to n can share s,
// in the order of the search: text holds the children before i, o bytes.
static char text[CTMAX + 4];
static int16_t am[NMAX + 2];

static void coada(int i, int s, int o)
{
	if (i > n) {
		std::memcpy(text + o, "\r\n", 2);
		coada_text(text, o + 2);
		return;
	}
	if (pr[i]) {
		am[i] = am[pr[i]];
		std::memcpy(text + o, scurt[am[i]], 4);
		coada(i + 1, s, o + lscurt[am[i]]);
		return;
	}
	for (int j = jmin[i][s]; j <= jmax[i][s]; j++) {
		if (!pos[i + 1][s - j * w[i]])
			continue;
		am[i] = static_cast<int16_t>(j);
		std::memcpy(text + o, scurt[j], 4);
		coada(i + 1, s - j * w[i], o + lscurt[j]);
	}
}

// Picks the tail that costs least (coada_cost) among those whose texts
// fit the table's widest entries, whose rests give the table no more
// entries than it holds in the width they take, and no more than emax,
// and fills the table.
static void pregatire_coada(uint64_t b)
{
	uint64_t emax = coada_max(nl[1][ptot], b);
	int smax = SMAX, jos = n + 1;
	if (ptot < smax)
		smax = ptot;
	// The search's nodes above each level, and at it.
	static uint64_t noduri[NMAX + 2];
	for (int i = 1; i <= n + 1; i++) {
		noduri[i] = noduri[i - 1];
		for (int s = 0; s <= smax; s++)
			noduri[i] = suma_sat(noduri[i], nd[i][s]);
	}
	// The empty tail: the line end alone, after every line of the search.
	ic = static_cast<int16_t>(n + 1);
	int lc = coada_latime(2);
	uint64_t cost = coada_cost(noduri[n + 1], 1, lc, nl[1][ptot]);
	for (int u = n; u >= 1; u--) {
		jos = rad[u] < jos ? rad[u] : jos;
		if (jos < u)
			continue; // a child of this tail follows one above it
		uint64_t e = 0;
		int z = 0;
		for (int s = 0; s <= smax; s++)
			if (nd[u][s] && pos[u][s]) {
				e = suma_sat(e, nl[u][s]);
				z = mz[u][s] > z ? mz[u][s] : z;
			}
		int t = 2 * (n - u + 1) + 2 + z, l = coada_latime(t);
		if (!l || e > emax || !coada_incape(e, t) || n - u + 1 > coada_niveluri())
			continue;
		uint64_t k = coada_cost(noduri[u], e, l, nl[1][ptot]);
		if (k <= cost) {
			ic = static_cast<int16_t>(u);
			lc = l;
			cost = k;
		}
	}
	coada_golire(lc);
	for (int s = 0; s <= smax; s++) {
		coada_rest(s);
		if (nd[ic][s] && pos[ic][s])
			coada(ic, s, 0);
	}
}

void nr_portocale(int16_t i, int16_t p)
{
	if (i == ic) {
		dout = linii(dout, cap[ic], p);
		return;
	}
	int16_t j = pr[i];
	if (j) {
		// The path is already known to end well.
		urmare(i, j);
		nr_portocale(static_cast<int16_t>(i + 1), static_cast<int16_t>(p - st[i]));
		return;
	}
	int q = p - rez; // for the free children from i on
	if (q < 0 || q > SMAX)
		return;
	int r = rez, wi = w[i];
	int16_t hi = jmax[i][q];
	j = jmin[i][q];
	if (j > hi)
		return;
	// Every amount but the greatest returns here; the greatest, which is
	// sure to leave a rest the later children can make, comes last, so
	// that nothing of this level is left after its call and the call can
	// take this level's place on the stack.
	for (; j < hi; j++) {
		if (gol[i] && !pos[i + 1][q - j * wi])
			continue;
		alegere(i, j, r);
		nr_portocale(static_cast<int16_t>(i + 1), static_cast<int16_t>(p - j));
	}
	alegere(i, j, r);
	nr_portocale(static_cast<int16_t>(i + 1), static_cast<int16_t>(p - j));
}

// The bytes of the lines below the level of child i, with s left for the
// free children from i on, when the children above hold z amounts of 10.
static uint64_t marime(int i, int s, uint64_t z)
{
	return suma_sat(octeti(nl[i][s], nz[i][s], n), produs_sat(nl[i][s], z));
}

// The lines below the level of child i that meet block b, where the first
// line below it is byte x of the answer: each amount's lines taken as
// locul places them beside the block.
static void bucata(const bloc &b, int16_t i, int16_t p, uint64_t x, uint64_t z)
{
	if (i == ic) {
		linii_bloc(b, x, cap[ic], p);
		return;
	}
	int16_t j = pr[i];
	if (j) {
		urmare(i, j);
		bucata(b, static_cast<int16_t>(i + 1), static_cast<int16_t>(p - st[i]), x, z);
		return;
	}
	int q = p - rez, r = rez, wi = w[i];
	if (q < 0 || q > SMAX)
		return;
	for (j = jmin[i][q]; j <= jmax[i][q]; j++) {
		int u = q - j * wi;
		if (!pos[i + 1][u])
			continue;
		uint64_t zj = j == 10 ? z + static_cast<uint64_t>(wi) : z, y = suma_sat(x, marime(i + 1, u, zj));
		loc l = locul(b, x, y);
		if (l == DUPA)
			return;
		if (l != INAINTE) {
			alegere(i, j, r);
			if (l == INTREG) {
				dout = b.d + (x - b.a);
				nr_portocale(static_cast<int16_t>(i + 1), static_cast<int16_t>(p - j));
			} else {
				bucata(b, static_cast<int16_t>(i + 1), static_cast<int16_t>(p - j), x, zj);
			}
		}
		x = y;
	}
}

static void facere(const bloc &b)
{
	rez = 0;
	bucata(b, 1, ptot, 0, 0);
}

int main()
{
	int16_t p = 0;
	deschidere_fisiere();
	int r = citire(p);
	if (r == 0 && n == 0) {
		if (p == 0)
			scriere_linie(0);
	} else if (r == 0) {
		ptot = p;
		pregatire();
		uint64_t b = total();
		if (b)
			pregatire_coada(b);
		rulare(b, facere);
	}
	// The files close when the program ends; a failed write then makes
	// the status 255.
	return r;
}
