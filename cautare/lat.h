// A wide unsigned integer for the size of an answer, exact where the
// search's counts saturate: LL limbs of 32 bits, the lowest first.  The
// largest answer, of 50 children, has fewer than 10^50 lines of at most
// 152 bytes, well below 2^192, so nothing that a count makes carries out
// of the top limb.
#ifndef LAT_H
#define LAT_H

#include <cstdint>

constexpr int LL = 6;
struct lat {
	uint32_t c[LL];
};

// The sum and the product of the counts, as suma and produs of the
// saturating ones, which octeti and the count's steps call: here exact,
// for m below 2^32.
inline lat suma(lat x, const lat &y)
{
	uint64_t t = 0;
	for (int i = 0; i < LL; i++) {
		t += static_cast<uint64_t>(x.c[i]) + y.c[i];
		x.c[i] = static_cast<uint32_t>(t);
		t >>= 32;
	}
	return x;
}

inline lat produs(lat x, uint64_t m)
{
	uint64_t t = 0;
	for (int i = 0; i < LL; i++) {
		t += x.c[i] * m;
		x.c[i] = static_cast<uint32_t>(t);
		t >>= 32;
	}
	return x;
}

inline uint32_t impartire(lat &x, uint32_t d) // x /= d; the remainder
{
	uint64_t r = 0;
	for (int i = LL - 1; i >= 0; i--) {
		r = r << 32 | x.c[i];
		x.c[i] = static_cast<uint32_t>(r / d);
		r %= d;
	}
	return static_cast<uint32_t>(r);
}

inline bool zero(const lat &x)
{
	for (int i = 0; i < LL; i++)
		if (x.c[i])
			return false;
	return true;
}

// The most digits of a lat's decimal text: 2^192 has 58.
constexpr int LZEC = 58;

// The decimal text of x at s, and a 0 byte; its length.
inline int text_lat(lat x, char *s)
{
	char t[LZEC];
	int l = 0;
	do
		t[l++] = static_cast<char>('0' + impartire(x, 10));
	while (!zero(x));
	for (int i = 0; i < l; i++)
		s[i] = t[l - 1 - i];
	s[l] = 0;
	return l;
}

#endif
