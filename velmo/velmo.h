// The per-child solver's tables.  citire fills them from the puzzle; the
// friend rule reads them.  Children are numbered from 1.
#ifndef VELMO_H
#define VELMO_H

#include <cstdint>

enum { NMAX = 15 }; // most children

extern int16_t n;                     // N, from 0 to NMAX once read
// a[i][f] is 1 when child i's own list names f (0 to 15).  Only a[i][1]
// to a[i][i - 1] have effect: see prieten.
extern int16_t a[NMAX + 1][NMAX + 1];

// Reads N, the lists and P (into p).  Returns 0, or the exit status that
// ends the run without a search: 1 when the puzzle cannot be read in
// full, 2 when N is above NMAX.
int citire(int16_t &p);

// The friend rule: child i takes the amount of the lowest-numbered child
// below it that its own list names.  Returns that child, or 0 when child
// i is free.
int16_t prieten(int16_t i);

// The search's levels, by the friend rule: niv[i] is child i's level.  A
// free child opens the next level, and every other child is on its
// earlier friend's, which comes before it.
void niveluri(int16_t *niv);

#endif
