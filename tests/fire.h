// The thread starts of a test program, seen at pthread_create itself: the
// program is linked with --wrap=pthread_create, so that every start that
// the layer asks for comes here first, is counted, and fails where the
// test says.
#ifndef FIRE_H
#define FIRE_H

#include <atomic>

extern std::atomic<int> fire_cerute;  // starts asked for since fire_golire
extern std::atomic<int> fire_pornite; // and those that started
// From 1: the start of that number and every later one fail with EAGAIN,
// as where no thread can be made; 0 for none.
extern std::atomic<int> fire_esec;
void fire_golire(); // counts from 0 again, and no start fails

#endif
