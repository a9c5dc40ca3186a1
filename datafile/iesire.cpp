// The output path: "velmo.out", its buffers, the workers of a parallel
// search, and the writes, one at a time and in the order of the lines.
//
// Outside a parallel run, the main thread fills a buffer of its own and
// writes it in place when full.  In a parallel run, every worker (the
// main thread among them) fills buffers of its own, each for the task it
// runs; a full buffer joins the queue of its task.  The file belongs to
// the worker of the earliest task not yet written out: it writes that
// task's queue, buffer after buffer, then hands the file to the worker
// of the next task.  So the file only ever grows by appends, in the
// order of the single search, and each buffer is written by the thread
// that filled it, from its own cache.
#include "intern.h"
#include "proba.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <condition_variable>
#include <mutex>
#include <thread>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif
#ifdef __linux__
#include <sched.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#endif

int fout = -1;
int eroare_scriere;
int iesire_deschisa;
int proba_lucratori;
std::size_t proba_tampon;

enum {
	TB = 1 << 18, // bytes of one buffer
	KB = 4,       // buffers of each worker
	WMAX = 4,     // most workers, the main thread included
};

// The bytes each buffer takes before it is full: TB, or what a test set.
static std::size_t tb = TB;

// What each thread is filling: bout[0..nout), which is the main thread's
// own buffer outside a run, or buffer ib of the pool, for task ts, in
// one (ib = ts = -1 outside a run).
static char direct[TB];
static constinit thread_local char *bout;
static constinit thread_local std::size_t nout;
static constinit thread_local int ib = -1;
static constinit thread_local long long ts = -1;

// Bytes written to the file, and reserved for it on the disk.  Only the
// thread that holds the file writes scrise.
static uint64_t scrise, rezervat;

// The test-only faults (proba.h).
std::atomic<long> proba_scrieri;
long proba_esec_scriere;
int proba_esec, proba_esec_inchidere;

// One write(2) of s[0..l), or the host's equivalent; what it returns.  A
// test may make the write numbered proba_esec_scriere fail or fall short.
static long scriere_os(const char *s, std::size_t l)
{
	long nr = proba_scrieri.fetch_add(1, std::memory_order_relaxed) + 1;
	if (nr == proba_esec_scriere && proba_esec) {
		if (proba_esec != PROBA_SCURT) {
			errno = proba_esec;
			return -1;
		}
		l = l > 1 ? l / 2 : l;
	}
#ifdef _WIN32
	unsigned m = l < (1u << 30) ? static_cast<unsigned>(l) : 1u << 30;
	return _write(fout, s, m);
#else
	return static_cast<long>(write(fout, s, l));
#endif
}

// One write of a whole buffer, retried from where a short or interrupted
// write stopped; 1 when it failed.  A write that takes nothing fails too,
// rather than being retried for ever.
static int scriere_bloc(const char *s, std::size_t l)
{
	while (l) {
		long k = scriere_os(s, l);
		if (k < 0 && errno == EINTR)
			continue;
		if (k <= 0)
			return 1;
		s += k;
		l -= static_cast<std::size_t>(k);
		scrise += static_cast<uint64_t>(k);
	}
	return 0;
}

// The parallel run.  Everything here is read and written under mut, but
// for tura.  A mutex with condition variables, rather than semaphores or
// atomic waits: some C++ runtimes build those on a wait that can miss a
// wake-up, and the run then hangs.
static std::mutex mut;

// The tasks of the run, numbered from 0 in the order of their lines, are
// made by the search's split while the workers run the earlier ones.
// Task t lives in slot t % TMAX of a ring; nsarc tasks have been made,
// urm is the next to be taken by a worker and rnd the earliest whose
// lines are not all written, so rnd <= urm <= nsarc <= facute <= rnd +
// TMAX.  The split gathers consecutive tasks into lots of at most one
// buffer of lines, and a worker takes a whole lot, so that the lines of a
// lot follow one another in its buffers and the buffers of a run are
// always cut in the same places.  Tasks nsarc to facute - 1 are the lot
// still being gathered, of deschis bytes.  For the slot of a lot's first
// task t: lot is the number of its tasks, stapan the worker that runs it
// (-1 until one takes it), coada and ultim the first and last buffer of
// its queue (-1 when empty), and gata is 1 once its worker has queued its
// last buffer.  facut is 1 once the split has made its last task.
static sarcina sarc[TMAX];
static long long nsarc, facute, urm, rnd;
static uint64_t deschis;
static int lot[TMAX], stapan[TMAX], coada[TMAX], ultim[TMAX];
static unsigned char gata[TMAX];
static int facut;

// The workers, in slots: 0 for the main thread, k + 1 for the k-th of
// the pool.  Worker s owns the buffers s * KB to s * KB + KB - 1, of
// which liber[s][0..nliber[s]) are free; a queued buffer b holds lung[b]
// bytes and is followed by dupa[b].  A worker waits on its own trezire.
// tura[s] is set when the file has come to a task of worker s; the worker
// looks at it after every line, so that the file need not wait long.
static char pool[WMAX * KB][TB];
static int liber[WMAX][KB], nliber[WMAX];
static int dupa[WMAX * KB];
static std::size_t lung[WMAX * KB];
struct alignas(64) semnal {
	std::atomic<int> tura;
	std::condition_variable trezire;
};
static semnal sem[WMAX];
static constinit thread_local int loc;

// The pool of threads: nfir started, of which the first nactivi take
// part in the current run (generatie), with lucru running each task.
// They stay for later runs, and end once gata_fir is set.
static std::thread fir[WMAX];
static int nfir, nactivi, gata_fir;
static unsigned generatie;
static void (*lucru)(const sarcina &);

// Wakes every worker of the run, for a change that any may wait for.
static void trezire_toti()
{
	for (int s = 0; s <= nactivi; s++)
		sem[s].trezire.notify_one();
}

// Serves the file while it belongs to this worker: writes the queue of
// task rnd, and hands the file on once that task is done and its queue
// empty.  After the first failure nothing more is written, but buffers
// still come free.
static void servire(std::unique_lock<std::mutex> &l)
{
	sem[loc].tura.store(0, std::memory_order_relaxed);
	while (rnd < nsarc && stapan[rnd % TMAX] == loc) {
		int r = static_cast<int>(rnd % TMAX);
		if (coada[r] >= 0) {
			int b = coada[r];
			coada[r] = dupa[b];
			if (coada[r] < 0)
				ultim[r] = -1;
			int e = eroare_scriere || fout < 0;
			// The file stays this worker's while it writes, since only
			// the worker of task rnd moves rnd.
			l.unlock();
			if (!e)
				e = scriere_bloc(pool[b], lung[b]);
			l.lock();
			eroare_scriere = e;
			liber[loc][nliber[loc]++] = b;
		} else if (gata[r]) {
			rnd += lot[r];
			// A task not taken yet has no worker to tell; its worker
			// will find the file its own when it takes it.
			int s = rnd < nsarc ? stapan[rnd % TMAX] : -1;
			if (s >= 0) {
				sem[s].tura.store(1, std::memory_order_relaxed);
				sem[s].trezire.notify_one();
			}
			sem[0].trezire.notify_one(); // the main thread waits on rnd
		} else {
			break;
		}
	}
}

static void pauza()
{
#if defined(__x86_64__) || defined(__i386__)
	__builtin_ia32_pause();
#endif
}

// Waits until p holds, serving the file whenever it comes to this worker.
// It watches tura for a while before it sleeps: the file tends to come
// soon, and a sleeping thread is slow to wake.
template <class P> static void asteptare(std::unique_lock<std::mutex> &l, P p)
{
	for (;;) {
		servire(l);
		if (p())
			return;
		l.unlock();
		for (int i = 0; i < 2000 && !sem[loc].tura.load(std::memory_order_relaxed); i++)
			pauza();
		l.lock();
		if (!sem[loc].tura.load(std::memory_order_relaxed) && !p())
			sem[loc].trezire.wait(l);
	}
}

// Queues this worker's buffer for its task, or frees it when empty, and
// takes a free one of its own.
static void predare()
{
	int r = static_cast<int>(ts % TMAX);
	if (nout == 0) {
		liber[loc][nliber[loc]++] = ib;
	} else {
		lung[ib] = nout;
		dupa[ib] = -1;
		if (ultim[r] >= 0)
			dupa[ultim[r]] = ib;
		else
			coada[r] = ib;
		ultim[r] = ib;
	}
	ib = -1;
	nout = 0;
}

static void luare(std::unique_lock<std::mutex> &l)
{
	asteptare(l, [] { return nliber[loc] > 0; });
	ib = liber[loc][--nliber[loc]];
	bout = pool[ib];
	nout = 0;
}

// A search ends early by this, thrown from where a buffer is handed on
// once a write has failed: no more lines would be written anyway.  cautare
// is 1 while this thread runs a search that catches it.
struct oprire {};
static constinit thread_local int cautare;

// Hands the full buffer on and starts an empty one: written in place
// outside a run, queued for its task in one.
static void golire()
{
	if (ts < 0) {
		if (nout && fout >= 0 && !eroare_scriere)
			eroare_scriere = scriere_bloc(bout, nout);
		nout = 0;
		if (eroare_scriere && cautare)
			throw oprire();
		return;
	}
	std::unique_lock<std::mutex> l(mut);
	predare();
	luare(l);
	if (eroare_scriere && cautare)
		throw oprire();
}

// The file has come to this worker, which was busy with a later task.
static void tura_venita()
{
	std::unique_lock<std::mutex> l(mut);
	servire(l);
}

// Takes the next lot of tasks and runs it.  Its slots stay as they are
// until the lot is written out, so they are read unlocked.  Once a write
// has failed, the lot is only passed through, so that the file still
// moves on to its end.
static void una(std::unique_lock<std::mutex> &l)
{
	long long t = urm;
	int r = static_cast<int>(t % TMAX), e = eroare_scriere;
	urm = t + lot[r];
	stapan[r] = loc;
	ts = t;
	luare(l);
	l.unlock();
	int c = cautare;
	cautare = 1;
	try {
		for (long long k = t; k < t + lot[r] && !e; k++)
			lucru(sarc[k % TMAX]);
	} catch (const oprire &) {
	}
	cautare = c;
	l.lock();
	predare();
	gata[r] = 1;
	servire(l);
	ts = -1;
	bout = direct;
}

// Runs tasks of the current run until the split is done and none is
// left.
static void lucrare(std::unique_lock<std::mutex> &l)
{
	for (;;) {
		asteptare(l, [] { return urm < nsarc || facut; });
		if (urm == nsarc)
			return;
		una(l);
	}
}

// A worker of the pool, started while generatie was g: the runs after
// that are its own.  It leaves a run only once the whole run is written
// out, since until then the file may still come to one of its lots.
static void fir_lucru(int k, unsigned g)
{
	loc = k + 1;
	std::unique_lock<std::mutex> l(mut);
	for (;;) {
		sem[loc].trezire.wait(l, [k, g] { return gata_fir || (generatie != g && k < nactivi); });
		if (gata_fir)
			return;
		g = generatie;
		lucrare(l);
		asteptare(l, [] { return facut && rnd == nsarc; });
	}
}

void oprire_lucratori()
{
	{
		std::lock_guard<std::mutex> g(mut);
		gata_fir = 1;
		for (int s = 0; s < WMAX; s++)
			sem[s].trezire.notify_one();
	}
	for (int k = 0; k < nfir; k++)
		fir[k].join();
	nfir = 0;
	gata_fir = 0;
}

// The cores this process may run on: its affinity mask where the host has
// one, since a mask set by taskset or a container narrows it.
static int nuclee()
{
#ifdef __linux__
	cpu_set_t s;
	if (sched_getaffinity(0, sizeof s, &s) == 0)
		return CPU_COUNT(&s);
#endif
	unsigned h = std::thread::hardware_concurrency();
	return h ? static_cast<int>(h) : 1;
}

// Reserves the answer's blocks on the disk, so that the file system need
// not find them as the data arrives.  Only for a regular file, only when
// the answer fits in the space free, and without changing the file's
// size, so that the file still grows only by the writes.  A refusal
// changes nothing else.
static void rezervare(uint64_t total)
{
#ifdef __linux__
	struct stat s;
	struct statvfs v;
	if (total == 0 || total >= SAT || fout < 0 || fstat(fout, &s) != 0 || !S_ISREG(s.st_mode) ||
	    fstatvfs(fout, &v) != 0 || v.f_frsize == 0 || total / v.f_frsize >= v.f_bavail)
		return;
	if (fallocate(fout, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(total)) == 0)
		rezervat = total;
#else
	(void)total;
#endif
}

static uint64_t prag;

// The workers of a search of total bytes, started if need be.
static int pregatire_iesire(uint64_t total)
{
	rezervare(total);
	int w = proba_lucratori ? proba_lucratori : nuclee();
	if (w > WMAX)
		w = WMAX;
	// A small answer, or one that cannot be written, takes one thread.
	if (w < 2 || total < tb || fout < 0 || eroare_scriere || !lucratori_permisi)
		return 1;
	std::lock_guard<std::mutex> g(mut);
	while (nfir < w - 1) {
		try {
			fir[nfir] = std::thread(fir_lucru, nfir, generatie);
		} catch (...) {
			break; // the run uses the workers that did start
		}
		nfir++;
	}
	nactivi = w - 1 < nfir ? w - 1 : nfir;
	w = nactivi + 1;
	// At most a quarter of each worker's share, and at most a buffer, so
	// that the lots of one buffer each come out even.
	uint64_t u = static_cast<uint64_t>(w), p = tb / 4;
	prag = total / (4 * u);
	prag = prag < p ? prag : p;
	return w;
}

uint64_t prag_sarcina() { return prag; }

// A lot holds at most LOTMAX tasks, so that a full ring always holds lots
// ready to be taken.
enum { LOTMAX = TMAX / 4 };

// Ends the lot being gathered and hands it to the workers.
static void publicare()
{
	if (facute == nsarc)
		return;
	int r = static_cast<int>(nsarc % TMAX);
	lot[r] = static_cast<int>(facute - nsarc);
	stapan[r] = -1;
	nsarc = facute;
	deschis = 0;
	trezire_toti();
}

// The split makes its tasks in order.  When the ring is full, the thread
// that splits runs the next lot itself; when none is left for it, it
// waits until the earliest lot is written out.  After a failed write it
// ends the split.
void sarcina_noua(uint64_t b, int16_t ad, const uint8_t *am)
{
	std::unique_lock<std::mutex> l(mut);
	if (eroare_scriere)
		throw oprire();
	if (facute > nsarc && (deschis + b > tb || facute - nsarc == LOTMAX))
		publicare();
	while (facute - rnd == TMAX) {
		if (urm < nsarc)
			una(l);
		else
			asteptare(l, [] { return facute - rnd < TMAX; });
	}
	int t = static_cast<int>(facute % TMAX);
	sarcina &s = sarc[t];
	s.b = b;
	int d = ad < 0 ? 0 : ad;
	if (d > KMAX)
		d = KMAX;
	s.ad = static_cast<int16_t>(d);
	for (int k = 1; k <= s.ad; k++)
		s.am[k] = am[k];
	coada[t] = ultim[t] = -1;
	gata[t] = 0;
	deschis += b;
	facute++;
}

static void rulare_simpla(void (*f)(const sarcina &))
{
	sarcina s{};
	cautare = 1;
	try {
		f(s);
	} catch (const oprire &) {
	}
	cautare = 0;
}

static void rulare_paralela(void (*impartire)(), void (*f)(const sarcina &))
{
	golire(); // what the main thread wrote before comes first
	{
		std::lock_guard<std::mutex> g(mut);
		nsarc = facute = urm = rnd = 0;
		deschis = 0;
		facut = 0;
		for (int s = 0; s < WMAX; s++) {
			nliber[s] = 0;
			for (int b = 0; b < KB; b++)
				liber[s][nliber[s]++] = s * KB + b;
			sem[s].tura.store(0, std::memory_order_relaxed);
		}
		lucru = f;
		generatie++;
		trezire_toti();
	}
	try {
		impartire();
	} catch (const oprire &) {
	}
	std::unique_lock<std::mutex> l(mut);
	publicare();
	facut = 1;
	trezire_toti();
	lucrare(l);
	asteptare(l, [] { return rnd == nsarc; });
}

void rulare(uint64_t total, void (*impartire)(), void (*f)(const sarcina &))
{
	if (pregatire_iesire(total) > 1)
		rulare_paralela(impartire, f);
	else
		rulare_simpla(f);
}

static void adaugare(const char *s, std::size_t l)
{
	if (tb - nout < l)
		golire();
	std::memcpy(bout + nout, s, l);
	nout += l;
}

void scriere_nr(int16_t v)
{
	char s[LNR];
	int l = text_nr(v, s);
	adaugare(s, static_cast<std::size_t>(l));
}

static const char capat[] = "\r\n"; // the line end, CR LF on every host

void sfarsit_linie() { adaugare(capat, 2); }

// A buffer's last LMAX bytes are never filled, as a line may touch that
// much: the kept line is copied in whole blocks.
void scriere_linie(int16_t n)
{
	if (n < 0 || n > KMAX)
		n = 0;
	if (sem[loc].tura.load(std::memory_order_relaxed)) [[unlikely]]
		tura_venita();
	if (tb - nout < LMAX)
		golire();
	char *d = bout + nout;
	int l = cap[n + 1];
	std::memcpy(d, lin, BLOC); // most lines are one block
	for (int o = BLOC; o < l; o += BLOC)
		std::memcpy(d + o, lin + o, BLOC);
	std::memcpy(d + l, capat, 2);
	nout += static_cast<std::size_t>(l + 2);
}

void deschidere_iesire()
{
	// A write that the host would answer with a signal fails instead, and
	// the failure is reported as every other: a reader of a pipe that
	// stopped early, or a file-size limit.
#ifdef SIGPIPE
	(void)std::signal(SIGPIPE, SIG_IGN);
#endif
#ifdef SIGXFSZ
	(void)std::signal(SIGXFSZ, SIG_IGN);
#endif
	std::size_t lmin = LMAX, lmax = TB;
	tb = proba_tampon ? (proba_tampon < lmin ? lmin : proba_tampon < lmax ? proba_tampon : lmax) : lmax;
	bout = direct;
	nout = 0;
	ts = ib = -1;
	scrise = rezervat = 0;
	iesire_deschisa = 1;
#ifdef _WIN32
	fout = _open("velmo.out", _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE);
#else
	fout = open("velmo.out", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
#endif
	eroare_scriere = fout < 0;
}

int inchidere_iesire()
{
	if (iesire_deschisa) {
		golire();
		if (fout >= 0) {
#ifdef __linux__
			// A run that ended early gives back the blocks reserved
			// past its end.
			if (rezervat > scrise)
				(void)ftruncate(fout, static_cast<off_t>(scrise));
#endif
#ifdef _WIN32
			int e = _close(fout);
#else
			int e = close(fout);
#endif
			if (e != 0 || proba_esec_inchidere)
				eroare_scriere = 1;
		}
		fout = -1;
		iesire_deschisa = 0;
	}
	return eroare_scriere ? -1 : 0;
}
