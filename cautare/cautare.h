// The search of both solvers, past their reading.  The children fall into
// levels, and each level gives one amount, 1 to a ceiling, to every child
// on it: its weight is the number of those children.  A line is an amount
// for each level such that the weighted amounts add up to P.  A level of
// dravik's is a group; a level of velmo's is a free child with every
// child that takes its amount.
//
// Levels are numbered from 1 in the order of their first children.  So
// every child from the first child of level k up to the first child of
// level k + 1 is on level k or an earlier one: once levels 1 to k have
// their amounts, the line's text is known up to the first child of level
// k + 1, and the lines come out in the order of their amounts, child by
// child.
#ifndef CAUTARE_H
#define CAUTARE_H

#include "datafile.h"
#include "lat.h"

#include <cstdint>

// Fills the search's tables for children 1 to n (0 to KMAX), child j on
// level niv[j], each level given an amount from 1 to plafon (at most
// AMAX), the amounts adding up to p; then chooses the tail and fills the
// tail table.  Returns the bytes of the answer, 0 when it has no line.
uint64_t pregatire(int16_t n, const int16_t *niv, int16_t p, int16_t plafon);

// The lines and the bytes of the answer that pregatire makes of the same
// puzzle, counted exactly, as a count of the answer's size alone; the
// search's tables are then not ready for facere.
void numar_lat(int16_t n, const int16_t *niv, int16_t p, int16_t plafon, lat &linii, lat &octeti);

// Makes bytes [z.a, z.b) of the answer at z.d, for rulare.
void facere(const bloc &z);

// One level of the search, by the name that both programs give it:
// decides level k and every later one, with p oranges left for them, and
// writes their lines.  facere calls it for each subtree whose lines lie
// within its block.
void nr_portocale(int16_t k, int16_t p);

#endif
