// A lock that holds a value.  Threads wait, asleep, for the value to
// reach a bound, and whoever moves it wakes them.  A mutex with a
// condition variable, rather than semaphores or atomic waits: some C++
// runtimes build those on a wait that can miss a wake-up, and a run then
// hangs.
#ifndef LACAT_H
#define LACAT_H

#include <condition_variable>
#include <mutex>

struct lacat {
	std::mutex m;
	std::condition_variable cv;
	long long v = 0;
};

// Sets the value to v and wakes every thread that waits on it.
inline void lacat_punere(lacat &l, long long v)
{
	{
		std::lock_guard<std::mutex> g(l.m);
		l.v = v;
	}
	l.cv.notify_all();
}

// Adds d to the value and wakes every thread that waits on it.
inline void lacat_adunare(lacat &l, long long d)
{
	{
		std::lock_guard<std::mutex> g(l.m);
		l.v += d;
	}
	l.cv.notify_all();
}

// Returns once the value is at least v.
inline void lacat_asteptare(lacat &l, long long v)
{
	std::unique_lock<std::mutex> g(l.m);
	l.cv.wait(g, [&l, v] { return l.v >= v; });
}

#endif
