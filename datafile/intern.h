// What the parts of the data-file layer tell one another.
#ifndef INTERN_H
#define INTERN_H

#include "datafile.h"

#include <cstddef>

constexpr std::size_t TB = 1 << 20; // bytes of one block of the answer
constexpr int WMAX = 3;             // most threads of a run, the calling one included

extern std::size_t tb;      // bytes of each block of this run: TB, or what a test set
extern int iesire_deschisa; // "velmo.out" has been opened and not closed

void deschidere_intrare(); // opens "velmo.in"
void deschidere_iesire();  // creates or empties "velmo.out"

// The file.  rezervare reserves the answer's room on the disk;
// scriere_bloc writes s[0..l) at the file's end, and returns 1 when that
// failed, after which nothing more is written; golire writes what the
// appends of scriere_nr and its kin hold.
// The appends go to direct, which is the calling thread's block buffer:
// a run writes what they hold before it makes a block.
extern char *const direct;
int fire_rulare(uint64_t lung); // the threads that rulare runs for an answer of lung bytes
void rezervare(uint64_t lung);
int scriere_bloc(const char *s, std::size_t l);
void golire();

#endif
