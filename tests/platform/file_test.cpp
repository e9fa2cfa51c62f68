/*
 * Checks CFile's read-only use on Linux against a fresh temporary folder: which paths Open refuses
 * and with which CFileException cause, that a refusal comes back promptly, that Read fills whole
 * requests, that lengths stop at 32 bits and that Close and the destructor release descriptors.
 * Tests reach into m_hFile, swapping or closing the descriptor behind the object's back to force
 * failures. test::OpenDescriptors is counted before and after, so any leaked descriptor shows.
 */
#include "platform/core/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

class CFileTest : public ::testing::Test {
protected:
    // Each test gets its own folder, so names such as "f" or "fifo" never clash between tests.
    test::TempDir dir;
};

TEST_F(CFileTest, OpenRefusesWhatIsNotAReadableRegularFileWithItsCause) {
    const std::string file = dir.Write("file", "x");
    ASSERT_EQ(0, ::mkdir((dir / "folder").c_str(), 0755));
    // "gone" is never created, so the link resolves to nothing and reads as fileNotFound.
    ASSERT_EQ(0, ::symlink((dir / "gone").c_str(), (dir / "dangling").c_str()));
    // The link points at itself, so resolving it fails with a loop, which maps to badPath.
    ASSERT_EQ(0, ::symlink((dir / "loop").c_str(), (dir / "loop").c_str()));
    // Opening a FIFO that has no writer would block a plain open; the two-second check below
    // catches a hang.
    ASSERT_EQ(0, ::mkfifo((dir / "fifo").c_str(), 0644));
    const struct {
        const char* what;
        std::string path;
        int cause;
    } cases[] = {
        {"regular file", file, CFileException::none},
        {"folder", dir / "folder", CFileException::accessDenied},
        {"missing", dir / "gone", CFileException::fileNotFound},
        {"empty path", "", CFileException::fileNotFound},
        {"dangling symlink", dir / "dangling", CFileException::fileNotFound},
        {"symlink loop", dir / "loop", CFileException::badPath},
        {"below a file", file + "/x", CFileException::badPath},
        {"name longer than the file system's limit", dir / std::string(300, 'n'), CFileException::badPath},
        {"path longer than PATH_MAX", "/" + std::string(PATH_MAX + 10, 'p'), CFileException::badPath},
        {"bytes that are not the narrow code page", dir / "bad\xFF", CFileException::badPath},
        {"FIFO without a writer", dir / "fifo", CFileException::generic},
        {"character device", "/dev/null", CFileException::generic},
    };
    // Counted before the loop so the last check proves every refused open gave its descriptor
    // back.
    const int descriptors = test::OpenDescriptors();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CFile f;
        CFileException error;
        const auto started = std::chrono::steady_clock::now();
        // The error is default-constructed, so on success its cause stays none, which is what the
        // regular-file case expects.
        const BOOL opened = f.Open(c.path.c_str(), CFile::modeRead | CFile::shareDenyNone, &error);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
        EXPECT_EQ(opened, c.cause == CFileException::none ? TRUE : FALSE);
        EXPECT_EQ(error.m_cause, c.cause);
        // The handle stays hFileNull exactly when the open was refused.
        EXPECT_EQ(f.m_hFile == CFile::hFileNull, c.cause != CFileException::none);
    }
    EXPECT_EQ(test::OpenDescriptors(), descriptors);
}

TEST_F(CFileTest, OpenOfAFifoWithAWriterStillRefusesPromptly) {
    const std::string fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // O_RDWR with O_NONBLOCK opens the FIFO without waiting for a reader and counts as a writer,
    // so the refusal cannot rest on the absence of one.
    const int writer = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);  // keeps the FIFO open, sends nothing
    ASSERT_GE(writer, 0);
    CFile f;
    CFileException error;
    EXPECT_FALSE(f.Open(fifo.c_str(), CFile::modeRead | CFile::shareDenyNone, &error));
    EXPECT_EQ(error.m_cause, CFileException::generic);
    ::close(writer);
}

TEST_F(CFileTest, ReadDeliversTheWholeRequestUnlessTheFileEnds) {
    std::string contents;
    // Byte values step by 7 through all 256, so a dropped or shifted byte shows in the comparison.
    for (int i = 0; i < 300000; ++i) contents += static_cast<char>(i * 7);
    CFile f;
    ASSERT_TRUE(f.Open(dir.Write("f", contents).c_str(), CFile::modeRead));
    EXPECT_EQ(f.GetLength(), contents.size());

    std::vector<char> buffer(contents.size() + 10);
    EXPECT_EQ(f.Read(buffer.data(), 1000), 1000u);
    // Asks for 10 bytes more than remain and expects just the 299000 that are left.
    EXPECT_EQ(f.Read(buffer.data() + 1000, static_cast<UINT>(buffer.size() - 1000)), contents.size() - 1000);
    EXPECT_EQ(std::string(buffer.data(), contents.size()), contents);
    // At the end of the file, Read returns 0 rather than throwing.
    EXPECT_EQ(f.Read(buffer.data(), 10), 0u);
    f.Close();
    EXPECT_EQ(f.m_hFile, CFile::hFileNull);
}

// The descriptor is swapped for a folder's, where any read() fails: a count
// of 0 must not reach the system, a count of 1 must report the failure.
TEST_F(CFileTest, ReadOfNothingAsksNothingAndAFailedReadThrows) {
    CFile f;
    ASSERT_TRUE(f.Open(dir.Write("f", "abc").c_str(), CFile::modeRead));
    const int folder = ::open(dir.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // dup2 puts the folder on the same descriptor number, so the CFile reads the folder without
    // knowing.
    ASSERT_GE(::dup2(folder, static_cast<int>(f.m_hFile)), 0);
    ::close(folder);

    char c = 0;
    // A read() on the folder would fail with EISDIR, so returning 0 here shows a zero count never
    // reaches the system.
    EXPECT_EQ(f.Read(&c, 0), 0u);
    try {
        f.Read(&c, 1);
        ADD_FAILURE() << "no exception";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::generic);
        // m_lOsError holds the raw errno from the failed read.
        EXPECT_EQ(e.m_lOsError, EISDIR);
    }
}

TEST_F(CFileTest, LengthIs32BitsAndFourGibibytesIsABadSeek) {
    const std::int64_t kFourGiB = std::int64_t{1} << 32;
    CFile below;
    ASSERT_TRUE(below.Open(dir.Sparse("below", kFourGiB - 1).c_str(), CFile::modeRead));
    // 2^32 − 1 is 0xFFFFFFFF, the largest length that fits in the 32-bit result.
    EXPECT_EQ(below.GetLength(), 0xFFFFFFFFu);

    // Sparse files give these sizes without using the disk space.
    for (const std::int64_t size : {kFourGiB, kFourGiB + 1}) {
        SCOPED_TRACE(size);
        CFile f;
        ASSERT_TRUE(f.Open(dir.Sparse("big", size).c_str(), CFile::modeRead));
        try {
            // A length past 32 bits throws badSeek rather than being cut short.
            f.GetLength();
            ADD_FAILURE() << "no exception";
        } catch (const CFileException& e) {
            EXPECT_EQ(e.m_cause, CFileException::badSeek);
        }
    }
}

// An open file is replaced by a file that opens, and kept when the new open
// fails; the replaced one is closed, not leaked.
TEST_F(CFileTest, OpenOverAnOpenFileReplacesItOnlyWhenTheNewOneOpens) {
    const int descriptors = test::OpenDescriptors();
    {
        CFile f;
        ASSERT_TRUE(f.Open(dir.Write("a", "first").c_str(), CFile::modeRead));
        CFileException error;
        EXPECT_FALSE(f.Open((dir / "gone").c_str(), CFile::modeRead, &error));
        EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
        EXPECT_FALSE(f.Open(dir.Path().c_str(), CFile::modeRead, &error));
        EXPECT_EQ(error.m_cause, CFileException::accessDenied);
        // Both failed opens left the first file in place, still five bytes long.
        EXPECT_EQ(f.GetLength(), 5u);
        ASSERT_TRUE(f.Open(dir.Write("b", "second file").c_str(), CFile::modeRead));
        char text[16] = {};
        EXPECT_EQ(f.Read(text, sizeof text), 11u);
        EXPECT_STREQ(text, "second file");
        // Only the second file's descriptor is still held, so the first was closed when it was
        // replaced.
        EXPECT_EQ(test::OpenDescriptors(), descriptors + 1);
    }
    EXPECT_EQ(test::OpenDescriptors(), descriptors);
}

TEST_F(CFileTest, CloseReportsAFailureAndTheFileCountsAsClosed) {
    const int descriptors = test::OpenDescriptors();
    {
        CFile f;
        ASSERT_TRUE(f.Open(dir.Write("f", "abc").c_str(), CFile::modeRead));
        ::close(static_cast<int>(f.m_hFile));  // behind its back: the layer's close() now fails
        // Close throws on the failed close() yet still clears the handle, so the second Close and
        // the destructor never close a descriptor number that may since have been reused.
        EXPECT_THROW(f.Close(), CFileException);
        EXPECT_EQ(f.m_hFile, CFile::hFileNull);
        f.Close();  // nothing left to close
    }
    {
        // Never closed by hand; the descriptor count after the block shows the destructor released
        // it.
        CFile f;  // the destructor closes what is still open
        ASSERT_TRUE(f.Open(dir.Write("g", "abc").c_str(), CFile::modeRead));
    }
    EXPECT_EQ(test::OpenDescriptors(), descriptors);
}

}  // namespace
