// What the parts of the data-file layer tell one another.
#ifndef INTERN_H
#define INTERN_H

#include "datafile.h"

enum { LMAX = KMAX * LNR + BLOC + 2 }; // room that one line may touch

void deschidere_intrare();  // opens "velmo.in"
void deschidere_iesire();   // creates or empties "velmo.out"
void oprire_lucratori();    // ends the workers, once no run is under way
extern int iesire_deschisa; // "velmo.out" has been opened and not closed
// Workers may start: the end of the program is sure to end them, so that
// none is still running when the program's objects are destroyed.
extern int lucratori_permisi;

#endif
