// The answer to N children with empty lists and P oranges, reckoned apart
// from the programs: every line of amounts from 1 to 10 for children 1 to
// N that add up to P, in increasing order, each amount followed by a
// blank, then CR LF.  Counts of lines find the line that holds any byte,
// and from there the lines follow one another as an odometer turns, so a
// stretch of an answer of gigabytes comes out in the time of its own
// lines.  Up to 15 children, whose counts fit 64 bits.
#ifndef MARE_H
#define MARE_H

#include <cstdint>
#include <string>
#include <vector>

struct Lines {
	uint64_t count = 0, tens = 0; // lines, and amounts of 10 on them
};

// The lines of k amounts from 1 to 10 that add up to s.
inline Lines lines_of(int k, int s)
{
	static std::vector<std::vector<Lines>> t;
	if (t.empty()) {
		t.assign(16, std::vector<Lines>(151));
		t[0][0].count = 1;
		for (int j = 1; j <= 15; j++)
			for (int u = 0; u <= 150; u++)
				for (int v = 1; v <= 10 && v <= u; v++) {
					const Lines &r = t[j - 1][u - v];
					t[j][u].count += r.count;
					t[j][u].tens += r.tens + (v == 10 ? r.count : 0);
				}
	}
	return k < 0 || k > 15 || s < 0 || s > 150 ? Lines{} : t[k][s];
}

// The bytes of the lines of the last k of `kids` children sharing s, behind
// children that hold `tens` amounts of 10.
inline uint64_t bytes_of(int kids, int k, int s, int tens)
{
	Lines l = lines_of(k, s);
	return l.count * static_cast<uint64_t>(2 * kids + 2 + tens) + l.tens;
}

inline uint64_t answer_size(int kids, int oranges) { return bytes_of(kids, kids, oranges, 0); }

// The next line after v, in increasing order; false after the last.
inline bool next_line(std::vector<int> &v, int oranges)
{
	int kids = static_cast<int>(v.size());
	std::vector<int> before(v.size() + 1, 0);
	for (int i = 0; i < kids; i++)
		before[i + 1] = before[i] + v[i];
	// The last child that can take one more, the children after it as
	// little as leaves their rest possible.
	for (int i = kids - 2; i >= 0; i--) {
		int left = kids - 1 - i, rest = oranges - before[i] - v[i] - 1;
		if (v[i] == 10 || rest < left || rest > 10 * left)
			continue;
		v[i]++;
		for (int j = i + 1; j < kids; j++) {
			int least = rest - 10 * (kids - 1 - j);
			v[j] = least > 1 ? least : 1;
			rest -= v[j];
		}
		return true;
	}
	return false;
}

// Bytes [lo, hi) of the answer, or as many of them as it holds.
inline std::string answer_bytes(int kids, int oranges, uint64_t lo, uint64_t hi)
{
	std::string out;
	if (kids < 1 || lo >= hi || lo >= answer_size(kids, oranges))
		return out;
	// Down the children by the counts, to the line that holds byte lo.
	std::vector<int> v(kids);
	uint64_t x = 0;
	int s = oranges, tens = 0;
	for (int i = 0; i < kids; i++)
		for (int u = 1; u <= 10; u++) {
			uint64_t sub = bytes_of(kids, kids - 1 - i, s - u, tens + (u == 10));
			if (lines_of(kids - 1 - i, s - u).count && x + sub > lo) {
				v[i] = u;
				s -= u;
				tens += u == 10;
				break;
			}
			x += sub;
		}
	do {
		std::string l;
		for (int u : v)
			l += std::to_string(u) + " ";
		l += "\r\n";
		uint64_t from = lo > x ? lo - x : 0, to = hi - x < l.size() ? hi - x : l.size();
		out.append(l, from, to - from);
		x += l.size();
	} while (x < hi && next_line(v, oranges));
	return out;
}

#endif
