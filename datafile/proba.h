// The test-only way into the data-file layer.  The programs never set
// these; the in-process tests and the fuzz targets do, to run many tasks
// and many buffers on small puzzles.  0 keeps the default.  Each takes
// effect at the next deschidere_fisiere.
#ifndef PROBA_H
#define PROBA_H

#include <cstddef>

extern int proba_lucratori;      // workers, instead of the usable cores
extern std::size_t proba_tampon; // bytes of each output buffer, at least LMAX

#endif
