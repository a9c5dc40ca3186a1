// Reading "velmo.in", one number at a time.  The input is taken a block at
// a time into bin, each block one read(2), so that nothing is allocated
// and a present input is read whatever memory is left.
#include "intern.h"

#include <cerrno>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

int fin = -1;
int eroare_citire;

enum { TIN = 1 << 16 }; // input block

// bin[poz..lung) is the part of the last block not yet consumed.  gata is
// set once fin has nothing more to give: at the end of the file, or at a
// read that failed.
static unsigned char bin[TIN];
static std::size_t poz, lung;
static int gata;

// The numbers kept for relectura: tin[0..ntin) of at most mtin, ptin
// the next to give again while a second reading is under way (ptin <
// ntin), pierdut set once a number found no room.
static int16_t *tin;
static int mtin, ntin, ptin, pierdut;

void deschidere_intrare() { intrare_din("velmo.in", nullptr, 0); }

void intrare_din(const char *nume, int16_t *pastrat, int max)
{
	poz = lung = 0;
	gata = eroare_citire = 0;
	tin = pastrat;
	mtin = pastrat ? max : 0;
	ntin = ptin = pierdut = 0;
	if (nume[0] == '-' && nume[1] == 0) {
#ifdef _WIN32
		fin = _setmode(0, _O_BINARY) == -1 ? -1 : 0;
#else
		fin = 0;
#endif
		return;
	}
#ifdef _WIN32
	fin = _open(nume, _O_RDONLY | _O_BINARY);
#else
	fin = open(nume, O_RDONLY | O_CLOEXEC);
#endif
}

int relectura()
{
	ptin = 0;
	eroare_citire = 0;
	return pierdut ? -1 : 0;
}

// One read of the next block into bin; its length, 0 at the end of the
// file or at an error.  An interrupted read is tried again.  A read that
// fails is no end of the text: what it would have given is lost, so the
// puzzle was not read in full, and eroare_citire says so.
static std::size_t citire_bloc()
{
	for (;;) {
#ifdef _WIN32
		int k = _read(fin, bin, static_cast<unsigned>(TIN));
#else
		ssize_t k = read(fin, bin, static_cast<std::size_t>(TIN));
#endif
		if (k < 0 && errno == EINTR)
			continue;
		if (k < 0)
			eroare_citire = 1;
		return k > 0 ? static_cast<std::size_t>(k) : 0;
	}
}

// The next byte of the text, without consuming it; -1 at its end.  CR bytes
// are dropped, and a 0x1A ends the text: it is never consumed, so every
// later call stops at it too.
static int urmator()
{
	for (;;) {
		if (poz == lung) {
			if (gata || fin < 0)
				return -1;
			poz = 0;
			lung = citire_bloc();
			if (lung == 0) {
				gata = 1;
				return -1;
			}
		}
		int b = bin[poz];
		if (b == 0x1A)
			return -1;
		if (b != '\r')
			return b;
		poz++;
	}
}

static int cifra(int b) { return b >= '0' && b <= '9'; }

void citire_nr(int16_t &x)
{
	if (ptin < ntin) {
		x = tin[ptin++];
		return;
	}
	int b = urmator();
	while (b == ' ' || (b >= '\t' && b <= '\f')) {
		poz++;
		b = urmator();
	}
	int semn = 1;
	if (b == '+' || b == '-') {
		semn = b == '-' ? -1 : 1;
		poz++;
		b = urmator();
	}
	// The byte that stops a failed read stays unread, so a byte that
	// cannot begin a number stops every later read as well.
	if (!cifra(b)) {
		eroare_citire = 1;
		return;
	}
	int v = 0;
	do {
		if (v <= INT16_MAX) // past the bound only saturation is left
			v = v * 10 + (b - '0');
		poz++;
		b = urmator();
	} while (cifra(b));
	v *= semn;
	x = static_cast<int16_t>(v > INT16_MAX ? INT16_MAX : v < INT16_MIN ? INT16_MIN : v);
	if (ntin < mtin)
		tin[ntin++] = x;
	else
		pierdut = 1;
	ptin = ntin;
}

void inchidere_intrare()
{
	if (fin >= 0) {
#ifdef _WIN32
		(void)_close(fin); // all of it was read already: nothing to lose
#else
		(void)close(fin);
#endif
	}
	fin = -1;
}
