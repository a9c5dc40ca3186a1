// A lock that holds a value.  Threads wait for the value to reach a
// bound, and whoever moves it wakes them.  A mutex with condition
// variables, rather than semaphores or atomic waits: some C++ runtimes
// build those on a wait that can miss a wake-up, and a run then hangs.
//
// A waiter may spin, where its bound comes soon: it reads the value for
// at most a while, then sleeps on the mutex and a condition variable, so
// a spin that ends without the value changes nothing but the time.
#ifndef LACAT_H
#define LACAT_H

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

// Each waiter sleeps on the condition variable of its bound, modulo LCV,
// so that a move wakes only the threads whose bounds it reaches: with one
// for all, every move woke every waiter, and a run on cores shared with a
// busy neighbour took up to 1.23 x as long (docs/design.md).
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

// Returns once the value is at least v: spinning for at most t, then
// sleeping on the condition variable of v.
inline void lacat_asteptare(lacat &l, long long v, std::chrono::nanoseconds t = {})
{
	for (auto sf = std::chrono::steady_clock::now() + t; std::chrono::steady_clock::now() < sf;)
		if (l.v.load(std::memory_order_acquire) >= v)
			return;
	std::unique_lock<std::mutex> g(l.m);
	l.cv[static_cast<unsigned long long>(v) % LCV].wait(g, [&l, v] { return l.v.load(std::memory_order_relaxed) >= v; });
}

#endif
