// The test-only way into the data-file layer.  The programs never set
// these; the in-process tests and the fuzz targets do, to make many
// blocks on small puzzles with several threads.  0 keeps the default.
// Each takes effect at the next deschidere_fisiere.
#ifndef PROBA_H
#define PROBA_H

#include <atomic>
#include <cstddef>
#include <cstdint>

constexpr int WMAX = 3; // most threads of a run, the calling one included

// Threads, instead of those the cores give, for the tests of threads; read
// as each run is set up.
extern int proba_lucratori;
extern std::size_t proba_bloc; // bytes of each block, from 1 up
extern int proba_coada;        // levels a search's tail may hold, plus one; at once
// The bytes reserved for the answer on the disk by the last run.
extern uint64_t proba_rezervat;

// Faults at the system-call boundary.  proba_scrieri counts the write(2)
// calls of the process; the one numbered proba_esec_scriere (from 1)
// fails with errno proba_esec, or takes only half its bytes when
// proba_esec is PROBA_SCURT.  A nonzero proba_esec_inchidere makes the
// close of "velmo.out" fail.  These take effect at once.
enum { PROBA_SCURT = -1 };
extern std::atomic<long> proba_scrieri;
extern long proba_esec_scriere;
extern int proba_esec, proba_esec_inchidere;

// The file system's answer to the reservation: with proba_fs nonzero,
// its fragment size and free fragments are proba_frsize and
// proba_bavail, not what the host says.
extern int proba_fs;
extern unsigned long proba_frsize, proba_bavail;

#endif
