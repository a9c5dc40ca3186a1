// velmo's reading, beside dravik's in one program.
#ifndef CITIRE_VELMO_H
#define CITIRE_VELMO_H

#include <cstdint>

enum { NVMAX = 15 }; // velmo's most children

// Reads the puzzle as velmo does: N into nv, P into p, and child i's
// level, by velmo's friend rule, into niv[i].  Returns velmo's status
// of the reading: 0, 1 or 2.
int citire_velmo(int16_t &nv, int16_t *niv, int16_t &p);

#endif
