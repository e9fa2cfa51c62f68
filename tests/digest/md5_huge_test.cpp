// Single calls of 2^29 bytes and more: the high count word and the block loop
// near the top of the 32-bit length range.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#endif

#include "digest/md5.h"
#include "tests/digest/md5_test_util.h"

namespace {

TEST(MD5ContextHuge, OneCallOfHalfAGibibyte) {
    const unsigned length = (1u << 29) + 7;  // 2^32 + 56 bits
    std::vector<unsigned char> data(length);
    const std::size_t period = 4099;
    for (std::size_t i = 0; i < period; i++) data[i] = PatternByte(i);
    for (std::size_t done = period; done < length; done *= 2)
        std::memcpy(&data[done], &data[0], std::min(done, length - done));

    MD5_CTX ctx;
    MD5Init(&ctx);
    MD5Update(&ctx, data.data(), length);
    EXPECT_EQ(ctx.count[0], 56u);
    EXPECT_EQ(ctx.count[1], 1u);
    unsigned char digest[16];
    MD5Final(digest, &ctx);
    EXPECT_EQ(Hex(digest), "0883218B2EA48B881A1A63C066E62269");
}

// A 32-bit process has no 4 GiB to map: its longest call is far shorter.
#if SIZE_MAX > UINT32_MAX
// 4 GiB of readable zero bytes followed by memory that faults when read.
class ZerosBeforeGuard {
public:
    static constexpr std::size_t kSpan = std::size_t{1} << 32;

#ifdef _WIN32
    // Committed pages read as zeros; the reserved tail beyond them faults.
    ZerosBeforeGuard() {
        map_ = VirtualAlloc(nullptr, kSpan + (64 << 10), MEM_RESERVE, PAGE_NOACCESS);
        if (map_ && VirtualAlloc(map_, kSpan, MEM_COMMIT, PAGE_READONLY))
            base_ = static_cast<const unsigned char*>(map_);
    }
    ~ZerosBeforeGuard() {
        if (map_) VirtualFree(map_, 0, MEM_RELEASE);
    }
#else
    // Huge pages where the kernel offers them: reading 4 GiB of fresh pages
    // then takes a few thousand faults instead of a million.
    ZerosBeforeGuard() {
        map_ = mmap(nullptr, kReserved, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (map_ == MAP_FAILED) return;
        auto* base = static_cast<unsigned char*>(map_);
        base += (kHuge - reinterpret_cast<std::uintptr_t>(base) % kHuge) % kHuge;
        madvise(base, kSpan, MADV_HUGEPAGE);
        if (mprotect(base + kSpan, kHuge, PROT_NONE) == 0) base_ = base;
    }
    ~ZerosBeforeGuard() {
        if (map_ != MAP_FAILED) munmap(map_, kReserved);
    }
#endif
    ZerosBeforeGuard(const ZerosBeforeGuard&) = delete;
    ZerosBeforeGuard& operator=(const ZerosBeforeGuard&) = delete;

    // Null when the memory could not be had.
    const unsigned char* data() const { return base_; }

private:
#ifndef _WIN32
    static constexpr std::size_t kHuge = std::size_t{2} << 20;
    static constexpr std::size_t kReserved = kSpan + 2 * kHuge;
#endif
    void* map_ = nullptr;
    const unsigned char* base_ = nullptr;
};

// With one byte buffered, a call of 2^32 - 1 bytes ends at the last byte that
// may be read: the block loop must not step past it. Unreadable memory follows.
TEST(MD5ContextHuge, LongestCallStopsAtItsEnd) {
    const ZerosBeforeGuard zeros;
    ASSERT_NE(zeros.data(), nullptr);
    const unsigned char first = 'a';
    MD5_CTX ctx;
    MD5Init(&ctx);
    MD5Update(&ctx, &first, 1);
    MD5Update(&ctx, zeros.data() + 1, 0xFFFFFFFFu);  // zero bytes up to the guard page
    EXPECT_EQ(ctx.count[0], 0u);
    EXPECT_EQ(ctx.count[1], 8u);
    unsigned char digest[16];
    MD5Final(digest, &ctx);
    EXPECT_EQ(Hex(digest), "64F067DC5E2035021F5F11E459F7E521");
}
#endif

}  // namespace
