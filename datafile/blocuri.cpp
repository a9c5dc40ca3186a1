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
#include <cstdint>
#include <thread>

#ifdef __linux__
#include <sched.h>
#include <sys/mman.h>
#include <sys/sysinfo.h>
#endif
#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

constexpr std::size_t MARGINE = 4096; // room on either side of a buffer, LMAX at least
static_assert(MARGINE >= static_cast<std::size_t>(LMAX), "a line may touch LMAX bytes around its block");

int proba_fire;
long long proba_facute[WMAX];
int proba_intalnire;
int proba_rotire;

// How long, in microseconds, a thread may spin for its turn: the two
// writes that may stand before its own, and some.  150 were too few.
constexpr int ROTIRE = 300;

// The run: its answer of total bytes in nb blocks, made by facere.
// urm is the next block to take; scris, the lock that threads wait on,
// holds twice the blocks written (or passed over, once a write has
// failed), plus one while the next is being written.  So with w threads
// the thread of block k sleeps until the write of block k - w + 1 has
// begun, as no more than w - 1 writes can stand before its own, and then
// spins for the end of block k - 1, where the cores allow it.  oprit is
// set at the first failed write, and then no block is taken.
static uint64_t total;
static long long nb;
static void (*facere)(const bloc &);
static std::atomic<long long> urm;
static std::atomic<int> oprit;
static lacat scris;

// For proba_intalnire: the threads of the run, w, and in intalnire those
// that have taken their first block or will never start.  Each waits
// there for all w, so the first w blocks go to w threads.
static int w;
static lacat intalnire;

// The buffer of thread s is tampon[s], its block at MARGINE.  Each is a
// huge page of its own where the host gives them, once an answer takes
// more than one block and a quarter of the memory is free: the first
// touch of a page costs more than the making of its lines, and a huge
// page is one touch, though of more memory than a small answer needs
// (30 us against 340 us for the small pages of a block).  With the page
// cache full, a third of the huge pages took 1.5 ms to come, as the
// kernel had to find, or make, a free 2 MiB for each.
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
char *const direct = tampon[0] + MARGINE; // the calling thread's, outside a run

static void lucru(int s)
{
	char *d = tampon[s] + MARGINE;
	long long facute = 0;
	while (!oprit.load(std::memory_order_relaxed)) {
		long long k = urm.fetch_add(1, std::memory_order_relaxed);
		if (k >= nb)
			break;
		if (proba_intalnire && facute == 0) {
			lacat_adunare(intalnire, 1);
			lacat_asteptare(intalnire, w);
		}
		uint64_t a = static_cast<uint64_t>(k) * tb, b = total - a < tb ? total : a + tb;
		facere(bloc{a, b, d});
		facute++;
		lacat_asteptare(scris, 2 * k, proba_rotire != 0);
		// The turn is this thread's until it moves scris on.
		lacat_punere(scris, 2 * k + 1);
		if (scriere_bloc(d, static_cast<std::size_t>(b - a)))
			oprit.store(1, std::memory_order_relaxed);
		lacat_punere(scris, 2 * k + 2);
	}
	proba_facute[s] = facute;
}

static void *lucru_fir(void *s)
{
	lucru(*static_cast<int *>(s));
	return nullptr;
}

// The cores this process may run on: its affinity mask where the host has
// one, since a mask set by taskset, start /affinity, a job object or a
// container narrows it.  On Windows the mask is of the process's
// processor group, 64 cores at most.
static int nuclee()
{
#ifdef __linux__
	cpu_set_t s;
	if (sched_getaffinity(0, sizeof s, &s) == 0)
		return CPU_COUNT(&s);
#endif
#ifdef _WIN32
	DWORD_PTR proces = 0, sistem = 0;
	if (GetProcessAffinityMask(GetCurrentProcess(), &proces, &sistem) && proces) {
		int k = 0;
		for (; proces; proces &= proces - 1)
			k++;
		return k;
	}
#endif
	unsigned h = std::thread::hardware_concurrency();
	return h ? static_cast<int>(h) : 1;
}

// One thread per core, at most WMAX: the one file is the limit, and
// four were slower than three (1.04 to 1.16 x L against 1.0, each write
// from a core that wrote longer ago), two too (1.03 to 1.05 x L, a block
// made in less than a write's time but not in half of it); more than
// the cores were slower, as a thread that writes then waits for a core.
int fire_rulare(uint64_t t)
{
	uint64_t blocuri = t / tb + (t % tb != 0);
	int f = proba_lucratori ? proba_lucratori : nuclee();
	if (f > WMAX)
		f = WMAX;
	if (blocuri < static_cast<uint64_t>(f))
		f = static_cast<int>(blocuri);
	return f;
}

void rulare(uint64_t t, void (*f)(const bloc &))
{
	golire(); // what was appended before comes first
	rezervare(t);
	total = t;
	facere = f;
	uint64_t blocuri = t / tb + (t % tb != 0);
	nb = static_cast<long long>(blocuri);
	urm.store(0, std::memory_order_relaxed);
	oprit.store(eroare_scriere, std::memory_order_relaxed);
	scris.v = intalnire.v = 0;
	w = fire_rulare(t);
	int nc = nuclee();
	// A thread may spin for its turn only where each has a core: else it
	// would spin on the core of the thread it waits for.
	scris.rotire = std::chrono::nanoseconds(0);
	if (w > 1 && w <= nc) {
		scris.rotire = proba_rotire ? std::chrono::nanoseconds(proba_rotire) : std::chrono::microseconds(ROTIRE);
		scris.pas = 2 * w - 3;
	}
	for (int s = 0; s < WMAX; s++)
		proba_facute[s] = 0;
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
	for (; nf + 1 < w; nf++) {
		indici[nf + 1] = nf + 1;
		if (pthread_create(&fir[nf], nullptr, lucru_fir, &indici[nf + 1]) != 0)
			break;
	}
	proba_fire = nf + 1;
	lacat_adunare(intalnire, w - proba_fire);
	lucru(0);
	for (int k = 0; k < nf; k++)
		(void)pthread_join(fir[k], nullptr);
}
