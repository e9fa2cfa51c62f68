// Ways to get a whole file into memory and digest it, one per process, with
// the program's engine: the candidates behind GetFileMd5's slices. Run each in
// a fresh process, as a person's drop meets it (README, Benchmarks):
//   for m in slices thp thp-touch thp-populate 4k 4k-populate fill-as-read file-mapping; do
//     build/release/bench/read_candidates $m <file>; done
// Prints "<mode> <seconds> s <first digest bytes>".
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>

#include "digest/md5.h"

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23  // Linux 5.14
#endif

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kSlice = 256 * 1024;

std::size_t RoundUp(std::size_t n, std::size_t unit) { return (n + unit - 1) / unit * unit; }

// A fresh 2 MiB-aligned anonymous buffer of at least n bytes (never freed: the process ends).
unsigned char* Buffer(std::size_t n, bool hugePages, int flags = 0) {
    const std::size_t size = RoundUp(n, kHugePage);
    void* raw = ::mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | flags, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    auto* p = reinterpret_cast<unsigned char*>(RoundUp(reinterpret_cast<std::uintptr_t>(raw), kHugePage));
    if (hugePages) ::madvise(p, size, MADV_HUGEPAGE);
    return p;
}

// Reads up to n bytes at p; returns how many came.
std::size_t ReadAll(int fd, unsigned char* p, std::size_t n) {
    std::size_t done = 0;
    while (done < n) {
        const ssize_t got = ::read(fd, p + done, n - done);
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

// Reads the file in slices to p + offset(done), digesting each as it comes.
template <typename Offset>
void ReadInSlices(int fd, unsigned char* p, std::size_t n, MD5_CTX* context, Offset offset) {
    for (std::size_t done = 0; done < n;) {
        unsigned char* at = p + offset(done);
        const std::size_t got = ReadAll(fd, at, std::min(kSlice, n - done));
        MD5Update(context, at, static_cast<unsigned int>(got));
        done += got;
        if (got == 0) break;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <mode> <file>\n", argv[0]);
        return 2;
    }
    const std::string mode = argv[1];
    const std::string modes[] = {"slices", "thp", "thp-touch", "thp-populate", "4k", "4k-populate", "fill-as-read",
                                 "file-mapping"};
    if (std::find(std::begin(modes), std::end(modes), mode) == std::end(modes)) {
        std::fprintf(stderr, "unknown mode %s\n", mode.c_str());
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    const int fd = ::open(argv[2], O_RDONLY | O_CLOEXEC);
    struct stat st;
    if (fd < 0 || ::fstat(fd, &st) != 0) return 1;
    const auto n = static_cast<std::size_t>(st.st_size);
    MD5_CTX context;
    MD5Init(&context);
    if (mode == "slices" || mode == "fill-as-read") {
        unsigned char* p = Buffer(n, false);
        if (!p) return 1;
        if (mode == "slices")
            ReadInSlices(fd, p, n, &context, [](std::size_t) { return std::size_t{0}; });
        else
            ReadInSlices(fd, p, n, &context, [](std::size_t done) { return done; });
    } else if (mode == "file-mapping") {
        void* p = ::mmap(nullptr, n, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
        if (p == MAP_FAILED) return 1;
        MD5Update(&context, static_cast<unsigned char*>(p), static_cast<unsigned int>(n));
    } else {
        const bool huge = mode.rfind("thp", 0) == 0;
        unsigned char* p = Buffer(n, huge, mode == "4k-populate" ? MAP_POPULATE : 0);
        if (!p) return 1;
        if (mode == "thp-populate") ::madvise(p, RoundUp(n, kHugePage), MADV_POPULATE_WRITE);
        if (mode == "thp-touch")
            for (std::size_t offset = 0; offset < n; offset += 4096) p[offset] = 0;
        MD5Update(&context, p, static_cast<unsigned int>(ReadAll(fd, p, n)));
    }
    unsigned char digest[16];
    MD5Final(digest, &context);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%-13s %.3f s %02X%02X...\n", mode.c_str(), seconds, digest[0], digest[1]);
    return 0;
}
