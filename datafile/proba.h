// The test-only way into the data-file layer.  The programs never set
// these; the in-process tests and the fuzz targets do, to make many
// blocks on small puzzles with several threads.  0 keeps the default.
// proba_bloc takes effect at the next deschidere_fisiere; the others are
// read as a run is prepared, so a test sets them between runs.  Faults
// at the system calls are no part of the layer: the tests make them at
// the calls themselves.
#ifndef PROBA_H
#define PROBA_H

#include "intern.h"

#include <cstddef>

// Threads, instead of those the cores give, for the tests of threads; read
// as each run is prepared.
extern int proba_lucratori;
extern std::size_t proba_bloc; // bytes of each block, from 1 up
extern int proba_coada;        // levels a search's tail may hold, plus one; at once

#endif
