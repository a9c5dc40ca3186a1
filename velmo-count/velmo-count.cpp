// velmo-count: how many lines and bytes dravik and velmo would write for a
// puzzle, counted before any is written.  The puzzle is read by each
// program's own reading, its levels found by each program's rule, and
// counted over the levels that the search would walk.
#include "citire_velmo.h"
#include "dravik.h"

#include "cautare.h"
#include "datafile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

static const char *const eu = "velmo-count";

// The numbers of a puzzle that velmo reads too, which velmo-count reads
// twice: N, at most NVMAX lists of up to 32767 entries and their
// lengths, and P.
constexpr int TNR = 2 + NVMAX * 32768;
static int16_t tin[TNR];

static int16_t nivv[NVMAX + 1];

// Standard output's errors are seen once, at its end (sfarsit); a
// message that cannot reach standard error has nowhere else to go.
static void utilizare(FILE *f)
{
	(void)std::fprintf(f, "Usage: %s [-h] [FILE]\n"
	                "Counts the lines and bytes of velmo.out that dravik and velmo would write\n"
	                "for the puzzle in FILE (\"-\": standard input; none: velmo.in).\n"
	                "\n"
	                "  -h, --human    add each answer's size in K, M, G ... as du -h gives it\n"
	                "      --help     show this help and exit\n"
	                "      --version  show the version and exit\n"
	                "\n"
	                "Exit status: 0 when counted; 1 when the puzzle cannot be read in full;\n"
	                "2 when N is above 50; 64 for a wrong command line; 255 when the answer\n"
	                "cannot be written.\n",
	             eu);
}

// ceil(x / 1024^u).
static lat sus(lat x, int u)
{
	bool rest = false;
	for (int i = 0; i < u; i++)
		rest |= impartire(x, 1024) != 0;
	if (rest) {
		lat unu{};
		unu.c[0] = 1;
		x = suma(x, unu);
	}
	return x;
}

static bool sub(const lat &x, uint32_t v) // x < v
{
	for (int i = 1; i < LL; i++)
		if (x.c[i])
			return false;
	return x.c[0] < v;
}

// x bytes as du -h gives them: in the largest unit of 1024^u (K to Q)
// that x reaches, rounded up, to a tenth below 10.
static void uman(const lat &x, char *s)
{
	static const char unit[] = "KMGTPEZYRQ";
	int u = 0;
	for (lat q = x; u < 10 && (impartire(q, 1024), !zero(q)); u++)
		;
	if (u == 0) {
		text_lat(x, s);
		return;
	}
	lat t = x;
	t = produs(t, 10);
	t = sus(t, u);
	if (sub(t, 100)) {
		s[0] = static_cast<char>('0' + t.c[0] / 10);
		s[1] = '.';
		s[2] = static_cast<char>('0' + t.c[0] % 10);
		s[3] = unit[u - 1];
		s[4] = 0;
		return;
	}
	t = sus(x, u);
	if (u < 10 && !sub(t, 1024)) {
		std::memcpy(s, "1.0", 3);
		s[3] = unit[u];
		s[4] = 0;
		return;
	}
	int l = text_lat(t, s);
	s[l] = unit[u - 1];
	s[l + 1] = 0;
}

// The end of a run whose answer is on standard output: 255, and a
// message, when it could not be written.
static int sfarsit()
{
	if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
		(void)std::fprintf(stderr, "%s: standard output: %s\n", eu, std::strerror(errno));
		return 255;
	}
	return 0;
}

static void linie(const char *prog, const lat &l, const lat &o, bool om)
{
	char a[LZEC + 1], b[LZEC + 1];
	text_lat(l, a);
	text_lat(o, b);
	if (om) {
		char h[LZEC + 2];
		uman(o, h);
		(void)std::printf("%s %s %s %s\n", prog, a, b, h);
	} else {
		(void)std::printf("%s %s %s\n", prog, a, b);
	}
}

int main(int argc, char **argv)
{
	const char *nume = nullptr;
	bool om = false, optiuni = true;
	for (int i = 1; i < argc; i++) {
		const char *a = argv[i];
		if (optiuni && std::strcmp(a, "--") == 0) {
			optiuni = false;
		} else if (optiuni && (std::strcmp(a, "-h") == 0 || std::strcmp(a, "--human") == 0)) {
			om = true;
		} else if (optiuni && std::strcmp(a, "--help") == 0) {
			utilizare(stdout);
			return sfarsit();
		} else if (optiuni && std::strcmp(a, "--version") == 0) {
			(void)std::printf("%s %s\n", eu, VELMO_VERSION);
			return sfarsit();
		} else if (optiuni && a[0] == '-' && a[1] != 0) {
			(void)std::fprintf(stderr, "%s: unknown option %s\nTry '%s --help'.\n", eu, a, eu);
			return 64;
		} else if (nume) {
			(void)std::fprintf(stderr, "%s: one puzzle at most, not %s and %s\nTry '%s --help'.\n", eu, nume, a, eu);
			return 64;
		} else {
			nume = a;
		}
	}
	if (!nume)
		nume = "velmo.in";
	const char *arata = std::strcmp(nume, "-") == 0 ? "standard input" : nume;

	intrare_din(nume, tin, TNR);
	if (fin < 0) {
		(void)std::fprintf(stderr, "%s: %s: %s\n", eu, arata, std::strerror(errno));
		return 1;
	}
	lat ld, od, lv, ov;
	int st = citire();
	int16_t nv = 0, pv = 0;
	int sv = 2;
	if (st == 0) {
		numar_lat(n, uz, p, nrpp, ld, od);
		if (n <= NVMAX && relectura() == 0)
			sv = citire_velmo(nv, nivv, pv);
	}
	inchidere_intrare();
	if (st == 1 || sv == 1) {
		(void)std::fprintf(stderr, "%s: %s: the puzzle cannot be read in full\n", eu, arata);
		return 1;
	}
	if (st == 2) {
		(void)std::fprintf(stderr, "%s: %s: N is %d, above %d\n", eu, arata, n, NMAX);
		return 2;
	}
	linie("dravik", ld, od, om);
	if (sv == 0) {
		numar_lat(nv, nivv, pv, AMAX, lv, ov);
		linie("velmo", lv, ov, om);
	}
	return sfarsit();
}
