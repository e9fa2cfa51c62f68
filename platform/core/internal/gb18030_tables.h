// The tables of the narrow code page, GB18030 (the 2022 edition). They are
// generated into gb18030_tables.cpp by scripts/gen_gb18030.py.
//
// A character is one byte (U+0000-U+007F), two bytes (lead 0x81-0xFE, trail
// 0x40-0x7E or 0x80-0xFE: BMP characters only), or four bytes b1 b2 b3 b4
// (b1 and b3 0x81-0xFE, b2 and b4 0x30-0x39), numbered by their index
// (b1 - 0x81) * 12600 + (b2 - 0x30) * 1260 + (b3 - 0x81) * 10 + (b4 - 0x30).
// Indexes 0-39419 are the BMP characters that have no two-byte code, in
// runs; index 189000 + n is U+10000 + n, up to U+10FFFF.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::gb18030 {

inline constexpr int kLeadCount = 0xFE - 0x81 + 1;
inline constexpr int kTrailCount = (0x7E - 0x40 + 1) + (0xFE - 0x80 + 1);

// The code point of every two-byte code, at (lead - 0x81) * kTrailCount + the
// trail's slot (trail - 0x40, one less from 0x80 on).
extern const char16_t kTwoByteToCodePoint[kLeadCount * kTrailCount];

// The two-byte code (lead << 8 | trail) of a BMP code point, or 0 when it has
// none: kTwoByteBlocks[kTwoByteBlockOf[cp >> kBlockBits]][cp & kBlockMask].
// Block 0 is all zeros and stands for every block without a two-byte code.
inline constexpr int kBlockBits = 6;
inline constexpr unsigned kBlockMask = (1u << kBlockBits) - 1;
extern const std::uint16_t kTwoByteBlockOf[0x10000 >> kBlockBits];
extern const std::uint16_t kTwoByteBlocks[][1 << kBlockBits];

inline constexpr std::uint32_t kBmpFourByteCount = 39420;
inline constexpr std::uint32_t kSupplementaryFirstIndex = 189000;

// The four-byte codes of the BMP as runs, in the order of their indexes: from
// `index` on, the code points grow by one with the index from `codePoint`, up
// to the next run. kFourByteRunsByCodePoint lists the runs (their places in
// kFourByteRuns) in the order of their code points, to encode; the orders
// differ because the 2022 edition moved a few private-use code points onto
// four-byte codes out of their order.
struct FourByteRun {
    std::uint16_t index;
    char16_t codePoint;
};
extern const std::size_t kFourByteRunCount;
extern const FourByteRun kFourByteRuns[];
extern const std::uint8_t kFourByteRunsByCodePoint[];

// Where the search for a run starts and ends: the run of an index lies
// between the places that kFourByteRunOfIndexBucket gives for its bucket
// (index >> kBucketBits) and for the next bucket, both included; so does the
// run of a code point in kFourByteRunsByCodePoint, by
// kFourByteRunOfCodePointBucket.
inline constexpr int kBucketBits = 8;
extern const std::uint8_t kFourByteRunOfIndexBucket[(kBmpFourByteCount >> kBucketBits) + 2];
extern const std::uint8_t kFourByteRunOfCodePointBucket[(0x10000 >> kBucketBits) + 1];

}  // namespace platform::gb18030
