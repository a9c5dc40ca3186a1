// dravik's answers past 2^31 and 2^32 bytes, in-process; and the layer's
// own offsets there.
#define main dravik_main
#include "../dravik/dravik.cpp"
#undef main

#include "proba.h"

#include <cstring>

// Reads the puzzle and fills the tables as main does before its run.
static uint64_t tables()
{
	n = p = nrpp = 0;
	std::memset(uz, 0, sizeof uz);
	deschidere_fisiere();
	int st = citire();
	inchidere_intrare();
	return st == 0 ? pregatire(n, uz, p, nrpp) : 0;
}

#define REF DRAVIK_REF
#include "departe.h"

namespace {

// The blocks that the layer asks for, by a run into /dev/null.
std::vector<std::pair<uint64_t, uint64_t>> asked;
void note(const bloc &z) { asked.emplace_back(z.a, z.b); }

// A run of an answer of 4,636,083,600 bytes asks for each block once, in
// order, [k TB, (k + 1) TB) and the rest last, and writes them all; no
// program's search makes them, so the bytes written are not looked at.
// /dev/null holds to no file-size limit: the test's write stops the run
// at the answer's size.
TEST_F(FarBlocks, TheLayerAsksForEachBlockOnce)
{
	const uint64_t total = 4636083600u;
	fs::create_symlink("/dev/null", "velmo.out");
	calls.write_max = total;
	proba_lucratori = 1;
	deschidere_fisiere();
	asked.clear();
	asked.reserve(total / TB + 1);
	rulare(total, note);
	proba_lucratori = 0;
	EXPECT_EQ(inchidere_iesire(), 0);
	ASSERT_EQ(asked.size(), (total + TB - 1) / TB);
	for (uint64_t k = 0; k < asked.size(); k++) {
		uint64_t a = k * TB, b = a + TB < total ? a + TB : total;
		ASSERT_EQ(asked[k].first, a) << "block " << k;
		ASSERT_EQ(asked[k].second, b) << "block " << k;
	}
}

} // namespace
