// The appends of the plain searches in tests/ref/ and of the layer's
// tests: each line written an amount at a time into a block of their own,
// which goes to "velmo.out" through the layer's scriere_bloc when full.
// golire_linii writes what is left; a run calls it before the output
// closes.
#ifndef SCRIERE_H
#define SCRIERE_H

#include <cstdint>

// Append, in order: the decimal text of v and a blank; the line end.
void scriere_nr(int16_t v);
void sfarsit_linie();
void golire_linii();

#endif
