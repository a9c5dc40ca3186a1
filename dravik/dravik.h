// The group solver's tables.  citire fills them from the puzzle, and the
// groups are the levels of the search.  Every table of children or groups
// is indexed from 1.
#ifndef DRAVIK_H
#define DRAVIK_H

#include "datafile.h"

#include <cstdint>

enum { NMAX = KMAX }; // most children, and so most groups: as many as a line holds

extern int16_t n;                     // N, from 0 to NMAX once read
// uz[i]: the group of child i.  The groups are numbered from 1 in the
// order of their lowest-numbered members, so uz[i] is at most one more
// than the greatest uz[j] for j below i.
extern int16_t uz[NMAX + 1];
extern int16_t p;                     // P
extern int16_t nrpp;                  // one child's ceiling: P, at most 10

// Reads N, the lists and P, and forms the groups.  Returns 0, or the exit
// status that ends the run without a search: 1 when the puzzle cannot be
// read in full, 2 when N is above NMAX.
int citire();

#endif
