// The text of a distribution line: amounts in decimal, each followed by a
// blank, and the kept line that a search rewrites from the first child
// whose amount changed.
#include "intern.h"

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
