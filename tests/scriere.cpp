#include "scriere.h"

#include "intern.h"

#include <cstring>

// bloc_linii[0..nb): the bytes appended and not yet written, a block at most.
static char bloc_linii[TB];
static std::size_t nb;

void golire_linii()
{
	if (nb)
		(void)scriere_bloc(bloc_linii, nb);
	nb = 0;
}

// Fills the block to its end before writing it, so that a line may run
// across a block's edge.
static void adaugare(const char *s, std::size_t l)
{
	while (l) {
		std::size_t k = TB - nb < l ? TB - nb : l;
		std::memcpy(bloc_linii + nb, s, k);
		nb += k;
		s += k;
		l -= k;
		if (nb == TB)
			golire_linii();
	}
}

void scriere_nr(int16_t v)
{
	char s[LNR];
	int l = text_nr(v, s);
	adaugare(s, static_cast<std::size_t>(l));
}

void sfarsit_linie() { adaugare(CAPAT, LCAPAT); }
