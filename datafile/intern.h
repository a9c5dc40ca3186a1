// What the parts of the data-file layer tell one another.
#ifndef INTERN_H
#define INTERN_H

#include "datafile.h"

#include <chrono>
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
int fire_rulare(uint64_t lung); // prepares a run of lung bytes; the threads it starts with
void rezervare(uint64_t lung);
int scriere_bloc(const char *s, std::size_t l);

// The cores this process may use: its affinity mask, and its CPU quota
// where it has one.  cota is the quota that the cgroup folder montare +
// cale and its parents up to montare set, in cores, rounded up, at least
// one; 0 where they set none.  cota_din finds it from the texts of
// /proc/self/cgroup and /proc/self/mountinfo, whose lines it cuts.
int nuclee();
int cota(const char *montare, const char *cale);
int cota_din(char *cgroup, char *mountinfo);

// Whether a run's threads spin for their turns, from the time the first
// of them took to start.
bool rotire_dupa(std::chrono::nanoseconds pornire);

#endif
