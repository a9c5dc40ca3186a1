// The levels of a search as it numbers them, for the count beside it.
#ifndef NIVELURI_H
#define NIVELURI_H

#include <cstdint>

// Numbers the levels of children 1 to n, child j asking for level v[j],
// as pregatire does, and puts level k's weight at g[k]; returns the
// number of levels.  The search's own tables hold these levels after it.
int16_t greutati(int16_t n, const int16_t *v, int16_t *g);

#endif
