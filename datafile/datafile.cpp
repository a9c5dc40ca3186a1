// Opening both data files, and closing what is still open when the
// program ends.
#include "intern.h"

#include <cstdlib>

// The end of the program closes what is still open.  std::_Exit is the
// one way to change the status from here; no stream of stdio is left to
// flush by then.
static void la_sfarsit()
{
	inchidere_intrare();
	if (iesire_deschisa && inchidere_iesire() != 0)
		std::_Exit(255);
}

void deschidere_fisiere()
{
	static int inscris;
	if (!inscris)
		inscris = std::atexit(la_sfarsit) == 0;
	for (int16_t v = 1; v <= 10; v++)
		lscurt[v] = text_nr(v, scurt[v]);
	deschidere_intrare();
	(void)inchidere_iesire(); // a run that never closed its output ends here
	deschidere_iesire();
}
