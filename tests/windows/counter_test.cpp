// The instance counter across real Windows processes: the program's start-up
// path in a probe that prints its decision and the shared count.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/windows/win_support.h"

namespace {

namespace fs = std::filesystem;

const std::string& ProbePath() {
    static const std::string path = winsupport::ProgramFolder() + "\\guard_probe.exe";
    return path;
}

// A started probe that keeps its main window (or refusal box) up until released.
struct HeldProbe {
    explicit HeldProbe(const std::string& exe = ProbePath()) : process(exe, {"GUARD_PROBE_HOLD=1"}) {}
    winsupport::Process process;
    std::string said = process.ReadLine();
};

std::string Decide(const std::string& exe = ProbePath()) {
    winsupport::Process process(exe, {});
    return process.ReadLine();
}

TEST(InstanceCounter, SecondStartSeesTwoAndIsRefused) {
    HeldProbe first;
    EXPECT_EQ(first.said, "pass 1");
    HeldProbe second;
    EXPECT_EQ(second.said, "refused 2");
}

TEST(InstanceCounter, KilledHolderFreesTheNextStart) {
    {
        HeldProbe holder;
        ASSERT_EQ(holder.said, "pass 1");
        holder.process.Kill();
    }
    EXPECT_EQ(Decide(), "pass 1");
}

TEST(InstanceCounter, CopyAtAnotherPathCountsAlone) {
    const fs::path copy = winsupport::Path(winsupport::ProgramFolder()) / "guard_probe_copy.exe";
    fs::copy_file(winsupport::Path(ProbePath()), copy, fs::copy_options::overwrite_existing);
    {
        HeldProbe running;
        ASSERT_EQ(running.said, "pass 1");
        EXPECT_EQ(Decide(winsupport::Utf8(copy)), "pass 1");
        EXPECT_EQ(Decide(), "refused 2");
    }
    std::error_code ignored;
    fs::remove(copy, ignored);
}

}  // namespace
