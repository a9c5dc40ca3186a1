// The answer in blocks: which thread makes which block, and the file's
// turn.  Block k is bytes [k * tb, (k + 1) * tb) of the answer.  Each
// thread takes the next block from a counter, makes it into a buffer of
// its own, waits until the file has come to it, writes it, and moves the
// file on.  So the file only ever grows by appends, in order, and each
// block is written by the thread that made it, from its own cache.
#include "intern.h"
#include "lacat.h"
#include "proba.h"

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <cstdint>

constexpr std::size_t MARGINE = 4096; // room on either side of a buffer, LMAX at least
static_assert(MARGINE >= static_cast<std::size_t>(LMAX), "a line may touch LMAX bytes around its block");

// The run, all of it set by pregatire as the run is prepared: its answer
// of marime bytes in nb blocks, made by facere, and fire threads.  urm is
// the next block to take.  oprit is set at the first failed write, and
// then no block is taken.
//
// The file's turn: scris holds twice the blocks written, plus one while
// the next is being written: the turn of block k comes when scris
// reaches 2k, and its thread sets 2k + 1, writes the block, and sets
// 2k + 2.  Once a write has failed, the later blocks pass their turns the
// same way, unwritten.  So the blocks reach the file whole and in order.
// No wait lasts for ever: a thread holds at most one block taken and not
// written, and takes another only once that one is written, so the least
// block not yet written is always being made or written, by a thread that
// waits for no one.
//
// While rotire is set, a waiter spins for its turn, for at most ROTIRE,
// before it sleeps: the turn mostly comes within that, and a spin sees
// it at once, where a wake-up takes some 24 us.  A spin pays only where
// each thread has a core of its own: so a run spins only with a core for
// each thread, and stops where the first thread it starts waited for its
// core (rotire_dupa), as it does where a neighbour keeps the cores busy.
// pornire is when the run began to start its threads; pornit is set by
// the first to start.
static struct {
	uint64_t marime;
	long long nb;
	void (*facere)(const bloc &);
	int fire, gata; // gata: prepared, for an answer of marime bytes
	std::chrono::steady_clock::time_point pornire;
	std::atomic<long long> urm;
	std::atomic<int> oprit, rotire, pornit;
	lacat scris;
} r;
constexpr auto ROTIRE = std::chrono::microseconds(300);

// The first thread of a run started within 0.3 ms of its call with the
// cores free, and after 0.66 ms or more with a neighbour busy on each
// (docs/design.md).
bool rotire_dupa(std::chrono::nanoseconds pornire) { return pornire < std::chrono::microseconds(500); }

alignas(4096) static char tampon[WMAX][MARGINE + TB + MARGINE];

// The work of one thread, whose buffer is p.  The first thread started
// tells whether the run spins.
static void *lucru(void *p)
{
	char *t = static_cast<char *>(p), *d = t + MARGINE;
	if (t != tampon[0] && !r.pornit.exchange(1) && !rotire_dupa(std::chrono::steady_clock::now() - r.pornire))
		r.rotire.store(0, std::memory_order_relaxed);
	// The buffer is touched before the first block is taken: a first
	// touch may stall for milliseconds (a virtual machine's host finding
	// the memory again), and a thread that stalls then only starts late,
	// while the others take the blocks, instead of holding up the file
	// with a block taken.
	for (std::size_t i = 0; r.nb > 1 && i < MARGINE + tb + MARGINE; i += 4096)
		static_cast<volatile char *>(t)[i] = 0;
	for (long long k; !r.oprit.load(std::memory_order_relaxed) && (k = r.urm.fetch_add(1)) < r.nb;) {
		uint64_t a = static_cast<uint64_t>(k) * tb, b = r.marime - a < tb ? r.marime : a + tb;
		r.facere(bloc{a, b, d});
		lacat_asteptare(r.scris, 2 * k, r.rotire.load(std::memory_order_relaxed) ? ROTIRE : std::chrono::nanoseconds(0));
		// The turn is this thread's until it moves scris on.
		lacat_punere(r.scris, 2 * k + 1);
		if (scriere_bloc(d, static_cast<std::size_t>(b - a)))
			r.oprit.store(1, std::memory_order_relaxed);
		lacat_punere(r.scris, 2 * k + 2);
	}
	return nullptr;
}

// One thread per core that the process may use, at most WMAX, and no more
// than the blocks; or the count a test fixed.  The cores are read here
// only, once a run.
static void pregatire(uint64_t t)
{
	long long nb = static_cast<long long>(t / tb) + (t % tb != 0);
	int nc = nb > 1 ? nuclee() : 1, f = proba_lucratori ? proba_lucratori : nc;
	f = f < WMAX ? f : WMAX;
	f = f < nb ? f : static_cast<int>(nb < 1 ? 1 : nb);
	r.marime = t;
	r.nb = nb;
	r.fire = f;
	r.gata = 1;
	r.urm.store(0, std::memory_order_relaxed);
	r.oprit.store(0, std::memory_order_relaxed);
	r.pornit.store(0, std::memory_order_relaxed);
	r.rotire.store(f > 1 && f <= nc, std::memory_order_relaxed);
	r.scris.v = 0;
}

int fire_rulare(uint64_t t)
{
	pregatire(t);
	return r.fire;
}

void rulare(uint64_t t, void (*f)(const bloc &))
{
	rezervare(t);
	if (!r.gata || r.marime != t)
		pregatire(t);
	r.gata = 0; // the next run reads the cores again
	r.facere = f;
	r.oprit.store(eroare_scriere, std::memory_order_relaxed);
	// A thread that cannot be started leaves its share to the others.
	// pthread_create says so by its result and allocates nothing but the
	// thread's stack, where a std::thread would throw, and with no memory
	// left for the exception would end the program.
	pthread_t fir[WMAX];
	int nf = 0;
	r.pornire = std::chrono::steady_clock::now();
	while (nf + 1 < r.fire && pthread_create(&fir[nf], nullptr, lucru, tampon[nf + 1]) == 0)
		nf++;
	lucru(tampon[0]);
	for (int k = 0; k < nf; k++)
		(void)pthread_join(fir[k], nullptr);
}
