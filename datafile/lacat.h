// A lock that holds a value.  Threads wait for the value to reach a
// bound, and whoever moves it wakes them.  A mutex with condition
// variables, rather than semaphores or atomic waits: some C++ runtimes
// build those on a wait that can miss a wake-up, and a run then hangs.
//
// A lock may let its waiters spin: the value then moves in steps of
// which the last few before a bound are short (the writes of the blocks
// before one's own, once begun), so a waiter sleeps until the value is
// within pas of its bound, then spins for at most rotire, and sleeps
// again if the value has not come.  Every sleep is on the mutex and a
// condition variable, so a spin that ends without the value changes
// nothing but the time.
#ifndef LACAT_H
#define LACAT_H

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#if defined(_MSC_VER) && (defined(_M_X64) || defined(_M_IX86))
#include <intrin.h>
#endif

// Each waiter sleeps on the condition variable of its bound, modulo LCV,
// so that a move wakes only the threads whose bounds it reaches, and not
// those that wait for a later step.
constexpr int LCV = 8;

struct lacat {
	std::mutex m;
	std::condition_variable cv[LCV];
	std::atomic<long long> v{0}; // moved only under m; read by spins without it
	// How long a waiter may spin, zero for never, and from how many steps
	// before its bound.  Set while no thread waits.
	std::chrono::nanoseconds rotire{0};
	int pas = 1;
};

// A hint to the core that this thread spins: it yields the pipeline to
// another thread of the core and uses less power.  Where no such
// instruction is known, a barrier to the compiler alone.
inline void lacat_pauza()
{
#if defined(_MSC_VER) && (defined(_M_X64) || defined(_M_IX86))
	_mm_pause();
#elif (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
	__builtin_ia32_pause();
#elif (defined(__GNUC__) || defined(__clang__)) && (defined(__aarch64__) || (defined(__ARM_ARCH) && __ARM_ARCH >= 7))
	__asm__ __volatile__("yield" ::: "memory");
#else
	std::atomic_signal_fence(std::memory_order_seq_cst);
#endif
}

// Wakes the threads whose bounds lie in (a, b], after a move from a to b.
inline void lacat_trezire(lacat &l, long long a, long long b)
{
	if (b - a >= LCV) {
		for (auto &c : l.cv)
			c.notify_all();
		return;
	}
	for (long long x = a + 1; x <= b; x++)
		l.cv[static_cast<unsigned long long>(x) % LCV].notify_all();
}

// Sets the value to v and wakes every thread that waits for it.
inline void lacat_punere(lacat &l, long long v)
{
	long long a;
	{
		std::lock_guard<std::mutex> g(l.m);
		a = l.v.load(std::memory_order_relaxed);
		l.v.store(v, std::memory_order_release);
	}
	lacat_trezire(l, a, v);
}

// Adds d to the value and wakes every thread that waits for it.
inline void lacat_adunare(lacat &l, long long d)
{
	long long a;
	{
		std::lock_guard<std::mutex> g(l.m);
		a = l.v.load(std::memory_order_relaxed);
		l.v.store(a + d, std::memory_order_release);
	}
	lacat_trezire(l, a, a + d);
}

// Sleeps until the value is at least v, on the condition variable of v,
// which every move that reaches v wakes.  Called with g held.
inline void lacat_somn(lacat &l, std::unique_lock<std::mutex> &g, long long v)
{
	l.cv[static_cast<unsigned long long>(v) % LCV].wait(g, [&l, v] { return l.v.load(std::memory_order_relaxed) >= v; });
}

// Whether the value reaches v within the lock's spin.  The clock is read
// once every few pauses, as a read costs about as much as one.
inline bool lacat_rotire(lacat &l, long long v)
{
	auto sf = std::chrono::steady_clock::now() + l.rotire;
	do {
		for (int i = 0; i < 16; i++) {
			if (l.v.load(std::memory_order_acquire) >= v)
				return true;
			lacat_pauza();
		}
	} while (std::chrono::steady_clock::now() < sf);
	return false;
}

// Returns once the value is at least v.  With tine, for the tests, the
// spin keeps m, so that no move can come during it: each spin then runs
// to its end, and the wait after it sleeps.
inline void lacat_asteptare(lacat &l, long long v, bool tine = false)
{
	std::unique_lock<std::mutex> g(l.m);
	if (l.v.load(std::memory_order_relaxed) >= v)
		return;
	if (l.rotire.count() > 0) {
		lacat_somn(l, g, v - l.pas);
		if (l.v.load(std::memory_order_relaxed) >= v)
			return;
		if (!tine)
			g.unlock();
		if (lacat_rotire(l, v))
			return;
		if (!tine)
			g.lock();
	}
	lacat_somn(l, g, v);
}

#endif
