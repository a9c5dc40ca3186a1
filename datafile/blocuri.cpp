// The answer in blocks: which thread makes which block, and the file's
// turn.  Block k is bytes [k * tb, (k + 1) * tb) of the answer.  Each
// thread takes the next block from a counter, makes it into a buffer of
// its own, waits until the file has come to it, writes it, and moves the
// file on.  So the file only ever grows by appends, in order, and each
// block is written by the thread that made it, from its own cache.  The
// run measures itself: it keeps the threads that its file needs, and they
// spin for their turns only while the spins pay.
#include "intern.h"
#include "lacat.h"
#include "proba.h"

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <ctime>

#ifdef __linux__
#include <sys/mman.h>
#include <sys/sysinfo.h>
#endif

constexpr std::size_t MARGINE = 4096; // room on either side of a buffer, LMAX at least
static_assert(MARGINE >= static_cast<std::size_t>(LMAX), "a line may touch LMAX bytes around its block");

// The run: its answer of marime bytes in nb blocks, made by facere.  urm
// is the next block to take.  oprit is set at the first failed write, and
// then no block is taken.
static uint64_t marime;
static long long nb;
static void (*facere)(const bloc &);
static std::atomic<long long> urm;
static std::atomic<int> oprit;

// The file's turn.  scris holds twice the blocks written, plus one while
// the next is being written: the turn of block k comes when scris
// reaches 2k, and its thread sets 2k + 1, writes the block, and sets
// 2k + 2.  Once a write has failed, the later blocks pass their turns the
// same way, unwritten.  So the blocks reach the file whole and in order.
// No wait lasts for ever: a thread holds at most one block taken and not
// written, and takes another only once that one is written, so the least
// block not yet written is always being made or written, by a thread that
// waits for no one, and each block's turn comes in time.  A thread leaves
// the run only between blocks.
static lacat scris;

// The threads of the run, and whether they spin for their turns.  Thread
// s takes blocks while s < fire, and leaves the run, between blocks, once
// fire falls to s.  No more than fire - 1 writes stand before a waiter's
// own: so a waiter that spins sleeps until the write fire - 1 blocks
// before its own has begun, pas = 2 fire - 3 steps before its turn, and
// only then spins, for at most ROTIRE, for the end of the write just
// before its own, which is short.  fire is set to the threads asked for,
// before they start, and only ever lowered: to those that started, and
// to those that the first window finds the file needs (fire_dupa).
static std::atomic<int> fire;
static std::atomic<int> rotire;
constexpr auto ROTIRE = std::chrono::microseconds(300);

static void fire_cel_mult(int f)
{
	int v = fire.load(std::memory_order_relaxed);
	while (f < v && !fire.compare_exchange_weak(v, f, std::memory_order_relaxed))
		;
}

// The run measures itself over each window of FEREASTRA blocks, from the
// end of the write before them (t0, of block k0) to the end of the last:
// what their writes and their making took.  The first window sets the
// threads that the file needs (fire_dupa, in the header), and masoara is
// cleared once it has.  A spin pays only while the thread that holds the
// turn has a core, which each window tells (rotire_dupa).  A window may
// lose to a stall that a spin did not cause, so the waiters stop spinning
// at the second window in a row that says so (rele), for the rest of the
// run.  Kept by the thread whose turn it is, under the turn, while the
// first window lasts or the waiters spin.
constexpr long long FEREASTRA = 8;
static long long k0;
static int rele;
static std::atomic<int> masoara;
static std::chrono::steady_clock::time_point t0;
static fereastra masura;

static int64_t ns(std::chrono::steady_clock::duration d)
{
	return std::chrono::duration_cast<std::chrono::nanoseconds>(d).count();
}

// The thread's CPU time in nanoseconds; -1 where the host has no clock of
// it fine enough for a block (Windows counts it in clock ticks of 15.6 ms).
static int64_t cpu()
{
#if defined(CLOCK_THREAD_CPUTIME_ID) && !defined(_WIN32)
	struct timespec t;
	if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) == 0)
		return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
#endif
	return -1;
}

bool rotire_dupa(const fereastra &f)
{
	return f.fisier <= f.scrieri + f.faceri && (f.cpu < 0 || f.cpu * 10 >= f.faceri * 9);
}

int fire_dupa(const fereastra &f, int are)
{
	if (f.scrieri <= 0 || f.faceri < 0)
		return are;
	int64_t k = 1 + (5 * f.faceri + 4 * f.scrieri - 1) / (4 * f.scrieri);
	return k < are ? static_cast<int>(k) : are;
}

// Called under the turn of block k, after its write, which ended at t.
static void masurare(long long k, std::chrono::steady_clock::time_point t)
{
	if (k - k0 < FEREASTRA)
		return;
	masura.fisier = ns(t - t0);
	if (masoara.load(std::memory_order_relaxed)) {
		fire_cel_mult(fire_dupa(masura, fire.load(std::memory_order_relaxed)));
		masoara.store(0, std::memory_order_relaxed);
	}
	rele = rotire_dupa(masura) ? 0 : rele + 1;
	if (rele == 2)
		rotire.store(0, std::memory_order_relaxed);
	k0 = k;
	t0 = t;
	masura = fereastra{};
}

// The buffer of thread s is tampon[s], its block at MARGINE.  Each is a
// huge page of its own where the host gives them, once an answer takes
// more than one block and a quarter of the memory is free: the first
// touch of a page costs more than the making of its lines, and a huge
// page is one touch, though of more memory than a small answer needs.
// With the page cache full, the kernel must find, or make, a free 2 MiB
// for each, which costs more than the small pages.
constexpr std::size_t PAGINA = 2u << 20;
static_assert(MARGINE + TB + MARGINE <= PAGINA, "a buffer is one huge page");
// The buffers start at the first multiple of ALINIERE in loc, found as
// the program starts, before any block is made: the object files of some
// hosts cannot ask for so much (alpha's hold 64 KiB at most).
#ifdef MADV_HUGEPAGE
constexpr std::size_t ALINIERE = PAGINA;
#else
constexpr std::size_t ALINIERE = 4096;
#endif
alignas(4096) static char loc[WMAX * PAGINA + ALINIERE - 4096];
static char (*const tampon)[PAGINA] =
	reinterpret_cast<char (*)[PAGINA]>(loc + (0 - reinterpret_cast<std::uintptr_t>(loc)) % ALINIERE);

static void lucru(int s)
{
	char *d = tampon[s] + MARGINE;
	// The buffer is touched before the first block is taken: a first
	// touch may stall for milliseconds (a virtual machine's host finding
	// the memory again), and a thread that stalls then only starts late,
	// while the others take the blocks, instead of holding up the file
	// with a block taken.
	if (nb > 1)
		for (std::size_t i = 0; i < MARGINE + tb + MARGINE; i += 4096)
			static_cast<volatile char *>(tampon[s])[i] = 0;
	while (!oprit.load(std::memory_order_relaxed) && s < fire.load(std::memory_order_relaxed)) {
		long long k = urm.fetch_add(1, std::memory_order_relaxed);
		if (k >= nb)
			break;
		uint64_t a = static_cast<uint64_t>(k) * tb, b = marime - a < tb ? marime : a + tb;
		bool r = rotire.load(std::memory_order_relaxed);
		bool m = r || masoara.load(std::memory_order_relaxed);
		auto f0 = std::chrono::steady_clock::now();
		int64_t c0 = m ? cpu() : -1;
		facere(bloc{a, b, d});
		int64_t c1 = m ? cpu() : -1;
		auto f1 = std::chrono::steady_clock::now();
		if (r) {
			int f = fire.load(std::memory_order_relaxed), pas = f > 1 ? 2 * f - 3 : 1;
			lacat_asteptare_rotire(scris, 2 * k, 2 * k - pas, ROTIRE);
		} else {
			lacat_asteptare(scris, 2 * k);
		}
		// The turn is this thread's until it moves scris on.
		lacat_punere(scris, 2 * k + 1);
		auto s0 = std::chrono::steady_clock::now();
		if (scriere_bloc(d, static_cast<std::size_t>(b - a)))
			oprit.store(1, std::memory_order_relaxed);
		if (m) {
			auto s1 = std::chrono::steady_clock::now();
			masura.scrieri += ns(s1 - s0);
			masura.faceri += ns(f1 - f0);
			masura.cpu = masura.cpu >= 0 && c0 >= 0 ? masura.cpu + (c1 - c0) : -1;
			masurare(k, s1);
		}
		lacat_punere(scris, 2 * k + 2);
	}
}

static void *lucru_fir(void *s)
{
	lucru(*static_cast<int *>(s));
	return nullptr;
}

// One thread per core that the process may use (nc), at most WMAX, and
// no more than the blocks; or the count a test fixed.
static int fire_din(uint64_t t, int nc)
{
	uint64_t blocuri = t / tb + (t % tb != 0);
	int f = proba_lucratori ? proba_lucratori : nc;
	if (f > WMAX)
		f = WMAX;
	if (blocuri < static_cast<uint64_t>(f))
		f = static_cast<int>(blocuri);
	return f < 1 ? 1 : f;
}

int fire_rulare(uint64_t t)
{
	return t <= tb ? 1 : fire_din(t, proba_lucratori ? 0 : nuclee());
}

void rulare(uint64_t t, void (*f)(const bloc &))
{
	rezervare(t);
	marime = t;
	facere = f;
	uint64_t blocuri = t / tb + (t % tb != 0);
	nb = static_cast<long long>(blocuri);
	urm.store(0, std::memory_order_relaxed);
	oprit.store(eroare_scriere, std::memory_order_relaxed);
	scris.v = 0;
	int nc = blocuri > 1 ? nuclee() : 1;
	int cerute = blocuri > 1 ? fire_din(t, nc) : 1;
	fire.store(cerute, std::memory_order_relaxed);
	// A thread may spin for its turn only where each has a core: else it
	// would spin on the core of the thread it waits for.
	rotire.store(cerute > 1 && cerute <= nc, std::memory_order_relaxed);
	k0 = -1;
	rele = 0;
	masoara.store(cerute > 1 && !proba_lucratori, std::memory_order_relaxed);
	t0 = std::chrono::steady_clock::now();
	masura = fereastra{};
#if defined(__linux__) && defined(MADV_HUGEPAGE)
	// Asked once; a refusal changes nothing but the speed.
	static int mari;
	struct sysinfo si;
	if (!mari && nb > 1 && sysinfo(&si) == 0 && si.freeram >= si.totalram / 4)
		mari = madvise(tampon, WMAX * PAGINA, MADV_HUGEPAGE) == 0 ? 1 : -1;
#endif
	// A thread that cannot be started leaves its share to the others.
	// pthread_create says so by its result and allocates nothing but the
	// thread's stack, where a std::thread would throw, and with no memory
	// left for the exception would end the program.
	static int indici[WMAX];
	pthread_t fir[WMAX];
	int nf = 0;
	for (; nf + 1 < cerute; nf++) {
		indici[nf + 1] = nf + 1;
		if (pthread_create(&fir[nf], nullptr, lucru_fir, &indici[nf + 1]) != 0)
			break;
	}
	fire_cel_mult(nf + 1);
	lucru(0);
	for (int k = 0; k < nf; k++)
		(void)pthread_join(fir[k], nullptr);
}
