// The size of an answer, exact: the counts of the search's tables, over
// the same levels, in wide integers that never saturate.  Nothing is
// searched, so the tables are two rows of totals.
#include "cautare.h"
#include "niveluri.h"

// Row k of nl and nz, as the search's tables hold them: nl[s] the lines
// that levels k on make with the total s, nz[s] the amounts of 10 on
// them, once per child.
static lat nl[2][RMAX + 1], nz[2][RMAX + 1];
static int16_t g[KMAX + 2];

void numar_lat(int16_t n, const int16_t *niv, int16_t p, int16_t plafon, lat &linii, lat &octeti)
{
	int kn = greutati(n, niv, g) + 1, nc = 0;
	int plaf = plafon < AMAX ? plafon : AMAX;
	linii = octeti = lat{};
	if (p < 0 || p > RMAX)
		return;
	for (int k = 1; k < kn; k++)
		nc += g[k];
	int u = 0; // the row of level k + 1
	for (int s = 0; s <= p; s++)
		nl[u][s] = nz[u][s] = lat{};
	nl[u][0].c[0] = 1;
	for (int k = kn - 1; k >= 1; k--, u ^= 1) {
		lat *l = nl[u ^ 1], *z = nz[u ^ 1];
		int m = g[k];
		for (int s = 0; s <= p; s++) {
			l[s] = z[s] = lat{};
			for (int i = 1; i <= plaf && i * m <= s; i++) {
				int r = s - i * m;
				adunare(l[s], nl[u][r]);
				adunare(z[s], nz[u][r]);
				if (i == 10) {
					lat t = nl[u][r];
					produs(t, static_cast<uint32_t>(m));
					adunare(z[s], t);
				}
			}
		}
	}
	linii = nl[u][p];
	octeti = linii;
	produs(octeti, static_cast<uint32_t>(lung_linie(nc, 0)));
	adunare(octeti, nz[u][p]);
}
