// The text of a distribution line: amounts in decimal, each followed by a
// blank; the kept line that a search rewrites from the first child whose
// amount changed; and the tail table, whose texts end the lines.
#include "intern.h"
#include "proba.h"

// The kept line (see the header), one per thread.
constinit thread_local char lin[KMAX * LNR + FELIE];
constinit thread_local int cap[KMAX + 2];
char scurt[AMAX + 1][4];
int lscurt[AMAX + 1];

// Writes the decimal text of v and a blank at s; returns its length.
int text_nr(int16_t v, char *s)
{
	char d[LNR];
	int k = 0, m = v < 0 ? -v : v, l = 0;
	do {
		d[k++] = static_cast<char>('0' + m % 10);
		m /= 10;
	} while (m);
	if (v < 0)
		s[l++] = '-';
	while (k)
		s[l++] = d[--k];
	s[l++] = ' ';
	return l;
}

// The tail table (see the header).  ne entries are filled, and rests up
// to qn - 1 are begun; cinc[qn] is kept at ne, so that the last rest
// begun holds every entry added since.
int cw = CTMAX; // until coada_golire
char ct[CTOT];
unsigned char cl[CMAX];
uint32_t co[CMAX + 1];
int cinc[RMAX + 2];
static int ne, qn;
int proba_coada;

int coada_niveluri() { return proba_coada > 0 ? proba_coada - 1 : KMAX; }

int coada_latime(int l)
{
	for (int c = 16; c <= CTMAX; c *= 2)
		if (l <= c)
			return c;
	return 0;
}

// Whether the table takes entry e (from 0), of l bytes copied in c, after
// entries of o bytes in all: the one test of what it holds, as each
// entry is written and as a search weighs a tail.
static bool incape(uint64_t e, uint64_t o, int l, int c)
{
	return e < CMAX && l >= 0 && l <= c && c <= CTMAX && o + static_cast<uint64_t>(c) <= CTOT;
}

// The last of e texts of at most l bytes begins at most (e - 1) * l bytes
// in.
bool coada_incape(uint64_t e, int l)
{
	return e == 0 || (e <= CMAX && incape(e - 1, (e - 1) * static_cast<uint64_t>(l < 0 ? 0 : l), l, coada_latime(l)));
}

uint64_t coada_max(uint64_t nr, uint64_t lung)
{
	if (fire_rulare(lung) <= 1)
		return CMAX;
	uint64_t e = nr / 256;
	if (e < 64)
		e = 64;
	if (e > CMAX)
		e = CMAX;
	return e;
}

// The costs are measured ones (docs/design.md, the tail).  A wide copy
// costs every line a little, so a longer tail that needs one pays only
// where the search has many nodes for its lines.
uint64_t coada_cost(uint64_t noduri, uint64_t intrari, int latime, uint64_t nr)
{
	constexpr uint64_t NOD = 35, INTRARE = 500;
	uint64_t l = latime <= 16 ? 7 : latime <= 32 ? 9 : latime <= 64 ? 11 : 15;
	return suma(suma(produs(noduri, NOD), produs(intrari, INTRARE)), produs(nr, l));
}

void coada_golire(int l)
{
	cw = coada_latime(l) ? coada_latime(l) : CTMAX;
	ne = qn = 0;
	cinc[0] = 0;
}

// The search picks its tail so that no rest passes RMAX, no text is wider
// than the copies and the table holds them all.  Should one not fit, it is
// left out, and the run fails as at a failed write: the table is made
// before any block, so nothing of the answer is written, and the status
// is 255.
void coada_rest(int q)
{
	if (q < 0 || q > RMAX) {
		eroare_scriere = 1;
		return;
	}
	while (qn <= q)
		cinc[++qn] = ne;
}

// s has cw bytes, and all of them are copied, the past l into the room of
// the next entry.
void coada_text(const char *s, int l)
{
	if (!incape(static_cast<uint64_t>(ne), co[ne], l, cw)) {
		eroare_scriere = 1;
		return;
	}
	std::memcpy(ct + co[ne], s, static_cast<std::size_t>(cw));
	cl[ne] = static_cast<unsigned char>(l);
	co[ne + 1] = co[ne] + static_cast<uint32_t>(l);
	cinc[qn] = ++ne;
}

// The first line is found by halving, from the lengths of the lines
// before it: line m of rest q begins m * pl + co[e0 + m] - co[e0] bytes
// after x; and so is the first that begins at or past z.b.  Every line
// between them is written whole, at z.d plus its distance from z.a, which
// for the first may lie before z.d.
void linii_bloc(const bloc &z, uint64_t x, int pl, int q)
{
	if (q < 0 || q > RMAX || q >= qn)
		return;
	int e0 = cinc[q], f = cinc[q + 1];
	auto inceput = [&](int e) {
		return x + static_cast<uint64_t>(e - e0) * static_cast<uint64_t>(pl) + (co[e] - co[e0]);
	};
	// The first line that begins past u, of those from lo on; f when none.
	auto dupa = [&](int lo, uint64_t u) {
		int hi = f;
		while (lo < hi) {
			int m = lo + (hi - lo) / 2;
			if (inceput(m) <= u)
				lo = m + 1;
			else
				hi = m;
		}
		return lo;
	};
	int e = dupa(e0, z.a), g = z.b > 0 ? dupa(e, z.b - 1) : e;
	if (e > e0)
		e--; // the line that holds byte z.a
	if (e < g)
		(void)linii_intrari(z.d + (static_cast<int64_t>(inceput(e)) - static_cast<int64_t>(z.a)), pl, e, g);
}
