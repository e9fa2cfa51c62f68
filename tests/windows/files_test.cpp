// GetFileMd5 on Windows files: the cells, long and non-GBK paths, share modes
// and locks, which are real here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "digest/md5hex.h"
#include "platform/core/codepage.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/core/internal/uri_list.h"
#include "platform/os/windows/api.h"
#include "res/resource.h"
#include "shell/Md5Dlg.h"
#include "tests/listing/cells.h"
#include "tests/support/seams.h"
#include "tests/windows/win_support.h"

namespace {

namespace fs = std::filesystem;

std::string Md5Hex(const std::string& bytes) {
    char text[33];
    MD5HexDigest(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned>(bytes.size()), text);
    return text;
}

class WindowsFiles : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        m_folder = fs::temp_directory_path() / ("zembrik-" + test);
        fs::create_directories(m_folder);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }
    // A file below the test's folder (UTF-8 relative name); its UTF-8 path.
    std::string Write(const std::string& name, const std::string& bytes) {
        const fs::path path = m_folder / winsupport::Path(name);
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return winsupport::Utf8(path);
    }
    static std::string Cell(const std::string& utf8Path) {
        CMd5Dlg dlg;
        CString path(platform::Utf8ToNarrow(utf8Path));
        return dlg.GetFileMd5(path).Bytes();
    }

    fs::path m_folder;
};

TEST_F(WindowsFiles, CellForEveryKindOfPath) {
    std::string deep;
    for (int i = 0; i < 4; ++i) deep += std::string(90, static_cast<char>('a' + i)) + "/";
    const std::string held = Write("held.txt", "held");
    const winsupport::ExclusiveHold hold(held);
    ASSERT_TRUE(hold.Held());
    struct Case {
        const char* what;
        std::string path;  // UTF-8
        std::string cell;
    };
    const Case cases[] = {
        {"small file", Write("abc", "abc"), Md5Hex("abc")},
        {"empty file", Write("empty", ""), Md5Hex("")},
        {"path over 260 characters", Write(deep + "f.txt", "deep"), Md5Hex("deep")},
        {"name outside GBK", Write("한국어😀.txt", "korean"), Md5Hex("korean")},
        {"folder", winsupport::Utf8(m_folder), test::kFolderCell},
        {"missing file", winsupport::Utf8(m_folder / "gone"), test::kUnreadableCell},
        {"missing folder on the way", winsupport::Utf8(m_folder / "no" / "f"), test::kUnreadableCell},
        {"held open without read sharing", held, test::kUnreadableCell},
        {"forward slashes", (winsupport::Utf8(m_folder) + "/abc"), Md5Hex("abc")},
    };
    ASSERT_GT(cases[2].path.size(), 260u);
    for (const Case& c : cases) EXPECT_EQ(Cell(c.path), c.cell) << c.what << ": " << c.path;
}

// Names the system's path normalising would change: each must be digested
// as the very file it names, never as its neighbour without the trailing dot
// or space, and never taken for a device.
TEST_F(WindowsFiles, OddNamesAreDigestedAsTheFileTheyName) {
    const std::string folder = winsupport::Utf8(m_folder);
    const char* const names[] = {"same", "same.", "same ", "same. .", "CON", "NUL", "AUX", "COM1", "LPT1.log",
                                 "con.txt", "nul.txt", "..."};
    struct Removed {
        const std::string& folder;
        const char* const (&names)[12];
        ~Removed() {
            for (const char* name : names) winsupport::RemoveFileAsNamed(folder + "\\" + name);
        }
    } removed{folder, names};
    for (const char* name : names)
        ASSERT_TRUE(winsupport::WriteFileAsNamed(folder + "\\" + name, std::string("contents of ") + name)) << name;
    for (const char* name : names) {
        const std::string expected = Md5Hex(std::string("contents of ") + name);
        EXPECT_EQ(Cell(folder + "\\" + name), expected) << "[" << name << "]";
        EXPECT_EQ(Cell(folder + "/" + name), expected) << "forward slash: [" << name << "]";
    }
    // "." and ".." are resolved here, and only they.
    EXPECT_EQ(Cell(folder + "\\.\\x\\..\\same."), Md5Hex("contents of same."));
    EXPECT_EQ(Cell(folder + "\\\\same "), Md5Hex("contents of same "));
}

// The \\?\ form of a path as given: separators made \, "." and ".." parts
// resolved (never above the drive or the share), every other name untouched.
TEST(WindowsLongPath, KeepsEveryNameAsGiven) {
    const struct {
        const wchar_t* path;
        const wchar_t* expected;
    } cases[] = {
        {L"C:\\a\\same.", L"\\\\?\\C:\\a\\same."},
        {L"C:/a/same ", L"\\\\?\\C:\\a\\same "},
        {L"c:\\dir\\CON", L"\\\\?\\c:\\dir\\CON"},
        {L"C:\\a\\.\\b\\..\\c", L"\\\\?\\C:\\a\\c"},
        {L"C:\\..\\..\\x", L"\\\\?\\C:\\x"},
        {L"C:\\a\\\\b", L"\\\\?\\C:\\a\\b"},
        {L"C:\\dir\\", L"\\\\?\\C:\\dir\\"},
        {L"C:\\", L"\\\\?\\C:\\"},
        {L"\\\\server\\share\\f.", L"\\\\?\\UNC\\server\\share\\f."},
        {L"//server/share/../x", L"\\\\?\\UNC\\server\\share\\x"},
        {L"\\\\?\\C:\\kept\\.\\as is.", L"\\\\?\\C:\\kept\\.\\as is."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::os::windows::LongPath(c.path), c.expected) << platform::os::windows::WideToUtf8(c.path);
}

// 64-bit Windows shows a 32-bit process SysWOW64 in place of System32 (but
// for a few exempt folders). A row names the file the path names for any
// program: System32's, never its 32-bit twin. The 32-bit program still
// reaches System32 through its Sysnative alias; a 64-bit one has no such alias.
TEST_F(WindowsFiles, SystemFolderPathsReachTheFileA64BitProcessOpens) {
    const std::string windows = winsupport::WindowsFolder();
    ASSERT_FALSE(windows.empty());
    const std::string system32 = windows + "\\system32\\", syswow64 = windows + "\\syswow64\\";
    const std::string etc = system32 + "drivers\\etc\\";  // exempt from redirection
    {
        const winsupport::NativeFileSystem native;
        if (!fs::is_directory(winsupport::Path(syswow64)))
            GTEST_SKIP() << "32-bit Windows: no SysWOW64, nothing is redirected";
    }
    const std::string tag = sizeof(void*) == 8 ? "zz_zembrik64_" : "zz_zembrik32_";
    const std::string twin = tag + "twin.txt", alone = tag + "alone.txt", wow = tag + "wow.txt",
                      exempt = tag + "exempt.txt";
    const struct File {
        std::string path, bytes;
    } files[] = {
        {system32 + twin, "System32's file"}, {syswow64 + twin, "its 32-bit twin"},
        {system32 + alone, "System32 alone"}, {syswow64 + wow, "SysWOW64 alone"},
        {etc + exempt, "in drivers\\etc"},
    };
    struct Removed {
        const File (&files)[5];
        ~Removed() {
            const winsupport::NativeFileSystem native;
            for (const File& f : files) winsupport::RemoveFileAsNamed(f.path);
        }
    } removed{files};
    {
        const winsupport::NativeFileSystem native;
        for (const File& f : files) ASSERT_TRUE(winsupport::WriteFileAsNamed(f.path, f.bytes)) << f.path;
    }

    const bool wow64 = winsupport::Wow64Process();
    const struct {
        const char* what;
        std::string path;
        std::string cell;
    } cases[] = {
        {"System32 file with a 32-bit twin", system32 + twin, Md5Hex("System32's file")},
        {"the same as \\\\?\\ path", "\\\\?\\" + system32 + twin, Md5Hex("System32's file")},
        {"System32 file without a twin", system32 + alone, Md5Hex("System32 alone")},
        {"SysWOW64 file through System32", system32 + wow, test::kUnreadableCell},
        {"SysWOW64 file through SysWOW64", syswow64 + wow, Md5Hex("SysWOW64 alone")},
        {"twin through SysWOW64", syswow64 + twin, Md5Hex("its 32-bit twin")},
        {"exempt folder", etc + exempt, Md5Hex("in drivers\\etc")},
        {"Sysnative", windows + "\\Sysnative\\" + twin, wow64 ? Md5Hex("System32's file") : test::kUnreadableCell},
        {"SYSNATIVE", windows + "\\SYSNATIVE\\" + twin, wow64 ? Md5Hex("System32's file") : test::kUnreadableCell},
    };
    for (const auto& c : cases) EXPECT_EQ(Cell(c.path), c.cell) << c.what << ": " << c.path;
}

TEST_F(WindowsFiles, FileOfFourGibibytesOrMoreIsRefusedByItsLength) {
    const std::string huge = winsupport::Utf8(m_folder / "huge");
    ASSERT_TRUE(winsupport::MakeSparseFile(huge, std::uint64_t{1} << 32));
    try {
        Cell(huge);
        FAIL() << "no exception";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::badSeek);
    }
}

// A range another handle has locked fails the read: the framework reports it
// in one box, and the dropped file gets no row.
TEST_F(WindowsFiles, LockedRangeDuringTheReadIsReportedAndGivesNoRow) {
    const std::string locked = Write("locked.bin", std::string(100000, 'x'));
    const winsupport::RangeLock lock(locked, 4096, 4096);
    ASSERT_TRUE(lock.Locked());
    {
        // Windows fails such a read; Wine 8 does not enforce range locks on reads.
        CFile file;
        ASSERT_TRUE(file.Open(platform::Utf8ToNarrow(locked).c_str(), CFile::modeRead | CFile::shareDenyNone));
        std::string bytes(100000, '\0');
        try {
            file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
            GTEST_SKIP() << "this system lets a locked range be read";
        } catch (const CFileException& e) {
            EXPECT_EQ(e.m_cause, CFileException::lockViolation);
        }
    }

    CMd5Dlg dlg;
    platform::testing::WhileShown(dlg, [&] {
        const platform::testing::ScopedMessageBoxes boxes;
        dlg.SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(platform::NewDrop({platform::Utf8ToNarrow(locked)})),
                        0);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].text,
                  platform::NarrowToUtf8(platform::ExceptionText(CFileException(CFileException::lockViolation)).Bytes()));
        EXPECT_EQ(boxes.Calls()[0].icon, platform::BoxIcon::Stop);
        EXPECT_EQ(dlg.m_nRowCount, 0);
    });
}

// The system's errors as the framework's causes, by their documented numbers.
TEST(WindowsErrors, MapToTheFrameworksCauses) {
    const struct {
        LONG error;
        int cause;
    } cases[] = {
        {2, CFileException::fileNotFound},       // ERROR_FILE_NOT_FOUND
        {3, CFileException::badPath},            // ERROR_PATH_NOT_FOUND
        {4, CFileException::tooManyOpenFiles},   // ERROR_TOO_MANY_OPEN_FILES
        {5, CFileException::accessDenied},       // ERROR_ACCESS_DENIED
        {32, CFileException::sharingViolation},  // ERROR_SHARING_VIOLATION
        {33, CFileException::lockViolation},     // ERROR_LOCK_VIOLATION
        {39, CFileException::diskFull},          // ERROR_HANDLE_DISK_FULL
        {112, CFileException::diskFull},         // ERROR_DISK_FULL
        {123, CFileException::badPath},          // ERROR_INVALID_NAME
        {206, CFileException::badPath},          // ERROR_FILENAME_EXCED_RANGE
        {1, CFileException::generic},            // ERROR_INVALID_FUNCTION
    };
    for (const auto& c : cases) EXPECT_EQ(CFileException::OsErrorToException(c.error), c.cause) << c.error;
}

}  // namespace
