// Opening both data files, the start of the puzzle, and the end of a run:
// its exit status, and what is still open when the program ends.
#include "intern.h"

#include <cstdlib>

int stare_iesire(int st) { return inchidere_iesire() != 0 ? 255 : st; }

// The end of the program closes what is still open, and a failed write
// then takes the place of the status that main returned.  std::_Exit is
// the one way to change the status from here; no stream of stdio is left
// to flush by then.
static void la_sfarsit()
{
	inchidere_intrare();
	if (iesire_deschisa) {
		int st = stare_iesire(0);
		if (st != 0)
			std::_Exit(st);
	}
}

void deschidere_fisiere()
{
	static int inscris;
	if (!inscris)
		inscris = std::atexit(la_sfarsit) == 0;
	for (int16_t v = 1; v <= AMAX; v++)
		lscurt[v] = text_nr(v, scurt[v]);
	deschidere_intrare();
	(void)inchidere_iesire(); // a run that never closed its output ends here
	deschidere_iesire();
}

int citire_n(int16_t &n, int16_t nmax)
{
	citire_nr(n);
	if (eroare_citire)
		return 1;
	if (n > nmax)
		return 2;
	if (n < 0)
		n = 0;
	return 0;
}

// The list counter is wider than a number, so that a list of 32767
// entries ends.
void citire_liste(int16_t n, void (*intrare)(int16_t i, int16_t f))
{
	for (int16_t i = 1; i <= n && !eroare_citire; i++) {
		int16_t nf = 0;
		citire_nr(nf);
		for (int j = 1; j <= nf && !eroare_citire; j++) {
			int16_t f = 0;
			citire_nr(f);
			if (!eroare_citire)
				intrare(i, f);
		}
	}
}
