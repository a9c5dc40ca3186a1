// Included before a program's main, in-process: the bytes that its search
// counted before its run, as main hands them to rulare.
#ifndef NUMARAT_H
#define NUMARAT_H

#include "datafile.h"

#include <cstdint>

static uint64_t numarat; // 0 until main's rulare
static void rulare_numarata(uint64_t lung, void (*f)(const bloc &))
{
	numarat = lung;
	rulare(lung, f);
}
#define rulare rulare_numarata

#endif
