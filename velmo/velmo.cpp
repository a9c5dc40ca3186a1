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

static int16_t ptot; // P

// On entry to the level of child i: what children i to n that follow a
// free child below i will take, the sum of st[rad[j]] over them.  So
// p - rez is left for the free children from i on, and a level is entered
// only when pos says they can use it up exactly: every level entered
// writes at least one line.  A free child sets rez for each amount it
// tries, so no level gives it back on return.
static constinit thread_local int rez;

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
		nz[n + 1][s] = 0;
	}
	for (int i = n; i >= 1; i--) {
		gol[i] = i < n && (gol[i + 1] || w[i + 1] > 1);
		for (int s = 0; s <= smax; s++) {
			jmin[i][s] = 11;
			jmax[i][s] = 0;
			nl[i][s] = w[i] ? 0 : nl[i + 1][s];
			nz[i][s] = w[i] ? 0 : nz[i + 1][s];
			for (unsigned char j = 1; w[i] && j <= 10 && j * w[i] <= s; j++) {
				int r = s - j * w[i];
				if (!pos[i + 1][r])
					continue;
				jmin[i][s] = jmin[i][s] < j ? jmin[i][s] : j;
				jmax[i][s] = j;
				nl[i][s] = suma_sat(nl[i][s], nl[i + 1][r]);
				nz[i][s] = suma_sat(nz[i][s], nz[i + 1][r]);
				if (j == 10)
					nz[i][s] = suma_sat(nz[i][s], produs_sat(nl[i + 1][r], static_cast<uint64_t>(w[i])));
			}
			pos[i][s] = w[i] ? jmin[i][s] <= jmax[i][s] : pos[i + 1][s];
		}
	}
	rez = 0;
}

// The bytes of the whole answer.
static uint64_t total()
{
	return ptot >= 0 && ptot <= SMAX ? octeti(nl[1][ptot], nz[1][ptot], n) : 0;
}

// Splitting the search into tasks, in the order of its lines.  pref[1..i-1]
// are the amounts of the children above the subtree at hand; s is what
// they and their later followers take, and z the amounts of 10 among
// those children.  A subtree of at most prag bytes is one task; a larger
// one is split by the amount of child i, or passed through when child i
// follows an earlier one.
static uint8_t pref[NMAX + 2];
static uint64_t prag;

static void impartire(int i, int s, uint64_t z)
{
	int q = ptot - s, wi = w[i];
	uint64_t l = nl[i][q], b = suma_sat(octeti(l, nz[i][q], n), produs_sat(l, z));
	if (b <= prag || i >= n) {
		sarcina_noua(b, static_cast<int16_t>(i - 1), pref);
		return;
	}
	if (pr[i]) {
		pref[i] = pref[pr[i]];
		impartire(i + 1, s, z);
		return;
	}
	for (int j = jmin[i][q]; j <= jmax[i][q]; j++) {
		if (!pos[i + 1][q - j * wi])
			continue;
		pref[i] = static_cast<uint8_t>(j);
		impartire(i + 1, s + j * wi, j == 10 ? z + static_cast<uint64_t>(wi) : z);
	}
}

// The whole split, from the first level.
static void sarcini()
{
	prag = prag_sarcina();
	impartire(1, 0, 0);
}

// One task: its children's amounts set, with their text in this thread's
// kept line, and the search from the next child.
static void desfasurare(const sarcina &t)
{
	int d = t.ad, s = 0, r = 0;
	for (int k = 1; k <= d; k++) {
		st[k] = t.am[k];
		linie_nr(static_cast<int16_t>(k), st[k]);
		s += st[k];
	}
	for (int k = d + 1; k <= n; k++)
		if (rad[k] <= d)
			r += st[rad[k]];
	rez = r;
	nr_portocale(static_cast<int16_t>(d + 1), static_cast<int16_t>(ptot - s));
}

void nr_portocale(int16_t i, int16_t p)
{
	int16_t j = pr[i];
	if (i == n) {
		if (j ? st[j] == p : p >= 1 && p <= 10) {
			st[n] = p;
			linie_nr(n, p);
			scriere_linie(n);
		}
		return;
	}
	if (j) {
		// rez counted child i; the path is already known to end well.
		st[i] = st[j];
		linie_nr(i, st[i]);
		rez -= st[i];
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
		st[i] = j;
		linie_nr(i, j);
		rez = r + j * (wi - 1); // its later followers take j each
		nr_portocale(static_cast<int16_t>(i + 1), static_cast<int16_t>(p - j));
	}
	st[i] = j;
	linie_nr(i, j);
	rez = r + j * (wi - 1);
	nr_portocale(static_cast<int16_t>(i + 1), static_cast<int16_t>(p - j));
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
		rulare(total(), sarcini, desfasurare);
	}
	// The files close when the program ends; a failed write then makes
	// the status 255.
	return r;
}
