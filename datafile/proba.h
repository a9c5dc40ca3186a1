// The test-only way into the data-file layer.  The programs never set
// these; the in-process tests and the fuzz targets do, to run many tasks
// and many buffers on small puzzles.  0 keeps the default.  Each takes
// effect at the next deschidere_fisiere.
#ifndef PROBA_H
#define PROBA_H

#include <atomic>
#include <cstddef>

extern int proba_lucratori;      // workers, instead of the usable cores
extern std::size_t proba_tampon; // bytes of each output buffer, at least LMAX

// Faults at the system-call boundary.  proba_scrieri counts the write(2)
// calls of the process; the one numbered proba_esec_scriere (from 1)
// fails with errno proba_esec, or takes only half its bytes when
// proba_esec is PROBA_SCURT.  A nonzero proba_esec_inchidere makes the
// close of "velmo.out" fail.  These take effect at once.
enum { PROBA_SCURT = -1 };
extern std::atomic<long> proba_scrieri;
extern long proba_esec_scriere;
extern int proba_esec, proba_esec_inchidere;

#endif
