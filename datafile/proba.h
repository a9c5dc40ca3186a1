// The test-only way into the data-file layer.  The programs never set
// these; the in-process tests and the fuzz targets do, to make many
// blocks on small puzzles with several threads.  0 keeps the default.
// proba_bloc takes effect at the next deschidere_fisiere; the others are
// read as a run is prepared and while it runs, so a test sets them
// between runs.  Faults at the system calls are no part of the layer:
// the tests make them at the calls themselves.
#ifndef PROBA_H
#define PROBA_H

#include "intern.h"

#include <cstddef>

extern int proba_lucratori;    // threads, instead of those the cores give
extern std::size_t proba_bloc; // bytes of each block, from 1 up
extern int proba_coada;        // levels a search's tail may hold, plus one; at once
// Nonzero: every thread of a run takes its first block before any of
// them makes one, so that each thread started makes blocks, however the
// host schedules them.
extern int proba_intalnire;
// Nonzero: a thread that waits for the file's turn spins for at most
// proba_rotire nanoseconds, holding the turn's lock, so that the turn
// cannot move on during a spin: every spin runs to its end and then
// sleeps.  Spins happen only where each thread has a core.
extern int proba_rotire;

// What the last run did, for the tests to see what they test: the
// threads it ran and the blocks each of them made.
extern int proba_fire;
extern long long proba_facute[WMAX];

#endif
