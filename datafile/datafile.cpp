// The data-file layer.  Input is taken a block at a time into bin.  Output
// gathers in one of two buffers; when it is full, a writer thread empties
// it with one fwrite while the search fills the other, so that the time of
// the search and the time of the disk overlap instead of adding up.  Both
// streams are unbuffered in stdio, so each block is one system call.
#include "datafile.h"

#include <cstdlib>
#include <cstring>
#include <condition_variable>
#include <mutex>
#include <thread>

std::FILE *fin, *fout;
int eroare_citire, eroare_scriere;

enum {
	TIN = 1 << 16,  // input block
	TOUT = 1 << 20, // output buffer
};

// bin[poz..lung) is the part of the last block not yet consumed.  gata is
// set once fin has nothing more to give: end of file or a read error.
static unsigned char bin[TIN];
static std::size_t poz, lung;
static int gata;

// bout[0..nout) is the buffer being filled, one of the two in buf.  The
// other belongs to the writer while predat is 1: from the moment it is
// handed over, with its length in nfond, until the writer has written it.
// predat, fond, nfond and eroare_fond, the writer's own failure flag, are
// read and written only under mut; every change of predat is announced on
// schimb.  A mutex with a condition variable, rather than a semaphore:
// some C++ runtimes build their semaphores on a wait that can miss a
// wake-up, and the run then hangs.
static char buf[2][TOUT];
static char *bout = buf[0];
static std::size_t nout;
static const char *fond;
static std::size_t nfond;
static int predat, eroare_fond;
static std::mutex mut;
static std::condition_variable schimb;
static std::thread scriitor; // not joinable while writes are made in place

static const char capat[] = "\r\n"; // the line end, CR LF on every host

// The kept line (see the header).  A line leaves it in place for the next,
// which sets again only the children from the first one that changed.
char lin[KMAX * LNR + BLOC];
int cap[KMAX + 2];
char scurt[11][4];
int lscurt[11];
static const std::size_t LMAX = KMAX * LNR + BLOC + 2; // room a line may touch

static int iesire_deschisa; // fout's turn has begun and it is not closed yet

// The next byte of the text, without consuming it; -1 at its end.  CR bytes
// are dropped, and a 0x1A ends the text: it is never consumed, so every
// later call stops at it too.
static int urmator()
{
	for (;;) {
		if (poz == lung) {
			if (gata || !fin)
				return -1;
			poz = 0;
			lung = std::fread(bin, 1, TIN, fin);
			if (lung == 0) {
				gata = 1;
				return -1;
			}
		}
		int b = bin[poz];
		if (b == 0x1A)
			return -1;
		if (b != '\r')
			return b;
		poz++;
	}
}

static int cifra(int b) { return b >= '0' && b <= '9'; }

void citire_nr(int16_t &x)
{
	int b = urmator();
	while (b == ' ' || (b >= '\t' && b <= '\f')) {
		poz++;
		b = urmator();
	}
	int semn = 1;
	if (b == '+' || b == '-') {
		semn = b == '-' ? -1 : 1;
		poz++;
		b = urmator();
	}
	// The byte that stops a failed read stays unread, so a byte that
	// cannot begin a number stops every later read as well.
	if (!cifra(b)) {
		eroare_citire = 1;
		return;
	}
	int v = 0;
	do {
		if (v <= INT16_MAX) // past the bound only saturation is left
			v = v * 10 + (b - '0');
		poz++;
		b = urmator();
	} while (cifra(b));
	v *= semn;
	x = static_cast<int16_t>(v > INT16_MAX ? INT16_MAX : v < INT16_MIN ? INT16_MIN : v);
}

// Writes the decimal text of v and a blank at s; returns its length.
int text_nr(int16_t v, char *s)
{
	char d[LNR];
	int k = 0, m = v < 0 ? -v : v, l = 0;
	do {
		d[k++] = static_cast<char>('0' + m % 10);
		m /= 10;
	} while (m);
	if (v < 0)
		s[l++] = '-';
	while (k)
		s[l++] = d[--k];
	s[l++] = ' ';
	return l;
}

// One fwrite of a whole buffer; 1 when it failed.
static int scriere_bloc(const char *s, std::size_t l)
{
	return std::fwrite(s, 1, l, fout) != l;
}

// The writer: each buffer handed over is written, then given back.  A null
// buffer is its signal to end.  The write itself runs unlocked, since
// only the writer touches a buffer while it is handed over.
static void scriere_fond()
{
	std::unique_lock<std::mutex> l(mut);
	for (;;) {
		schimb.wait(l, [] { return predat != 0; });
		if (!fond)
			return;
		const char *s = fond;
		std::size_t ls = nfond;
		int e = eroare_fond;
		l.unlock();
		if (!e)
			e = scriere_bloc(s, ls);
		l.lock();
		eroare_fond = e;
		predat = 0;
		schimb.notify_all();
	}
}

// Waits until the writer holds no buffer, and takes over its outcome.
static void asteptare()
{
	std::unique_lock<std::mutex> l(mut);
	schimb.wait(l, [] { return predat == 0; });
	if (eroare_fond)
		eroare_scriere = 1;
}

// Hands s[0..l) to the writer; a null s ends it.
static void predare(const char *s, std::size_t l)
{
	std::lock_guard<std::mutex> g(mut);
	fond = s;
	nfond = l;
	predat = 1;
	schimb.notify_all();
}

// Hands bout to the file, through the writer when there is one, and starts
// on the other buffer.  After the first failure nothing more is written:
// the run's outcome is settled, and the rest is dropped.
static void golire()
{
	asteptare();
	if (nout && fout && !eroare_scriere) {
		if (scriitor.joinable()) {
			predare(bout, nout);
			bout = bout == buf[0] ? buf[1] : buf[0];
			nout = 0;
			return;
		}
		eroare_scriere = scriere_bloc(bout, nout);
	}
	nout = 0;
}

// Ends the writer once its last buffer is written.
static void oprire_fond()
{
	asteptare();
	if (scriitor.joinable()) {
		predare(nullptr, 0);
		scriitor.join();
	}
}

static void adaugare(const char *s, std::size_t l)
{
	if (TOUT - nout < l)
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

void sfarsit_linie() { adaugare(capat, 2); }

void scriere_linie(int16_t n)
{
	if (n < 0 || n > KMAX)
		n = 0;
	if (TOUT - nout < LMAX)
		golire();
	char *d = bout + nout;
	int l = cap[n + 1];
	std::memcpy(d, lin, BLOC); // most lines are one block
	for (int o = BLOC; o < l; o += BLOC)
		std::memcpy(d + o, lin + o, BLOC);
	std::memcpy(d + l, capat, 2);
	nout += static_cast<std::size_t>(l + 2);
}

void inchidere_intrare()
{
	if (fin)
		(void)std::fclose(fin); // all of it was read already: nothing to lose
	fin = nullptr;
}

int inchidere_iesire()
{
	if (iesire_deschisa) {
		golire();
		oprire_fond();
		if (fout && std::fclose(fout) != 0)
			eroare_scriere = 1;
		fout = nullptr;
		iesire_deschisa = 0;
	}
	return eroare_scriere ? -1 : 0;
}

// The end of the program closes what is still open.  std::_Exit is the
// one way to change the status from here; no stream of stdio is left to
// flush by then.
static void la_sfarsit()
{
	inchidere_intrare();
	if (iesire_deschisa && inchidere_iesire() != 0)
		std::_Exit(255);
}

void deschidere_fisiere()
{
	static int inregistrat;
	if (!inregistrat && std::atexit(la_sfarsit) == 0)
		inregistrat = 1;

	for (int16_t v = 1; v <= 10; v++)
		lscurt[v] = text_nr(v, scurt[v]);

	poz = lung = 0;
	gata = eroare_citire = 0;
	fin = std::fopen("velmo.in", "rb");
	// Unbuffered, as the layer does its own buffering; should that fail,
	// stdio's buffer is merely one copy more.
	if (fin)
		(void)std::setvbuf(fin, nullptr, _IONBF, 0);

	(void)inchidere_iesire(); // a run that never closed its output ends here
	nout = 0;
	predat = eroare_fond = 0;
	iesire_deschisa = 1;
	fout = std::fopen("velmo.out", "wb");
	if (fout)
		(void)std::setvbuf(fout, nullptr, _IONBF, 0);
	eroare_scriere = !fout;
	// The writer is joined by the close at the latest, so it starts only
	// once that close is sure to run.  Without it every buffer is written
	// in place.
	if (fout && inregistrat) {
		try {
			scriitor = std::thread(scriere_fond);
		} catch (...) {
		}
	}
}
