// A lock that holds a value.  Threads wait for the value to reach a
// bound, and whoever moves it wakes them.  A mutex with condition
// variables, rather than semaphores or atomic waits: some C++ runtimes
// build those on a wait that can miss a wake-up, and a run then hangs.
//
// A waiter may spin where the last steps before its bound are short (the
// writes of the blocks before one's own, once begun): it sleeps until the
// value is near, then spins for at most a while, and sleeps again if the
// value has not come.  Every sleep is on the mutex and a condition
// variable, so a spin that ends without the value changes nothing but the
// time.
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

// Sleeps until the value is at least v, on the condition variable of v,
// which every move that reaches v wakes.  Called with g held.
inline void lacat_somn(lacat &l, std::unique_lock<std::mutex> &g, long long v)
{
	l.cv[static_cast<unsigned long long>(v) % LCV].wait(g, [&l, v] { return l.v.load(std::memory_order_relaxed) >= v; });
}

// Whether the value reaches v within t.  The clock is read once every few
// pauses, as a read costs about as much as one.
inline bool lacat_rotire(lacat &l, long long v, std::chrono::nanoseconds t)
{
	auto sf = std::chrono::steady_clock::now() + t;
	do {
		for (int i = 0; i < 16; i++) {
			if (l.v.load(std::memory_order_acquire) >= v)
				return true;
			lacat_pauza();
		}
	} while (std::chrono::steady_clock::now() < sf);
	return false;
}

// Returns once the value is at least v.
inline void lacat_asteptare(lacat &l, long long v)
{
	std::unique_lock<std::mutex> g(l.m);
	lacat_somn(l, g, v);
}

// The same, sleeping until the value is at least aproape, below v, and
// then spinning for at most t before it sleeps again.
inline void lacat_asteptare_rotire(lacat &l, long long v, long long aproape, std::chrono::nanoseconds t)
{
	std::unique_lock<std::mutex> g(l.m);
	if (l.v.load(std::memory_order_relaxed) >= v)
		return;
	lacat_somn(l, g, aproape < v ? aproape : v);
	if (l.v.load(std::memory_order_relaxed) >= v)
		return;
	g.unlock();
	if (lacat_rotire(l, v, t))
		return;
	g.lock();
	lacat_somn(l, g, v);
}

#endif
