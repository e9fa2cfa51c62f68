// Narrow (GB18030) bytes are written as escapes; this file is compiled without
// the narrow-text flag, so its plain literals are UTF-8.
#include "platform/core/codepage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#ifdef ZEMBRIK_ICONV_ORACLE
#include <iconv.h>
#endif

namespace {

struct Case {
    const char* what;
    std::string narrow;
    std::string utf8;
};

// Texts that convert both ways unchanged.
const Case kBothWays[] = {
    {"ASCII path", "/tmp/a b?.txt", "/tmp/a b?.txt"},
    {"GBK text", "\xCE\xC4\xBC\xFE\xBC\xD0", "文件夹"},
    {"rule character", "\xA9\xA4", "─"},
    {"outside GBK: Korean and emoji", "\x83\x36\x84\x33\x82\x37\xF4\x30\x83\x32\xEB\x35\x94\x39\xFC\x36", "한국어😀"},
    {"outside the BMP: CJK extension B", "\x95\x32\x82\x36", "𠀀"},
};

TEST(CodePage, ConvertsBothWaysUnchanged) {
    for (const Case& c : kBothWays) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(platform::NarrowToUtf8(c.narrow), c.utf8);
        EXPECT_EQ(platform::Utf8ToNarrow(c.utf8), c.narrow);
        EXPECT_EQ(platform::NarrowToFileName(c.narrow), c.utf8);
    }
}

std::string Repeated(std::string_view text, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i) repeated += text;
    return repeated;
}

// Each byte that starts no character is replaced on its own, and the
// conversion goes on with the byte after it.
TEST(CodePage, BytesThatAreNotGb18030ShowAsReplacementAndNameNoFile) {
    const Case cases[] = {
        {"lone 0x80", "a\x80" "b", "a\uFFFD" "b"},
        {"0xFF (an invalid UTF-8 byte after conversion)", "a\xFF" "b", "a\uFFFD" "b"},
        {"lead byte at the end", "ab\x81", "ab\uFFFD"},
        {"cut four-byte sequence", "\x81\x30", "\uFFFD" "0"},
        {"trail 0x7F", "\x81\x7F", "\uFFFD\x7F"},
        {"trail 0xFF", "\x81\xFF", "\uFFFD\uFFFD"},
        {"four-byte sequence with a bad third byte", "\x81\x30 0", "\uFFFD" "0 0"},
        {"first four-byte code past the BMP's", "\x84\x31\xA5\x30", "\uFFFD" "1\uFFFD" "0"},
        {"last four-byte code before the supplementary planes'", "\x8F\x39\xFE\x39", "\uFFFD" "9\uFFFD" "9"},
        {"first four-byte code past U+10FFFF", "\xE3\x32\x9A\x36", "\uFFFD" "2\uFFFD" "6"},
        {"a long run of bad bytes (three times as long in UTF-8)", std::string(5000, '\x80'),
         Repeated("\uFFFD", 5000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(platform::NarrowToUtf8(c.narrow), c.utf8);
        EXPECT_EQ(platform::NarrowToFileName(c.narrow), std::nullopt);
    }
}

TEST(CodePage, InvalidUtf8BytesBecome0xFFNeverAQuestionMark) {
    const Case cases[] = {
        {"stray continuation byte", "a\xFF" "b", "a\x80" "b"},
        {"cut sequence at the end", "a\xFF", "a\xC3"},
        {"overlong slash", "\xFF\xFF", "\xC0\xAF"},
        {"encoded surrogate", "\xFF\xFF\xFF", "\xED\xA0\x80"},
        {"bad byte beside good text", "\xCE\xC4\xFF", "文\xFE"},
        {"past U+10FFFF", "\xFF\xFF\xFF\xFF", "\xF4\x90\x80\x80"},
        {"lead byte 0xF5", "\xFF\xFF", "\xF5\x80"},
        {"overlong three-byte slash", "\xFF\xFF\xFF", "\xE0\x80\xAF"},
        {"overlong four-byte slash", "\xFF\xFF\xFF\xFF", "\xF0\x80\x80\xAF"},
        {"cut sequence before ASCII", "\xFF\xFF" "a", "\xE6\x96" "a"},
        {"cut four-byte sequence at the end", "\xFF\xFF\xFF", "\xF0\x9F\x98"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(platform::Utf8ToNarrow(c.utf8), c.narrow);
    }
}

std::string Utf8Of(char32_t c) {
    std::string utf8;
    if (c < 0x80) {
        utf8 += static_cast<char>(c);
    } else if (c < 0x800) {
        utf8 += static_cast<char>(0xC0 | (c >> 6));
        utf8 += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        utf8 += static_cast<char>(0xE0 | (c >> 12));
        utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        utf8 += static_cast<char>(0xF0 | (c >> 18));
        utf8 += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
    return utf8;
}

// The 24 characters that GB 18030-2005 could only give private-use code
// points, and their standard code points, in the 2022 edition: 18 private-use
// code points moved to the four-byte codes their standard code points had,
// and those took the two-byte codes; the 6 whose standard code points are in
// plane 2 kept their two-byte codes.
TEST(CodePage, RemappedCharactersTakeTheir2022Codes) {
    struct Pair {
        char32_t privateUse;
        const char* privateUseCode;
        char32_t standard;
        const char* standardCode;
    };
    const Pair pairs[] = {
        {0xE78D, "\x84\x31\x82\x36", 0xFE10, "\xA6\xD9"}, {0xE78E, "\x84\x31\x82\x38", 0xFE12, "\xA6\xDA"},
        {0xE78F, "\x84\x31\x82\x37", 0xFE11, "\xA6\xDB"}, {0xE790, "\x84\x31\x82\x39", 0xFE13, "\xA6\xDC"},
        {0xE791, "\x84\x31\x83\x30", 0xFE14, "\xA6\xDD"}, {0xE792, "\x84\x31\x83\x31", 0xFE15, "\xA6\xDE"},
        {0xE793, "\x84\x31\x83\x32", 0xFE16, "\xA6\xDF"}, {0xE794, "\x84\x31\x83\x33", 0xFE17, "\xA6\xEC"},
        {0xE795, "\x84\x31\x83\x34", 0xFE18, "\xA6\xED"}, {0xE796, "\x84\x31\x83\x35", 0xFE19, "\xA6\xF3"},
        {0xE81E, "\x82\x35\x90\x37", 0x9FB4, "\xFE\x59"}, {0xE826, "\x82\x35\x90\x38", 0x9FB5, "\xFE\x61"},
        {0xE82B, "\x82\x35\x90\x39", 0x9FB6, "\xFE\x66"}, {0xE82C, "\x82\x35\x91\x30", 0x9FB7, "\xFE\x67"},
        {0xE832, "\x82\x35\x91\x31", 0x9FB8, "\xFE\x6D"}, {0xE843, "\x82\x35\x91\x32", 0x9FB9, "\xFE\x7E"},
        {0xE854, "\x82\x35\x91\x33", 0x9FBA, "\xFE\x90"}, {0xE864, "\x82\x35\x91\x34", 0x9FBB, "\xFE\xA0"},
        {0xE816, "\xFE\x51", 0x20087, "\x95\x32\x90\x31"}, {0xE817, "\xFE\x52", 0x20089, "\x95\x32\x90\x33"},
        {0xE818, "\xFE\x53", 0x200CC, "\x95\x32\x97\x30"}, {0xE831, "\xFE\x6C", 0x215D7, "\x95\x36\xB9\x37"},
        {0xE83B, "\xFE\x76", 0x2298F, "\x96\x30\xBA\x35"}, {0xE855, "\xFE\x91", 0x241FE, "\x96\x35\xB6\x30"},
    };
    for (const Pair& pair : pairs) {
        const std::pair<char32_t, const char*> both[] = {{pair.privateUse, pair.privateUseCode},
                                                         {pair.standard, pair.standardCode}};
        for (const auto& [c, code] : both) {
            SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<unsigned>(c));
            const std::string utf8 = Utf8Of(c);
            EXPECT_EQ(platform::Utf8ToNarrow(utf8), code);
            EXPECT_EQ(platform::NarrowToUtf8(code), utf8);
            EXPECT_EQ(platform::NarrowToFileName(code), utf8);
        }
    }
}

// Every character a file name can hold reaches the program and gets back to
// the file system unchanged. Converted a block at a time, the characters sit
// next to one another as in a name.
TEST(CodePage, EveryUnicodeCharacterRoundTrips) {
    constexpr char32_t kBlock = 0x1000;
    constexpr char32_t kEnd = 0x110000;
    for (char32_t first = 1; first < kEnd; first += kBlock) {
        const char32_t last = std::min<char32_t>(first + kBlock, kEnd);
        std::string block;
        for (char32_t c = first; c < last; ++c)
            if (c < 0xD800 || c > 0xDFFF) block += Utf8Of(c);
        if (platform::NarrowToFileName(platform::Utf8ToNarrow(block)) == block) continue;
        for (char32_t c = first; c < last; ++c) {
            if (c >= 0xD800 && c <= 0xDFFF) continue;
            const std::string utf8 = Utf8Of(c);
            EXPECT_EQ(platform::NarrowToFileName(platform::Utf8ToNarrow(utf8)), utf8)
                << "U+" << std::hex << static_cast<unsigned>(c);
        }
    }
}

// Calls `visit` with every two-byte code and every four-byte code of the BMP.
template <typename Visit>
void ForEveryBmpCode(Visit visit) {
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail)
            if (trail != 0x7F) visit(std::string{static_cast<char>(lead), static_cast<char>(trail)});
    }
    for (unsigned index = 0; index < 39420; ++index) {
        visit(std::string{static_cast<char>(0x81 + index / 12600), static_cast<char>(0x30 + index / 1260 % 10),
                          static_cast<char>(0x81 + index / 10 % 126), static_cast<char>(0x30 + index % 10)});
    }
}

// Together with the round trip of every character: no two codes share a
// character, so no narrow path can name another's file.
TEST(CodePage, EveryTwoByteAndBmpFourByteCodeRoundTrips) {
    ForEveryBmpCode([](const std::string& code) {
        const auto utf8 = platform::NarrowToFileName(code);
        EXPECT_TRUE(utf8 && platform::Utf8ToNarrow(*utf8) == code) << testing::PrintToString(code);
    });
}

// ASCII is copied a word at a time: a character or a bad byte anywhere in or
// after a run of ASCII, at the end of the text or not, converts the same.
TEST(CodePage, CharactersAtEveryPlaceAroundAsciiRuns) {
    const Case marks[] = {{"GBK", "\xCE\xC4", "文"}, {"four-byte", "\x83\x36\x84\x33", "한"}};
    for (const Case& mark : marks) {
        for (std::size_t length = 0; length <= 20; ++length) {
            for (std::size_t at = 0; at <= length; ++at) {
                SCOPED_TRACE(testing::Message() << mark.what << " at " << at << " of " << length);
                std::string before, after;
                for (std::size_t i = 0; i < length; ++i) (i < at ? before : after) += static_cast<char>('a' + i);
                EXPECT_EQ(platform::NarrowToUtf8(before + mark.narrow + after), before + mark.utf8 + after);
                EXPECT_EQ(platform::Utf8ToNarrow(before + mark.utf8 + after), before + mark.narrow + after);
                EXPECT_EQ(platform::Utf8ToNarrow(before + "\x80" + after), before + "\xFF" + after);
                EXPECT_EQ(platform::NarrowToFileName(before + "\x80" + after), std::nullopt);
            }
        }
    }
}

#ifdef ZEMBRIK_ICONV_ORACLE
// glibc's iconv as the oracle of the tables, where it has an answer. It has
// none for the 24 private-use characters above nor for the 18 four-byte codes
// they took, and it keeps older forms for the six characters of plane 2 that
// have two-byte codes: U+20087 is 0xFE 0x51 there, both ways.
class Iconv {
public:
    Iconv(const char* to, const char* from) : m_cd(::iconv_open(to, from)) {}
    ~Iconv() { ::iconv_close(m_cd); }
    bool IsOpen() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    std::optional<std::string> operator()(std::string_view in) {
        ::iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char out[16];
        char* src = const_cast<char*>(in.data());
        std::size_t srcLeft = in.size();
        char* dst = out;
        std::size_t dstLeft = sizeof out;
        if (::iconv(m_cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1) || srcLeft != 0)
            return std::nullopt;
        return std::string(out, dst);
    }

private:
    iconv_t m_cd;
};

bool IsGlibcOlderForm(const std::string& utf8, const std::string& narrow) {
    static const Case kOlderForms[] = {
        {"U+20087", "\xFE\x51", "\U00020087"}, {"U+20089", "\xFE\x52", "\U00020089"},
        {"U+200CC", "\xFE\x53", "\U000200CC"}, {"U+215D7", "\xFE\x6C", "\U000215D7"},
        {"U+2298F", "\xFE\x76", "\U0002298F"}, {"U+241FE", "\xFE\x91", "\U000241FE"},
    };
    return std::any_of(std::begin(kOlderForms), std::end(kOlderForms),
                       [&](const Case& c) { return c.utf8 == utf8 && c.narrow == narrow; });
}

TEST(CodePage, AgreesWithGlibcIconvWhereItAnswers) {
    Iconv toNarrow("GB18030", "UTF-8");
    Iconv toUtf8("UTF-8", "GB18030");
    ASSERT_TRUE(toNarrow.IsOpen() && toUtf8.IsOpen());
    int compared = 0;
    auto compare = [&](const std::string& utf8, const std::string& narrow) {
        if (IsGlibcOlderForm(utf8, narrow)) return;
        ++compared;
        EXPECT_EQ(platform::Utf8ToNarrow(utf8), narrow) << "from UTF-8 " << testing::PrintToString(utf8);
        EXPECT_EQ(platform::NarrowToUtf8(narrow), utf8) << "from " << testing::PrintToString(narrow);
    };
    for (char32_t c = 0; c < 0x110000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const std::string utf8 = Utf8Of(c);
        if (const auto narrow = toNarrow(utf8)) compare(utf8, *narrow);
    }
    // Also every code it reads: it may read some that it never writes.
    ForEveryBmpCode([&](const std::string& code) {
        const auto utf8 = toUtf8(code);
        if (utf8 && !IsGlibcOlderForm(*utf8, code)) {
            EXPECT_EQ(platform::NarrowToUtf8(code), *utf8) << testing::PrintToString(code);
        }
    });
    EXPECT_GT(compared, 1'100'000);
}
#endif

// UTF-8 and UTF-16 both ways, as the Windows API's wide text is: a byte or a
// unit that belongs to no well-formed character becomes U+FFFD.
TEST(WideText, Utf8AndUtf16BothWays) {
    const struct {
        std::string utf8;
        std::u16string utf16;
    } wellFormed[] = {
        {"", u""},
        {"C:\\a b.txt", u"C:\\a b.txt"},
        {"\xE6\x96\x87\xE4\xBB\xB6", u"\u6587\u4EF6"},  // 文件
        {"\xF0\x9F\x98\x80", u"\U0001F600"},                    // a pair of surrogates
        {"\xEF\xBF\xBF\xF4\x8F\xBF\xBF", u"\uFFFF\U0010FFFF"},
    };
    for (const auto& c : wellFormed) {
        EXPECT_EQ(platform::Utf8ToUtf16(c.utf8), c.utf16) << testing::PrintToString(c.utf8);
        EXPECT_EQ(platform::Utf16ToUtf8(c.utf16), c.utf8) << testing::PrintToString(c.utf8);
    }
    EXPECT_EQ(platform::Utf8ToUtf16("a\xFF" "b\xE6\x96"), u"a\uFFFDb\uFFFD\uFFFD");
    EXPECT_EQ(platform::Utf16ToUtf8(std::u16string{u'a', char16_t(0xD800), u'b', char16_t(0xDC00)}),
              "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
}

}  // namespace
