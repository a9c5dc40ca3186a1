// The group solver's tables.  citire fills them from the puzzle; the search
// reads them.  Every table of children or groups is indexed from 1.
#ifndef DRAVIK_H
#define DRAVIK_H

#include <cstdint>

enum { NMAX = 50 }; // most children, and so most groups

extern int16_t n;                     // N, from 0 to NMAX once read
extern int16_t uz[NMAX + 1];          // uz[i]: the group of child i
// Row g is group g: c[g][0] its size, c[g][1] its lowest-numbered member,
// which opens it, and c[g][2..c[g][0]] its other members, increasing.
extern int16_t c[NMAX + 1][NMAX + 1];
extern int16_t nrc;                   // groups are 1 to nrc - 1
extern int16_t p;                     // P
extern int16_t nrpp;                  // one child's ceiling: P, at most 10
// The path state, one per thread, as each worker of a parallel search
// walks a path of its own.  sol[g]: group g's amount on the path.
extern constinit thread_local int16_t sol[NMAX + 1];
// sol[g] * c[g][0] summed over the groups decided.  A full int, unlike the
// other numbers: every level stores it and the next reads it back at
// once, and a 16-bit store read back that soon is a slow case of
// store-to-load forwarding on common x86 cores.
extern constinit thread_local int sp;

// Reads N, the lists and P, and forms the groups.  Returns 0, or the exit
// status that ends the run without a search: 1 when the puzzle cannot be
// read in full, 2 when N is above NMAX.
int citire();

// Decides group k and every later one.  On entry sp is the total of groups
// 1 to k - 1; on return it holds the total of the last distribution tried,
// since each level sets it for every amount it tries.
void nr_portocale(int16_t k);
void afisare();               // writes the lines that the current path begins

#endif
