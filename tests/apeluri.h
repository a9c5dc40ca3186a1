// The system calls of the data-file layer, as the in-process test programs
// and the fuzz targets link it: the linker's --wrap (tests/CMakeLists.txt)
// sends the layer's calls of write, read, close, ftruncate, fstatvfs and
// fallocate to this file's, and each goes on to the real call unless a
// test has set a fault for it.  Only calls on fin and fout are touched;
// the test program's own files pass through.  A test sets the faults
// before a run and reads the records after it; calls_clear() clears both.
#ifndef APELURI_H
#define APELURI_H

#include <atomic>
#include <cstddef>
#include <cstdint>

enum { SHORT = -1 }; // as a write's errno: the write takes half its bytes

struct Calls {
	// write(2) on fout, counted from 1 in writes: call number write_at
	// fails with errno write_err, or with SHORT takes half its bytes.
	// written counts the bytes taken.  Past write_max bytes (when nonzero)
	// a write fails with EFBIG, as a file-size limit fails it, for a file
	// that no such limit holds, such as /dev/null.
	std::atomic<long> writes{0};
	long write_at = 0;
	int write_err = 0;
	std::atomic<uint64_t> written{0};
	uint64_t write_max = 0;

	// read(2) on fin, counted from 1 in reads: each call takes at most
	// read_max bytes (when nonzero), and call read_at fails with errno
	// read_err.
	long reads = 0, read_at = 0;
	int read_err = 0;
	std::size_t read_max = 0;

	// close(2) of fout: with close_err nonzero, the file is closed and the
	// call returns -1 with that errno, as a close whose write-back failed.
	int close_err = 0;

	// fstatvfs(2) on fout: with fs_given, the file system's fragment size
	// and free fragments are frsize and bavail, whatever the host says.
	bool fs_given = false;
	unsigned long frsize = 0, bavail = 0;

	// fallocate(2) on fout: the end of the range that it was last asked
	// to reserve, 0 when it was not called, and whether it did; with
	// fallocate_err nonzero, it fails with that errno, after reserving the
	// first fallocate_part bytes, as a file system that runs out of room
	// part way.
	uint64_t reserve_asked = 0;
	bool reserved = false;
	int fallocate_err = 0;
	uint64_t fallocate_part = 0;

	// ftruncate(2) on fout: the length it was last asked for, -1 when it
	// was not called.
	int64_t truncated_to = -1;
};
extern Calls calls;

void calls_clear();   // no faults and no records
void records_clear(); // the counts and records only, for the next run

#endif
