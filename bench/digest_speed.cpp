// MD5HexDigest's throughput on 1 MiB, timed with the standard clock alone, so
// that the same source builds for Linux and for Windows (no benchmark library
// there): bench/digest_wine.sh runs the two builds alternately and compares.
//   digest_speed [repetitions]
// Each repetition digests the buffer for about 0.05 s; the fastest is printed
// (on a shared machine other work only ever slows a repetition down) as
//   MD5HexDigest 1 MiB: <MiB/s> MiB/s
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "digest/md5hex.h"

namespace {

constexpr unsigned kSize = 1 << 20;

using Clock = std::chrono::steady_clock;

// Seconds taken by `count` digests of the buffer.
double TimeDigests(const std::vector<unsigned char>& data, long count) {
    char text[33];
    const Clock::time_point start = Clock::now();
    for (long i = 0; i < count; i++) {
        MD5HexDigest(data.data(), kSize, text);
        __asm__ __volatile__("" : : "r"(text) : "memory");  // keep every digest
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    const int repetitions = argc > 1 ? std::atoi(argv[1]) : 20;
    if (repetitions < 1) {
        std::fprintf(stderr, "usage: %s [repetitions]\n", argv[0]);
        return 2;
    }
    std::vector<unsigned char> data(kSize);
    for (unsigned i = 0; i < kSize; i++) data[i] = static_cast<unsigned char>(i * 2654435761u >> 24);

    // Enough digests for about 0.05 s, found while warming up.
    long count = 1;
    while (TimeDigests(data, count) < 0.05) count *= 2;

    double fastest = 0;
    for (int r = 0; r < repetitions; r++) fastest = std::max(fastest, count / TimeDigests(data, count));
    std::printf("MD5HexDigest 1 MiB: %.1f MiB/s\n", fastest);
    return 0;
}
