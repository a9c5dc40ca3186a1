// The data files of both solvers: the puzzle "velmo.in", read one number
// at a time, and the answer "velmo.out", written one distribution line at
// a time, by one thread or by several in order.  Nothing here writes to
// the console.
#ifndef DATAFILE_H
#define DATAFILE_H

#include <cstdint>
#include <cstdio>
#include <cstring>

// The input stream, null while "velmo.in" is not open: missing, or
// already closed.  The output is a file descriptor, -1 while "velmo.out"
// is not open: not creatable, or already closed.
extern std::FILE *fin;
extern int fout;

// Sticky outcomes of the run; deschidere_fisiere clears them.
extern int eroare_citire;  // some citire_nr found no number
extern int eroare_scriere; // "velmo.out" could not be created, or a write failed

// Opens "velmo.in" for reading, then creates or empties "velmo.out".
void deschidere_fisiere();

// Reads the next number into x.  When none can be read, x keeps its value
// and eroare_citire is set.
void citire_nr(int16_t &x);

// Append to the output: the decimal text of v and a blank; the line end.
void scriere_nr(int16_t v);
void sfarsit_linie();

// The kept line: the text of the current distribution line, held from one
// line to the next so that a search formats only the children whose amount
// changed.  linie_nr sets child k (1 to 50) to amount v; the text of every
// later child is stale until it is set again, in increasing order.
// scriere_linie appends the kept text of children 1 to n (0 to 50) and the
// line end.  Each thread has a kept line of its own.
void scriere_linie(int16_t n);
inline void linie_nr(int16_t k, int16_t v);
// linie_sir sets children k to m at once, child i to amount am[ind[i]].
inline void linie_sir(int16_t k, int16_t m, const int16_t *am, const int16_t *ind);

// Closing.  inchidere_iesire writes out the buffer and closes "velmo.out";
// it returns -1 when any write of the run failed, 0 otherwise.  Files still
// open when the program ends are closed the same way, and then a failed
// write turns the exit status into 255.
void inchidere_intrare();
int inchidere_iesire();

// The size of an answer, counted before the search: line and byte counts
// that stop at SAT instead of overflowing, so a count that reaches SAT
// means "at least that many".
constexpr uint64_t SAT = uint64_t(1) << 62;
inline uint64_t suma_sat(uint64_t x, uint64_t y) { return x + y < SAT ? x + y : SAT; }
inline uint64_t produs_sat(uint64_t x, uint64_t y)
{
	return x == 0 || y == 0 ? 0 : x < SAT / y ? x * y : SAT;
}
// The bytes of `linii` lines of k children holding `zeci` amounts of 10
// among them: k amounts of one digit and a blank, the line end, and one
// digit more for each 10.
inline uint64_t octeti(uint64_t linii, uint64_t zeci, int16_t k)
{
	return suma_sat(produs_sat(linii, 2 * static_cast<uint64_t>(k > 0 ? k : 0) + 2), zeci);
}

// The search, in parallel where it pays.  rulare runs a search whose
// answer is `total` bytes: the layer reserves the answer's room on the
// disk and picks the number of workers.  For one worker the search simply
// runs, as a single task of levels 1 to 0 fixed, and the calling thread
// writes its buffer itself.  For more, rulare runs the search's split,
// which makes tasks in the order of the search's lines with sarcina_noua,
// each the subtree below a prefix of choices of at most prag_sarcina()
// bytes where it can.  Meanwhile the workers run the tasks through f, each
// with its own path state and kept line, and the layer writes their lines
// to the file in task order: the bytes are those of the single search.
struct sarcina {
	uint64_t b;      // the bytes of its lines
	int16_t ad;      // levels 1 to ad are fixed
	uint8_t am[52];  // am[k]: the amount chosen at level k
};
enum { TMAX = 1024 }; // tasks made and not yet written out, at most
void rulare(uint64_t total, void (*impartire)(), void (*f)(const sarcina &));
uint64_t prag_sarcina();
void sarcina_noua(uint64_t b, int16_t ad, const uint8_t *am);

// The first failed write ends the search, run either way: the lines still
// to come could not be written, and the exit status is settled.

// linie_nr runs once per search level, so it is defined here, to be
// inlined into the search.  The kept line is lin[cap[k]..cap[k + 1]) for
// child k, cap[1] being 0; lin has a block of slack, since scriere_linie
// copies it out in whole blocks.  scurt[v] and lscurt[v] are the text of
// amount v (1 to 10) and its length.  Only the layer writes them otherwise.
enum {
	KMAX = 50, // most children on a line
	LNR = 7,   // longest text of one number: "-32768 "
	BLOC = 32, // the kept line is copied in blocks of this size
};
extern constinit thread_local char lin[KMAX * LNR + BLOC];
extern constinit thread_local int cap[KMAX + 2];
extern char scurt[11][4];
extern int lscurt[11];
// The text of v and a blank at s; its length.  Searches give only amounts
// 1 to 10, which take the short texts, so this stays out of their loops.
[[gnu::cold]] int text_nr(int16_t v, char *s);

// Sets the text of amount v at lin + o; returns where the next child
// begins.
inline int linie_text(int o, int16_t v)
{
	if (v >= 1 && v <= 10) [[likely]] {
		std::memcpy(lin + o, scurt[v], 4);
		return o + lscurt[v];
	}
	return o + text_nr(v, lin + o);
}

inline void linie_nr(int16_t k, int16_t v)
{
	if (k < 1 || k > KMAX)
		return;
	cap[k + 1] = linie_text(cap[k], v);
}

// The run keeps its place in o, since a store into lin may alias cap.
inline void linie_sir(int16_t k, int16_t m, const int16_t *am, const int16_t *ind)
{
	if (k < 1)
		k = 1;
	if (m > KMAX)
		m = KMAX;
	int o = cap[k];
	for (int i = k; i <= m; i++) {
		o = linie_text(o, am[ind[i]]);
		cap[i + 1] = o;
	}
}

#endif
