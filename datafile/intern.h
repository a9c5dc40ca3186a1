// What the parts of the data-file layer tell one another.
#ifndef INTERN_H
#define INTERN_H

#include "datafile.h"

#include <cstddef>
#include <cstdint>

constexpr std::size_t TB = 1 << 20; // bytes of one block of the answer
constexpr int WMAX = 3;             // most threads of a run, the calling one included

extern std::size_t tb;      // bytes of each block of this run: TB, or what a test set
extern int iesire_deschisa; // "velmo.out" has been opened and not closed

void deschidere_intrare(); // opens "velmo.in"
void deschidere_iesire();  // creates or empties "velmo.out"

// The file.  rezervare reserves the answer's room on the disk;
// scriere_bloc writes s[0..l) at the file's end, and returns 1 when that
// failed, after which nothing more is written.
int fire_rulare(uint64_t lung); // the threads that rulare starts with for an answer of lung bytes
void rezervare(uint64_t lung);
int scriere_bloc(const char *s, std::size_t l);

// The cores this process may use: its affinity mask, and its CPU quota
// where it has one.  cota is the quota that the cgroup folder montare +
// cale and its parents up to montare set, in cores, rounded up, at least
// one; 0 where they set none.
int nuclee();
int cota(const char *montare, const char *cale);

// What a run whose threads spin for their turns measures of itself over
// a window of blocks, in nanoseconds: the file's time, from the end of
// the write before the window to the end of its last; the time of its
// writes; the time its blocks took to make; and the CPU time of that
// making, or -1 where the host cannot tell it.  rotire_dupa says whether
// the spins still pay: while the file took no longer than the same
// blocks made and written one after the other, which is what one thread
// would take, and the threads kept their cores while they made them.
// fire_dupa is how many of the are threads that a run has keep its file
// busy: each makes its block while the blocks of the others are written,
// so k threads keep up while the making of a block, a quarter more for
// what varies, takes no longer than k - 1 writes.
struct fereastra {
	int64_t fisier, scrieri, faceri, cpu;
};
bool rotire_dupa(const fereastra &f);
int fire_dupa(const fereastra &f, int are);

#endif
