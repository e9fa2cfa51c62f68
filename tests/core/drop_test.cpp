// Drops: the local files a text/uri-list names, and the drop handle's queries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/drop.h"
#include "platform/core/internal/uri_list.h"
#include "platform/port.h"
#include "tests/support/narrow.h"
#include "tests/support/recording_port.h"
#include "tests/support/seams.h"
#include "tests/support/test_dialog.h"

namespace {

using platform::NewDrop;
using platform::UriListPaths;

// A file URI for UTF-8 path bytes, every byte outside the unreserved set escaped.
std::string FileUri(const std::string& path) {
    std::string uri = "file://";
    for (const unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri;
}

// An absolute path of exactly `bytes` bytes of UTF-8 made of `piece`, in
// folders of at most 240 bytes, topped up with ASCII where a piece no longer fits.
std::string LongPath(const std::string& piece, std::size_t bytes) {
    std::string path;
    std::size_t inFolder = 240;
    while (path.size() < bytes) {
        if (inFolder + piece.size() > 240 && path.size() + 1 + piece.size() <= bytes) {
            path += '/';
            inFolder = 0;
        }
        const std::string next = path.size() + piece.size() <= bytes ? piece : "x";
        path += next;
        inFolder += next.size();
    }
    return path;
}

// The path as DragQueryFileA delivers it into a MAX_PATH buffer, as the
// program fetches it.
std::string Fetched(const std::string& uriList) {
    HDROP drop = NewDrop(UriListPaths(uriList));
    char buffer[MAX_PATH];
    DragQueryFileA(drop, 0, buffer, MAX_PATH);
    DragFinish(drop);
    return buffer;
}

TEST(UriList, EveryPathTheSystemCanOpenArrivesWholeAndNulsArriveEmpty) {
    const std::string hangul = LongPath("한", 3454);
    const std::string accented = LongPath("ő", 2771);
    struct Case {
        const char* name;
        std::string uri;
        std::string expectedUtf8;  // "" for the empty path
    };
    const Case cases[] = {
        {"an encoded NUL never cuts the path short", "file:///tmp/abc.txt%00.x", ""},
        {"a NUL at the start", "file:///%00", ""},
        {"Hangul: 4,594 bytes in the narrow code page", FileUri(hangul), hangul},
        {"accented Latin outside GBK", FileUri(accented), accented},
        {"a line feed inside a name", FileUri("/tmp/a\nb.txt"), "/tmp/a\nb.txt"},
        {"a carriage return inside a name", FileUri("/tmp/a\rb.txt"), "/tmp/a\rb.txt"},
        {"a line separator inside a name", FileUri("/tmp/a\u2028b.txt"), "/tmp/a\u2028b.txt"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> paths = UriListPaths(c.uri + "\r\n");
        ASSERT_EQ(paths.size(), 1u) << c.name;  // a row for every dropped item
        const std::string fetched = Fetched(c.uri + "\r\n");
        EXPECT_EQ(testsupport::Utf8FromNarrow(fetched), c.expectedUtf8) << c.name;
        EXPECT_EQ(fetched, paths[0]) << c.name;
    }
    // Both take more narrow bytes than the file system's limit of 4096.
    EXPECT_GT(testsupport::NarrowFromUtf8(hangul).size(), 4500u);
    EXPECT_GT(testsupport::NarrowFromUtf8(accented).size(), 4096u);
}

TEST(UriList, TakesLocalFilesInOrderAndLeavesOutTheRest) {
    const std::vector<std::string> paths = UriListPaths(
        "# a comment\r\n"
        "file:///tmp/a%20b\r\n"
        "FILE://localhost/tmp/%E6%96%87\r\n"
        "file:/tmp/short%2Fform?query#fragment\n"
        "file:///tmp/bad%FF\r\n"
        "http://example.org/x\r\n"
        "file://elsewhere.example/tmp/y\r\n"
        "file:relative\r\n"
        "\r\n");
    const std::vector<std::string> expected = {"/tmp/a b", "/tmp/\xCE\xC4", "/tmp/short/form", "/tmp/bad\xFF"};
    EXPECT_EQ(paths, expected);
}

// A list damaged on its way (as KWin 5.27's bridge from a Wayland drag hands
// a large one to an X window: a block of uninitialised memory inside, binary
// or stale copies of earlier lines, spliced into lines) lists nothing: its
// rows would show paths nobody dropped. The same lines whole list every item.
TEST(UriList, ADamagedListGivesNoPathAtAll) {
    const std::string a = "file:///tmp/zembrik/file-000001.bin\r\n";
    const std::string b = "file:///tmp/zembrik/file-000002.bin\r\n";
    const std::string c = "file:///tmp/zembrik/file-000003.bin\r\n";
    const std::string whole = a + b + c;
    ASSERT_EQ(UriListPaths(whole).size(), 3u);
    ASSERT_EQ(UriListPaths(whole + std::string(1, '\0')).size(), 3u);  // ended as a C string: whole
    const struct {
        const char* name;
        std::string list;
    } cases[] = {
        {"NUL bytes inside the list", a + "file:///tmp/zem" + std::string(8, '\0') + "brik/file-000002.bin\r\n" + c},
        {"NUL bytes between lines", a + std::string(3, '\0') + "\r\n" + b + c},
        {"another control byte", a + "file:///tmp/zembrik/file-\x05" "000002.bin\r\n" + c},
        {"stale copies of earlier lines spliced in", a + "file:///tmp/zembrik/fi" + a.substr(11) + a + "file:///t" + b + c},
        {"the same line twice, line ends aside", a + b + "file:///tmp/zembrik/file-000001.bin\n"},
    };
    for (const auto& damaged : cases) EXPECT_EQ(UriListPaths(damaged.list).size(), 0u) << damaged.name;
}

TEST(DragQueryFile, CountsLengthsAndCopiesWholePathsOnly) {
    const std::string longest(MAX_PATH - 1, 'a');  // fits with its NUL
    const std::string tooLong(MAX_PATH, 'b');
    HDROP drop = NewDrop({"/tmp/x", longest, tooLong});  // released below, or LeakSanitizer says so

    EXPECT_EQ(DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0), 3u);
    EXPECT_EQ(DragQueryFileA(drop, 2, nullptr, 0), static_cast<UINT>(MAX_PATH));

    std::vector<char> buffer(MAX_PATH);
    struct Case {
        UINT index;
        UINT size;
        std::string expected;
    };
    const Case cases[] = {
        {0, MAX_PATH, "/tmp/x"},
        {0, 7, "/tmp/x"},
        {0, 6, ""},  // one byte short of the NUL: empty, not "/tmp/"
        {1, MAX_PATH, longest},
        {2, MAX_PATH, ""},  // longer than the buffer: never cut short
        {3, MAX_PATH, ""},  // no such item
    };
    for (const Case& c : cases) {
        std::fill(buffer.begin(), buffer.end(), 'z');
        const UINT n = DragQueryFileA(drop, c.index, buffer.data(), c.size);
        EXPECT_EQ(std::string(buffer.data()), c.expected) << "item " << c.index << " size " << c.size;
        EXPECT_EQ(n, c.expected.size());
    }
    DragFinish(drop);
    DragFinish(nullptr);
    EXPECT_EQ(DragQueryFileA(nullptr, 0xFFFFFFFF, nullptr, 0), 0u);
}

TEST(DragQueryFile, PathsAreNarrowAndBadUtf8BytesBecomeFF) {
    const std::vector<std::string> paths =
        UriListPaths(FileUri("/tmp/文件.txt") + "\n" + FileUri("/tmp/\xC3(.bin") + "\n" + FileUri("/tmp/한.txt"));
    ASSERT_EQ(paths.size(), 3u);
    EXPECT_EQ(paths[0], "/tmp/\xCE\xC4\xBC\xFE.txt");
    EXPECT_EQ(paths[1], "/tmp/\xFF(.bin");
    EXPECT_EQ(testsupport::Utf8FromNarrow(paths[2]), "/tmp/한.txt");  // GB18030 keeps what GBK cannot
}

// The one way in for a drop, in the forms both desktops name files: Qt's
// text/uri-list and the Win32 port's UTF-8 paths each ended by a NUL. The
// dialog gets one WM_DROPFILES once the event is done, with narrow paths.
TEST(DropFiles, BothDesktopsFormsReachTheDialogAsOneDrop) {
    const platform::testing::ScopedTemplates templates{testdlg::kTemplates};
    static const char kPaths[] = "C:\\tmp\\a b.txt\0C:\\tmp\\\xE6\x96\x87.\0\\\\server\\share\\CON\0";
    const std::string paths(kPaths, sizeof kPaths - 1);
    const struct {
        const char* name;
        std::string text;
        platform::DropForm form;
        std::vector<std::string> expected;
    } cases[] = {
        {"uri-list", "file:///tmp/a%20b\r\nhttp://example.org/x\r\nfile:///tmp/%E6%96%87\r\n",
         platform::DropForm::UriList, {"/tmp/a b", "/tmp/\xCE\xC4"}},
        {"NUL-ended paths", paths, platform::DropForm::Paths,
         {"C:\\tmp\\a b.txt", "C:\\tmp\\\xCE\xC4.", "\\\\server\\share\\CON"}},
        {"nothing local", "http://example.org/x\r\n", platform::DropForm::UriList, {}},
    };
    for (const auto& c : cases) {
        testdlg::TestDialog dlg;
        platform::testing::WhileShown(dlg, [&] {
            platform::DropFiles(dlg.m_hWnd, c.text, c.form);
            EXPECT_TRUE(dlg.drops.empty()) << c.name << ": posted, not handled inside the event";
            platform::testing::Recorder().RunPosted(nullptr);
        });
        if (c.expected.empty()) {
            EXPECT_TRUE(dlg.drops.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(dlg.drops.size(), 1u) << c.name;
        EXPECT_EQ(dlg.drops[0], c.expected) << c.name;
    }
}

}  // namespace
