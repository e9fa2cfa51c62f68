// The instance counter across real Windows processes: the program's start-up
// path in a probe that prints its decision and the shared count.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/os/windows/api.h"
#include "tests/windows/win_support.h"

namespace {

namespace fs = std::filesystem;
using winsupport::ObjectKind;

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

// The name the probe's counter must have: after the user and the executable file.
const std::string& CounterName() {
    namespace services = platform::os::windows;
    static const std::string name =
        "Local\\ZembrikMD5-instances-" + winsupport::AccountSid() + "-" +
        services::WideToUtf8(services::FileIdentity(services::Utf8ToWide(ProbePath())).value());
    return name;
}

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

TEST(InstanceCounter, CounterIsTheUsersOwnMappingUnderTheirName) {
    HeldProbe running;
    ASSERT_EQ(running.said, "pass 1");
    const auto counter = winsupport::InspectMapping(CounterName());
    ASSERT_TRUE(counter) << "no mapping " << CounterName() << " to open";
    EXPECT_EQ(counter->firstWord, 1);
    // Wine runs one account, so who may open it is read back, not tried.
    const std::string user = winsupport::AccountSid();
    EXPECT_EQ(counter->owner, user);
    EXPECT_TRUE(counter->daclProtected);
    EXPECT_EQ(counter->aces, std::vector<std::string>{"allow " + user});
}

// Whoever takes the name first costs a start the shared count, never the
// start itself, nor lends it a count of theirs. (Wine lets any process give
// an object another owner, so SYSTEM stands in for another account here.)
TEST(InstanceCounter, NameTakenFirstNeverBlocksAStart) {
    const std::string user = winsupport::AccountSid();
    const struct {
        const char* what;
        ObjectKind kind;
        std::string sddl;
    } takers[] = {
        {"an event", ObjectKind::event, ""},
        {"a mutex", ObjectKind::mutex, ""},
        {"a semaphore", ObjectKind::semaphore, ""},
        {"a mapping open to nobody", ObjectKind::mapping, "D:P"},
        {"a mapping closed to the user", ObjectKind::mapping,
         "D:P(D;;GA;;;" + user + ")(A;;GA;;;WD)"},
        {"a mapping another account owns, open to all", ObjectKind::mapping, "O:SYD:P(A;;GA;;;WD)"},
    };
    for (const auto& taker : takers) {
        SCOPED_TRACE(taker.what);
        winsupport::NamedObject taken(taker.kind, CounterName(), taker.sddl);
        ASSERT_TRUE(taken.Made());
        if (taker.kind == ObjectKind::mapping) {
            ASSERT_TRUE(taken.WriteFirstWord(5));
        }
        EXPECT_EQ(Decide(), "pass 1");
    }
}

}  // namespace
