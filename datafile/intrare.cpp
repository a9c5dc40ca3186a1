// Reading "velmo.in", one number at a time.  The input is taken a block at
// a time into bin, with stdio's own buffering off, so each block is one
// system call.
#include "intern.h"

std::FILE *fin;
int eroare_citire;

enum { TIN = 1 << 16 }; // input block

// bin[poz..lung) is the part of the last block not yet consumed.  gata is
// set once fin has nothing more to give: end of file or a read error.
static unsigned char bin[TIN];
static std::size_t poz, lung;
static int gata;

void deschidere_intrare()
{
	poz = lung = 0;
	gata = eroare_citire = 0;
	fin = std::fopen("velmo.in", "rb");
	// Should this fail, stdio's buffer is merely one copy more.
	if (fin)
		(void)std::setvbuf(fin, nullptr, _IONBF, 0);
}

// The next byte of the text, without consuming it; -1 at its end.  CR bytes
// are dropped, and a 0x1A ends the text: it is never consumed, so every
// later call stops at it too.
static int urmator()
{
	for (;;) {
		if (poz == lung) {
			if (gata || !fin)
				return -1;
			poz = 0;
			lung = std::fread(bin, 1, TIN, fin);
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
}

void inchidere_intrare()
{
	if (fin)
		(void)std::fclose(fin); // all of it was read already: nothing to lose
	fin = nullptr;
}
