#!/usr/bin/env python3
"""Writes platform/core/gb18030_tables.cpp, the tables of the narrow code page.

    python3 scripts/gen_gb18030.py > platform/core/gb18030_tables.cpp

The mapping is GB 18030-2022. Its data comes from Python's own "gb18030"
codec (CPython's tables, not glibc's iconv), which maps every one of the 23,940
two-byte codes and of the 39,420 four-byte codes of the BMP as the 2000 edition
did; the later editions' changes are applied on top. Each of them moved a
character off a private-use code point by swapping two pairs: the two-byte
code takes the standard code point, and the private-use code point takes the
four-byte code that the standard code point had.

- The 2005 edition did this for one character: 0xA8 0xBC is U+1E3F, and U+E7C7
  is 0x81 0x35 0xF4 0x37.
- The 2022 edition did it for 18 of the 24 characters that still had only
  private-use code points (the list below): those whose standard code point is
  in the BMP (U+FE10-U+FE19, the vertical forms; U+9FB4-U+9FBB, ideographs).
  So U+E78D is 0x84 0x31 0x82 0x36 (U+FE10's code before), and 0xA6 0xD9 is
  U+FE10.
- The other 6 have their standard code point in plane 2 (U+20087, U+20089,
  U+200CC, U+215D7, U+2298F, U+241FE), whose four-byte codes come from the
  linear formula of the supplementary planes and cannot be swapped away: the
  2022 edition leaves these pairs as they were. So U+E816 stays 0xFE 0x51, and
  U+20087 stays 0x95 0x32 0x90 0x31.

The result maps every Unicode scalar value to exactly one code and back.

glibc's iconv (2.36) chose otherwise for the 24: it gives all their two-byte
codes the standard code points (see the comment in
/usr/share/i18n/charmaps/GB18030.gz) and leaves the 24 private-use code points,
and the 18 four-byte codes above, without any mapping. So besides those it
differs from these tables on the 6 plane-2 characters (it encodes U+20087 as
0xFE 0x51) and on their 6 two-byte codes (it decodes 0xFE 0x51 as U+20087).
"""

import bisect
import sys

# (private-use code point, its two-byte code, the standard code point)
REMAPPED_2005 = [(0xE7C7, 0xA8BC, 0x1E3F)]
REMAPPED_2022 = [
    (0xE78D, 0xA6D9, 0xFE10), (0xE78E, 0xA6DA, 0xFE12), (0xE78F, 0xA6DB, 0xFE11),
    (0xE790, 0xA6DC, 0xFE13), (0xE791, 0xA6DD, 0xFE14), (0xE792, 0xA6DE, 0xFE15),
    (0xE793, 0xA6DF, 0xFE16), (0xE794, 0xA6EC, 0xFE17), (0xE795, 0xA6ED, 0xFE18),
    (0xE796, 0xA6F3, 0xFE19),
    (0xE816, 0xFE51, 0x20087), (0xE817, 0xFE52, 0x20089), (0xE818, 0xFE53, 0x200CC),
    (0xE81E, 0xFE59, 0x9FB4), (0xE826, 0xFE61, 0x9FB5), (0xE82B, 0xFE66, 0x9FB6),
    (0xE82C, 0xFE67, 0x9FB7), (0xE831, 0xFE6C, 0x215D7), (0xE832, 0xFE6D, 0x9FB8),
    (0xE83B, 0xFE76, 0x2298F), (0xE843, 0xFE7E, 0x9FB9), (0xE854, 0xFE90, 0x9FBA),
    (0xE855, 0xFE91, 0x241FE), (0xE864, 0xFEA0, 0x9FBB),
]

LEADS = range(0x81, 0xFF)
TRAILS = [*range(0x40, 0x7F), *range(0x80, 0xFF)]
BMP_FOUR_BYTE_COUNT = 39420     # four-byte indexes 0..39419 are the BMP
SUPPLEMENTARY_FIRST = 189000    # index of U+10000 (0x90 0x30 0x81 0x30)
BLOCK_BITS = 6                  # the encoding table's blocks of 64 code points
BUCKET_BITS = 8                 # where to start looking for a four-byte run


def four_byte_code(index):
    return bytes([0x81 + index // 12600, 0x30 + index // 1260 % 10,
                  0x81 + index // 10 % 126, 0x30 + index % 10])


def decode_one(code):
    text = code.decode("gb18030")
    assert len(text) == 1, code
    return ord(text)


def mappings():
    """The 2022 edition's two-byte and four-byte (BMP) tables."""
    two = {(lead << 8) | trail: decode_one(bytes([lead, trail]))
           for lead in LEADS for trail in TRAILS}
    four = [decode_one(four_byte_code(i)) for i in range(BMP_FOUR_BYTE_COUNT)]
    try:
        four_byte_code(BMP_FOUR_BYTE_COUNT).decode("gb18030")
        sys.exit("the codec maps a four-byte code past the BMP's")
    except UnicodeDecodeError:
        pass
    index_of = {cp: i for i, cp in enumerate(four)}
    for pua, code, standard in REMAPPED_2005 + REMAPPED_2022:
        if two[code] != pua:
            sys.exit(f"0x{code:04X} is not U+{pua:04X} in the codec")
        if standard <= 0xFFFF:
            index = index_of[standard]
            two[code], four[index] = standard, pua
        elif chr(standard).encode("gb18030") != four_byte_code(
                SUPPLEMENTARY_FIRST + standard - 0x10000):
            sys.exit(f"U+{standard:04X} is not on the linear formula")
    return two, four


def check(two, four):
    """Every BMP scalar value has exactly one code; the formula holds above it."""
    mapped = sorted([*range(0x80), *two.values(), *four])
    expected = [cp for cp in range(0x10000) if not 0xD800 <= cp <= 0xDFFF]
    if mapped != expected:
        sys.exit("the tables are not one-to-one over the BMP")
    supplementary = "".join(map(chr, range(0x10000, 0x110000))).encode("gb18030")
    formula = b"".join(four_byte_code(SUPPLEMENTARY_FIRST + i) for i in range(0x100000))
    if supplementary != formula:
        sys.exit("the codec's supplementary planes are not the linear formula")


def runs(four):
    """Maximal runs of four-byte indexes whose code points grow with them."""
    found = []
    for index, cp in enumerate(four):
        if found and cp == found[-1][1] + (index - found[-1][0]):
            continue
        found.append((index, cp))
    return found


def buckets(starts, end):
    """For each bucket of indexes (code points) below `end`, and one more, the
    place of the last run in `starts` that starts at or before its first."""
    size = 1 << BUCKET_BITS
    return [max(bisect.bisect_right(starts, first) - 1, 0) for first in range(0, end + size, size)]


def rows(values, per_row, fmt):
    for start in range(0, len(values), per_row):
        yield "    " + " ".join(fmt.format(v) + "," for v in values[start:start + per_row])


def main():
    two, four = mappings()
    check(two, four)

    by_slot = [two[(lead << 8) | trail] for lead in LEADS for trail in TRAILS]
    code_of = {cp: code for code, cp in two.items()}
    block_size = 1 << BLOCK_BITS
    blocks = [[0] * block_size]  # block 0: no code point of it has a two-byte code
    block_of = []
    for first in range(0, 0x10000, block_size):
        block = [code_of.get(cp, 0) for cp in range(first, first + block_size)]
        if any(block):
            block_of.append(len(blocks))
            blocks.append(block)
        else:
            block_of.append(0)
    by_index = runs(four)
    order_by_code_point = sorted(range(len(by_index)), key=lambda n: by_index[n][1])
    if len(by_index) > 256:
        sys.exit("too many four-byte runs for a byte's order")
    index_buckets = buckets([index for index, _ in by_index], BMP_FOUR_BYTE_COUNT)
    code_point_buckets = buckets([by_index[n][1] for n in order_by_code_point], 0x10000)

    out = [
        "// Generated by scripts/gen_gb18030.py; do not edit. To regenerate:",
        "//   python3 scripts/gen_gb18030.py > platform/core/gb18030_tables.cpp",
        "// GB 18030-2022, from Python's gb18030 codec and the characters that",
        "// later editions remapped; the script says which and why.",
        '#include "platform/core/internal/gb18030_tables.h"',
        "",
        "namespace platform::gb18030 {",
        "",
        "const char16_t kTwoByteToCodePoint[kLeadCount * kTrailCount] = {",
    ]
    for n, lead in enumerate(LEADS):
        out.append(f"    // lead 0x{lead:02X}")
        out.extend(rows(by_slot[n * len(TRAILS):(n + 1) * len(TRAILS)], 12, "0x{:04X}"))
    out += ["};", "", "const std::uint16_t kTwoByteBlockOf[0x10000 >> kBlockBits] = {"]
    out.extend(rows(block_of, 16, "{}"))
    out += ["};", "", f"const std::uint16_t kTwoByteBlocks[{len(blocks)}][1 << kBlockBits] = {{"]
    for n, block in enumerate(blocks):
        first = block_of.index(n) << BLOCK_BITS if n else None
        out.append("    {" + ("  // no two-byte code" if n == 0 else f"  // U+{first:04X}"))
        out.extend("    " + row for row in rows(block, 8, "0x{:04X}"))
        out.append("    },")
    out += ["};", "", f"const std::size_t kFourByteRunCount = {len(by_index)};", ""]
    out.append(f"const FourByteRun kFourByteRuns[{len(by_index)}] = {{")
    out.extend(rows([f"{{{i}, 0x{cp:04X}}}" for i, cp in by_index], 6, "{}"))
    out += ["};", "", f"const std::uint8_t kFourByteRunsByCodePoint[{len(by_index)}] = {{"]
    out.extend(rows(order_by_code_point, 16, "{}"))
    for name, size, table in (
            ("kFourByteRunOfIndexBucket", "(kBmpFourByteCount >> kBucketBits) + 2", index_buckets),
            ("kFourByteRunOfCodePointBucket", "(0x10000 >> kBucketBits) + 1", code_point_buckets)):
        out += ["};", "", f"const std::uint8_t {name}[{size}] = {{"]
        out.extend(rows(table, 16, "{}"))
    out += ["};", ""]
    out.append("}  // namespace platform::gb18030")
    print("\n".join(out))


if __name__ == "__main__":
    main()
