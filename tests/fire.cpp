/*
 * Each wrapped pthread_create takes a number, then either fails or goes on to the real one.
 */
#include "fire.h"

#include <pthread.h>

#include <cerrno>

std::atomic<int> fire_cerute, fire_pornite, fire_esec;

void fire_golire()
{
	fire_cerute = 0;
	fire_pornite = 0;
	fire_esec = 0;
}

extern "C" int __real_pthread_create(pthread_t *, const pthread_attr_t *, void *(*)(void *), void *);

extern "C" int __wrap_pthread_create(pthread_t *t, const pthread_attr_t *a, void *(*f)(void *), void *arg)
{
	// One atomic increment gives concurrent callers distinct numbers; with fire_esec 2, only the
	// first can start.
	int nr = ++fire_cerute;
	if (fire_esec && nr >= fire_esec)
		return EAGAIN;
	int r = __real_pthread_create(t, a, f, arg);
	if (r == 0)
		fire_pornite++;
	return r;
}
