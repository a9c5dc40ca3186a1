// A lock that holds a value.  Threads wait for the value to reach a
// bound, and whoever moves it wakes them.  A mutex with condition
// variables, rather than semaphores or atomic waits: some C++ runtimes
// build those on a wait that can miss a wake-up, and a run then hangs.
//
// A waiter may spin where the last steps before its bound are short: it
// sleeps until the value is near, then reads it for at most a while, and
// sleeps again if it has not come.  Every sleep is on the mutex and a
// condition variable, so a spin that ends without the value changes
// nothing but the time.
#ifndef LACAT_H
#define LACAT_H

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

// Each waiter sleeps on the condition variable of its bound, modulo LCV,
// so that a move wakes only the threads whose bounds it reaches: with one
// for all, every move woke every waiter, and an idle run took 1.18 x as
// long (docs/design.md).
constexpr int LCV = 8;

struct lacat {
	std::mutex m;
	std::condition_variable cv[LCV];
	std::atomic<long long> v{0}; // moved only under m; read by spins without it
};

// Sets the value to v and wakes the threads whose bounds it reaches.
inline void lacat_punere(lacat &l, long long v)
{
	std::unique_lock<std::mutex> g(l.m);
	long long a = l.v.exchange(v);
	g.unlock();
	for (long long x = a + 1; x <= v && x <= a + LCV; x++)
		l.cv[static_cast<unsigned long long>(x) % LCV].notify_all();
}

// Sleeps until the value is at least v, on the condition variable of v.
// Called with g held.
inline void lacat_somn(lacat &l, std::unique_lock<std::mutex> &g, long long v)
{
	l.cv[static_cast<unsigned long long>(v) % LCV].wait(g, [&l, v] { return l.v.load(std::memory_order_relaxed) >= v; });
}

// Returns once the value is at least v: sleeping until it is at least
// aproape, then spinning for at most t, then sleeping again; with no
// spin, sleeping once.
inline void lacat_asteptare(lacat &l, long long v, long long aproape = 0, std::chrono::nanoseconds t = {})
{
	std::unique_lock<std::mutex> g(l.m);
	lacat_somn(l, g, t.count() > 0 && aproape < v ? aproape : v);
	g.unlock();
	for (auto sf = std::chrono::steady_clock::now() + t; std::chrono::steady_clock::now() < sf;)
		if (l.v.load(std::memory_order_acquire) >= v)
			return;
	g.lock();
	lacat_somn(l, g, v);
}

#endif
