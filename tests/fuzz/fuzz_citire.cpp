// The number reader over arbitrary bytes, against an independent reading of
// the grammar: the same values, a failed read that leaves its variable
// alone and sets the sticky flag, and an end of reading that stays.  The
// file comes in reads of 1 to 7 bytes, or whole, as the input's length
// picks, so that numbers and CR LF pairs lie across reads.
#include "apeluri.h"
#include "datafile.h"
#include "oracle.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
	scratch_dir();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	write_input(data, size);
	std::string t = convention(data, size);
	size_t at = 0;
	calls.read_max = size % 8;
	deschidere_fisiere();
	int failed = 0, ended = 0;
	for (int k = 0; k < 200 && !ended; k++) {
		std::optional<int> want = read_number(t, at);
		int16_t x = -12345;
		citire_nr(x);
		if (want && x != *want)
			std::abort();
		if (!want && (x != -12345 || !eroare_citire))
			std::abort();
		failed |= !want;
		if (failed && !eroare_citire) // the flag is sticky
			std::abort();
		// At the end, or at a byte that can neither be skipped nor begin
		// a number, reading has ended for good.
		char b = at < t.size() ? t[at] : 'x';
		bool passable = b == ' ' || (b >= '\t' && b <= '\f') || b == '+' || b == '-' ||
		                (b >= '0' && b <= '9');
		ended = !want && !passable;
	}
	for (int k = 0; ended && k < 5; k++) {
		int16_t x = 7;
		citire_nr(x);
		if (x != 7)
			std::abort();
	}
	inchidere_intrare();
	inchidere_iesire();
	return 0;
}
