// GB18030 (the 2022 edition) to UTF-8 and back, through the layer's own
// tables: the same conversion on every desktop, whatever its C library
// knows of GB18030.
#include "platform/core/codepage.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/core/internal/gb18030_tables.h"

namespace platform {
namespace {

using namespace gb18030;

constexpr char32_t kNone = 0xFFFFFFFF;

// The most bytes one step below writes, with room to spare.
constexpr std::size_t kRoom = 16;

// Converts `text` one character at a time between runs of ASCII, which are
// copied eight bytes at a time. `step` converts the character at `in`: it
// writes at most kRoom bytes at `out`, advances `out` and returns how many
// bytes it took, or 0 when the text cannot be converted at all.
template <typename Step>
std::optional<std::string> Convert(std::string_view text, std::size_t expected, Step step) {
    auto in = reinterpret_cast<const unsigned char*>(text.data());
    const auto end = in + text.size();
    std::string converted(expected + kRoom, '\0');
    std::size_t used = 0;
    while (in < end) {
        if (converted.size() - used < kRoom) converted.resize(converted.size() * 2);
        char* const start = converted.data() + used;
        std::size_t ascii = 0;
        const std::size_t most =
            std::min(static_cast<std::size_t>(end - in), converted.size() - used) & ~std::size_t{7};
        for (std::uint64_t word; ascii < most; ascii += 8) {
            std::memcpy(&word, in + ascii, 8);
            if (word & 0x8080808080808080u) break;
            std::memcpy(start + ascii, &word, 8);
        }
        if (ascii > 0) {
            in += ascii;
            used += ascii;
            continue;
        }
        char* out = start;
        const std::size_t taken = step(in, end, out);
        if (taken == 0) return std::nullopt;
        in += taken;
        used += static_cast<std::size_t>(out - start);
    }
    converted.resize(used);
    return converted;
}

// The code point of the GB18030 character at the start of [in, end), and its
// length; kNone when those bytes start no character.
char32_t DecodeGb18030(const unsigned char* in, const unsigned char* end, std::size_t& length) {
    const unsigned lead = in[0];
    if (lead < 0x80) {
        length = 1;
        return lead;
    }
    if (lead == 0x80 || lead == 0xFF || end - in < 2) return kNone;
    const unsigned second = in[1];
    if (second >= 0x40 && second <= 0xFE && second != 0x7F) {
        length = 2;
        return kTwoByteToCodePoint[(lead - 0x81) * kTrailCount + second - 0x40 - (second > 0x7F)];
    }
    if (second < 0x30 || second > 0x39 || end - in < 4) return kNone;
    const unsigned third = in[2];
    const unsigned fourth = in[3];
    if (third < 0x81 || third > 0xFE || fourth < 0x30 || fourth > 0x39) return kNone;
    const std::uint32_t index =
        (lead - 0x81) * 12600 + (second - 0x30) * 1260 + (third - 0x81) * 10 + (fourth - 0x30);
    length = 4;
    if (index < kBmpFourByteCount) {
        const std::uint32_t bucket = index >> kBucketBits;
        const FourByteRun* first = kFourByteRuns + kFourByteRunOfIndexBucket[bucket];
        const FourByteRun* last = kFourByteRuns + kFourByteRunOfIndexBucket[bucket + 1];
        const auto after =
            std::upper_bound(first + 1, last + 1, index,
                             [](std::uint32_t i, const FourByteRun& r) { return i < r.index; });
        return after[-1].codePoint + (index - after[-1].index);
    }
    if (index >= kSupplementaryFirstIndex && index - kSupplementaryFirstIndex < 0x100000)
        return 0x10000 + (index - kSupplementaryFirstIndex);
    return kNone;
}

char* PutUtf8(char32_t c, char* out) {
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// Narrow text as UTF-8. A byte that starts no GB18030 character becomes
// U+FFFD and the conversion goes on with the next byte; with `strict` it ends
// the conversion with nothing instead.
std::optional<std::string> Gb18030ToUtf8(std::string_view narrow, bool strict) {
    return Convert(
        narrow, narrow.size() + narrow.size() / 2,
        [strict](const unsigned char* in, const unsigned char* end, char*& out) -> std::size_t {
            std::size_t length = 1;
            const char32_t c = DecodeGb18030(in, end, length);
            if (c != kNone) {
                out = PutUtf8(c, out);
                return length;
            }
            if (strict) return 0;
            out = std::copy_n("\xEF\xBF\xBD", 3, out);
            return 1;
        });
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The code point of the well-formed UTF-8 sequence at the start of [in, end),
// and its length; kNone for a byte that starts none (a continuation byte, an
// overlong form, a surrogate, a code point past U+10FFFF, a cut sequence).
char32_t DecodeUtf8(const unsigned char* in, const unsigned char* end, std::size_t& length) {
    const unsigned char lead = in[0];
    const std::ptrdiff_t left = end - in;
    if (lead < 0x80) {
        length = 1;
        return lead;
    }
    if (lead < 0xC2 || lead > 0xF4) return kNone;
    if (lead < 0xE0) {
        if (left < 2 || !IsContinuation(in[1])) return kNone;
        length = 2;
        return (char32_t{lead} & 0x1F) << 6 | (in[1] & 0x3F);
    }
    // The second byte's range excludes overlong forms, surrogates and
    // code points past U+10FFFF.
    const unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    const unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    if (left < 2 || in[1] < low || in[1] > high) return kNone;
    if (lead < 0xF0) {
        if (left < 3 || !IsContinuation(in[2])) return kNone;
        length = 3;
        return (char32_t{lead} & 0x0F) << 12 | (char32_t{in[1]} & 0x3F) << 6 | (in[2] & 0x3F);
    }
    if (left < 4 || !IsContinuation(in[2]) || !IsContinuation(in[3])) return kNone;
    length = 4;
    return (char32_t{lead} & 0x07) << 18 | (char32_t{in[1]} & 0x3F) << 12 |
           (char32_t{in[2]} & 0x3F) << 6 | (in[3] & 0x3F);
}

char* PutFourByte(std::uint32_t index, char* out) {
    out[3] = static_cast<char>(0x30 + index % 10);
    index /= 10;
    out[2] = static_cast<char>(0x81 + index % 126);
    index /= 126;
    out[1] = static_cast<char>(0x30 + index % 10);
    out[0] = static_cast<char>(0x81 + index / 10);
    return out + 4;
}

// Writes the GB18030 code of a Unicode scalar value (not ASCII).
char* PutGb18030(char32_t c, char* out) {
    if (c >= 0x10000) return PutFourByte(kSupplementaryFirstIndex + (c - 0x10000), out);
    const std::uint16_t code = kTwoByteBlocks[kTwoByteBlockOf[c >> kBlockBits]][c & kBlockMask];
    if (code != 0) {
        *out++ = static_cast<char>(code >> 8);
        *out++ = static_cast<char>(code & 0xFF);
        return out;
    }
    const char32_t bucket = c >> kBucketBits;
    const std::uint8_t* first = kFourByteRunsByCodePoint + kFourByteRunOfCodePointBucket[bucket];
    const std::uint8_t* last = kFourByteRunsByCodePoint + kFourByteRunOfCodePointBucket[bucket + 1];
    const auto after = std::upper_bound(first + 1, last + 1, c, [](char32_t cp, std::uint8_t run) {
        return cp < kFourByteRuns[run].codePoint;
    });
    const FourByteRun& run = kFourByteRuns[after[-1]];
    return PutFourByte(run.index + (c - run.codePoint), out);
}

}  // namespace

std::string NarrowToUtf8(std::string_view narrow) { return *Gb18030ToUtf8(narrow, false); }

std::string Utf8ToNarrow(std::string_view utf8) {
    return *Convert(
        utf8, utf8.size() + utf8.size() / 4,
        [](const unsigned char* in, const unsigned char* end, char*& out) -> std::size_t {
            std::size_t length = 1;
            const char32_t c = DecodeUtf8(in, end, length);
            if (c == kNone)
                *out++ = '\xFF';
            else if (c < 0x80)
                *out++ = static_cast<char>(c);
            else
                out = PutGb18030(c, out);
            return length;
        });
}

std::optional<std::string> NarrowToFileName(std::string_view narrow) {
    return Gb18030ToUtf8(narrow, true);
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string utf16;
    utf16.reserve(utf8.size());
    const auto* in = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* end = in + utf8.size();
    while (in < end) {
        std::size_t length = 1;
        char32_t c = DecodeUtf8(in, end, length);
        if (c == kNone) c = 0xFFFD;
        if (c >= 0x10000) {
            utf16 += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            utf16 += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            utf16 += static_cast<char16_t>(c);
        }
        in += length;
    }
    return utf16;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    std::string utf8;
    utf8.reserve(utf16.size() * 3);
    char bytes[4];
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t c = utf16[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (utf16[++i] - 0xDC00);
        else if (c >= 0xD800 && c < 0xE000)
            c = 0xFFFD;  // a surrogate without its other half
        utf8.append(bytes, PutUtf8(c, bytes));
    }
    return utf8;
}

}  // namespace platform
