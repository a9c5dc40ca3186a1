// The data files of both solvers: the puzzle "velmo.in", read one number
// at a time, and the answer "velmo.out", written in blocks that one
// thread or several make.  Nothing here writes to the console.
#ifndef DATAFILE_H
#define DATAFILE_H

#include <cstddef>
#include <cstdint>
#include <cstring>

// The files, as file descriptors: fin is -1 while "velmo.in" is not open
// (missing, not readable by this user, or already closed), and fout while
// "velmo.out" is not (not creatable, or already closed).  A folder named
// "velmo.in" opens where the host opens folders, and fails at its first
// read.
extern int fin;
extern int fout;

// Sticky outcomes of the run; deschidere_fisiere clears them.
// The puzzle was not read in full: some citire_nr found no number, or a
// read of "velmo.in" failed.
extern int eroare_citire;
// The answer cannot be written whole: "velmo.out" could not be created, a
// write failed, or the tail table could not take the tail (below).
extern int eroare_scriere;

// Opens "velmo.in" for reading, then creates or empties "velmo.out".
void deschidere_fisiere();

// Reads the next number into x.  When none can be read, x keeps its value
// and eroare_citire is set.  A read of the file that fails ends the text
// there, and sets eroare_citire too.
void citire_nr(int16_t &x);

// For a program that reads the puzzle twice and writes no answer:
// intrare_din opens the file nume in place of "velmo.in", "-" being
// standard input, and keeps each number read at pastrat, max of them at
// most; relectura then gives the kept numbers again, from the first,
// before the rest of the file.  It returns -1 when some number found no
// room, 0 otherwise.
void intrare_din(const char *nume, int16_t *pastrat, int max);
int relectura();

// Reads N into n, for a program of at most nmax children; a negative N
// counts as 0.  Returns 0, or the exit status that ends the run without a
// search: 1 when N cannot be read, 2 when it is above nmax.
int citire_n(int16_t &n, int16_t nmax);

// Reads the lists of children 1 to n: for each, its length and then as
// many entries, each handed to intrare with the child whose list it is.
// A length of 0 or less reads no entry, and the reading stops at the
// first number that cannot be read.
void citire_liste(int16_t n, void (*intrare)(int16_t i, int16_t f));

// Closing.  inchidere_iesire closes "velmo.out"; it returns -1 when any write of the run failed, 0
// otherwise.  stare_iesire closes it so and gives the exit status of a
// run whose own status is st: 255 when a write failed, whatever st is, as
// the answer is then not whole.  Files still open when the program ends
// are closed through stare_iesire, and a 255 then is the exit status.
void inchidere_intrare();
int inchidere_iesire();
int stare_iesire(int st);

// The size of an answer, counted before the search: line and byte counts
// that stop at SAT instead of overflowing, so a count that reaches SAT
// means "at least that many".
constexpr uint64_t SAT = uint64_t(1) << 62;
inline uint64_t suma(uint64_t x, uint64_t y) { return x + y < SAT ? x + y : SAT; }
inline uint64_t produs(uint64_t x, uint64_t y)
{
	return x == 0 || y == 0 ? 0 : x < SAT / y ? x * y : SAT;
}
// The line: the line end, CR LF on every host, and the bytes of a line of
// k children, z of whose amounts are 10: one digit and a blank for each,
// one digit more for each 10, and the line end.
inline constexpr char CAPAT[] = "\r\n";
constexpr int LCAPAT = sizeof CAPAT - 1;
constexpr uint64_t lung_linie(int k, uint64_t z)
{
	return 2 * static_cast<uint64_t>(k > 0 ? k : 0) + z + LCAPAT;
}
// The bytes of nr lines of k children holding zeci amounts of 10 among
// them: in the saturating counts, or in wide ones with suma and produs of
// their own.
template <class T> inline T octeti(T nr, T zeci, int16_t k)
{
	return suma(produs(nr, lung_linie(k, 0)), zeci);
}

// The answer in blocks.  rulare writes an answer of `lung` bytes, which
// it cuts at fixed offsets into blocks of one size; every write is one
// whole block, the last excepted.  facere(z) makes bytes [z.a, z.b) of
// the answer at z.d, from the counts alone, so that any thread can make
// any block; it may write up to LMAX bytes on either side of them, which
// hold nothing.  The blocks are written in order, each by the thread that
// made it, and the first failed write ends the run.
struct bloc {
	uint64_t a, b; // the bytes of the answer
	char *d;       // where byte a goes
};
void rulare(uint64_t lung, void (*facere)(const bloc &));

// Where the bytes [x, y) of the answer, the lines of a subtree, lie beside
// block z: all before it, from its end on, all within it, or across an
// edge.  A search for a block skips the first, stops at the second,
// searches the third as the whole search does, and goes down into the
// last by the counts.
enum loc { INAINTE, DUPA, INTREG, TAIAT };
inline loc locul(const bloc &z, uint64_t x, uint64_t y)
{
	return y <= z.a ? INAINTE : x >= z.b ? DUPA : x >= z.a && y <= z.b ? INTREG : TAIAT;
}

// The kept line: the text of the current distribution line, held from one
// line to the next so that a search formats only the children whose amount
// changed.  The text of child k (1 to 50) is lin[cap[k]..cap[k + 1]), cap[1]
// being 0; lin has room to spare, since it is copied in slices of FELIE.
// linie_sir sets children k to m, child i to amount am[ind[i]], and the
// text of every later child is stale until it is set again, in increasing
// order.  Each thread has a kept line of its own.
constexpr int KMAX = 50;   // most children on a line
constexpr int AMAX = 10;   // most oranges of one child
constexpr int LNR = 7;     // longest text of one number: "-32768 "
constexpr int FELIE = 32;  // the kept line is copied in slices of this size
constexpr int CTMAX = 128; // widest entry of the tail table (below)
constexpr int LMAX = KMAX * LNR + FELIE + CTMAX; // room that one line may touch
extern constinit thread_local char lin[KMAX * LNR + FELIE];
extern constinit thread_local int cap[KMAX + 2];
inline void linie_sir(int16_t k, int16_t m, const int16_t *am, const int16_t *ind);

// The tail table: the texts of the last levels of a search, for each rest
// of oranges that they can be left, so that a line is its kept line's
// prefix and one text of the table.  The texts for rest q are the entries
// e from cinc[q] to cinc[q + 1] - 1, in the order of the search, each the
// text of the tail's children and the line end: cl[e] bytes at ct +
// co[e], co[e] being the sum of cl over the entries before e.  Each entry
// is copied whole in cw bytes, its width, which take it and the start of
// the next: the narrowest of 16, 32, 64 and 128 bytes that holds the
// tail's longest text, chosen for each run, as a wide copy lets a long
// line be one copy, and a narrow one keeps short lines cheap.  A search
// fills the table before any block is made, with coada_golire, then
// coada_rest for every rest from 0 up, each followed by coada_text for
// each of its texts, given in cw bytes; after that it is only read.  A
// rest or a text that the table cannot take sets eroare_scriere, so that
// the run writes nothing and fails.
constexpr int CMAX = 1 << 16;         // entries, at most
constexpr std::size_t CTOT = 1 << 22; // bytes of the entries, and room for one copy past them
constexpr int RMAX = KMAX * AMAX;     // greatest rest
extern int cw;
extern char ct[CTOT];
extern unsigned char cl[CMAX];
extern uint32_t co[CMAX + 1];
extern int cinc[RMAX + 2];
int coada_latime(int l); // the narrowest width that holds a text of l bytes; 0 when none does
bool coada_incape(uint64_t e, int l); // whether e texts of at most l bytes fit the table
// The most entries that a tail may give the table, for an answer of
// `lung` bytes in `nr` lines.  The table is made before any block;
// where several threads make the blocks, their lines cost no more than
// the writes, and the table is kept to a 256th of the lines, at least 64.
uint64_t coada_max(uint64_t nr, uint64_t lung);
// What the lines of a search cost, in tenths of a nanosecond or so, with
// a tail whose entries are `intrari` texts copied in `latime` bytes, below
// `noduri` nodes of the search: each node a step of the search, each
// entry made once, each of the `nr` lines a copy of its prefix and one
// entry.
uint64_t coada_cost(uint64_t noduri, uint64_t intrari, int latime, uint64_t nr);
void coada_golire(int l); // empties the table, for entries that take l bytes
void coada_rest(int q);
void coada_text(const char *s, int l);
int coada_niveluri(); // levels a tail may hold: KMAX, unless a test asks for fewer

// The lines of rest q with a prefix of pl bytes of the kept line, at d;
// returns where the next line begins.  linii_intrari writes those of
// entries e to f - 1 alone.
inline char *linii(char *d, int pl, int q);
inline char *linii_intrari(char *d, int pl, int e, int f);
// The lines of rest q, the first of which is byte x of the answer, where
// they meet the bytes of z.
void linii_bloc(const bloc &z, uint64_t x, int pl, int q);

// linie_sir runs once for each amount that a level tries, and linii once
// per group of lines, so they are defined here, to be inlined into the
// search.  scurt[v] and lscurt[v] are the
// text of amount v (1 to AMAX) and its length.
extern char scurt[AMAX + 1][4];
extern int lscurt[AMAX + 1];
// The text of v and a blank at s; its length.  Searches give only amounts
// 1 to AMAX, which take the short texts, so this stays out of their loops.
[[gnu::cold]] int text_nr(int16_t v, char *s);

// Sets the text of amount v at lin + o; returns where the next child
// begins.
inline int linie_text(int o, int16_t v)
{
	if (v >= 1 && v <= AMAX) [[likely]] {
		std::memcpy(lin + o, scurt[v], 4);
		return o + lscurt[v];
	}
	return o + text_nr(v, lin + o);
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

// One line of the tail table's entry e at d, behind a prefix of pl bytes
// of the kept line: the prefix, copied in whole slices, and the entry,
// copied whole, W bytes; both may run past the line, into room that the
// next line overwrites.  Returns where the next line begins.
template <int W> inline char *linie_coada(char *d, int pl, int e)
{
	std::memcpy(d, lin, FELIE);
	for (int o = FELIE; o < pl; o += FELIE)
		std::memcpy(d + o, lin + o, FELIE);
	std::memcpy(d + pl, ct + co[e], W);
	return d + pl + cl[e];
}

// The lines of entries e0 to f - 1 so, with the prefix held apart from
// the lines in B bytes, so that it stays in registers instead of being
// read again for every line.  Each line's place comes from co, not from
// the line before it, so that the copies of several lines overlap in the
// core.
template <int W, std::size_t B> inline char *linii_p(char *d, int pl, int e0, int f)
{
	char pre[B];
	std::memcpy(pre, lin, B);
	uint32_t c0 = co[e0];
	for (int e = e0; e < f; e++, d += pl) {
		char *x = d + (co[e] - c0);
		std::memcpy(x, pre, B);
		std::memcpy(x + pl, ct + co[e], W);
	}
	return d + (co[f] - c0);
}

template <int W> inline char *linii_w(char *d, int pl, int e0, int f)
{
	if (pl <= FELIE)
		return linii_p<W, FELIE>(d, pl, e0, f);
	if (pl <= 2 * FELIE)
		return linii_p<W, 2 * FELIE>(d, pl, e0, f);
	if (pl <= 4 * FELIE)
		return linii_p<W, 4 * FELIE>(d, pl, e0, f);
	for (int e = e0; e < f; e++)
		d = linie_coada<W>(d, pl, e);
	return d;
}

// Each width its own copy, whose size the compiler knows.
[[gnu::always_inline]] inline char *linii_intrari(char *d, int pl, int e, int f)
{
	switch (cw) {
	case 16:
		return linii_w<16>(d, pl, e, f);
	case 32:
		return linii_w<32>(d, pl, e, f);
	case 64:
		return linii_w<64>(d, pl, e, f);
	default:
		return linii_w<CTMAX>(d, pl, e, f);
	}
}

[[gnu::always_inline]] inline char *linii(char *d, int pl, int q) { return linii_intrari(d, pl, cinc[q], cinc[q + 1]); }

#endif
