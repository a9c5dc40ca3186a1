// The text of a distribution line: amounts in decimal, each followed by a
// blank; the kept line that a search rewrites from the first child whose
// amount changed; and the tail table, whose texts end the lines.
#include "intern.h"
#include "proba.h"

#include <cassert>

// The kept line (see the header), one per thread.
constinit thread_local char lin[KMAX * LNR + BLOC];
constinit thread_local int cap[KMAX + 2];
char scurt[11][4];
int lscurt[11];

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
char ct[CMAX][CT];
unsigned char cl[CMAX];
uint32_t co[CMAX + 1];
int cinc[RMAX + 2];
static int ne, qn;
int proba_coada;

int coada_niveluri() { return proba_coada > 0 ? proba_coada - 1 : KMAX; }

void coada_golire()
{
	ne = qn = 0;
	cinc[0] = 0;
}

void coada_rest(int q)
{
	if (q < 0 || q > RMAX)
		return;
	while (qn <= q)
		cinc[++qn] = ne;
}

// The search picks its tail so that no text is too long and the table
// holds them all; the builds that check assertions hold it to that, and
// the others drop a text that does not fit rather than write past the
// table.  s has CT bytes, and all of them are copied, the past l unused.
void coada_text(const char *s, int l)
{
	assert(ne < CMAX && l >= 0 && l <= CT);
	if (ne == CMAX || l < 0 || l > CT)
		return;
	std::memcpy(ct[ne], s, CT);
	cl[ne] = static_cast<unsigned char>(l);
	co[ne + 1] = co[ne] + static_cast<uint32_t>(l);
	cinc[qn] = ++ne;
}

// The first line is found by halving, from the lengths of the lines
// before it: line m of rest q begins m * pl + co[e0 + m] - co[e0] bytes
// after x.  Every line that meets z is written whole, at z.d plus its
// distance from z.a, which for the first may lie before z.d.
void linii_bloc(const bloc &z, uint64_t x, int pl, int q)
{
	if (q < 0 || q > RMAX || q >= qn)
		return;
	int e0 = cinc[q], f = cinc[q + 1];
	auto inceput = [&](int e) {
		return x + static_cast<uint64_t>(e - e0) * static_cast<uint64_t>(pl) + (co[e] - co[e0]);
	};
	int lo = e0, hi = f; // the last line to begin at or before z.a, if any, is in [lo, hi)
	while (hi - lo > 1) {
		int m = lo + (hi - lo) / 2;
		if (inceput(m) <= z.a)
			lo = m;
		else
			hi = m;
	}
	for (int e = lo; e < f; e++) {
		uint64_t u = inceput(e);
		if (u >= z.b)
			break;
		char *d = z.d + (static_cast<int64_t>(u) - static_cast<int64_t>(z.a));
		(void)linie_coada(d, pl, e);
	}
}
