// A test's swaps of the program's state are undone however the test ends:
// a failed assertion inside the scope leaves nothing behind.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/core/resources.h"
#include "tests/support/seams.h"
#include "tests/support/test_dialog.h"

namespace {

constexpr platform::StringResource kOwnStrings[] = {{101, "own"}};
LONG g_value = 7;

// Swaps strings, templates and a value, then fails an assertion inside the scope.
void FailInsideSwaps() {
    const platform::testing::ScopedProgramStrings strings(kOwnStrings);
    const platform::testing::ScopedTemplates templates(testdlg::kTemplates);
    const platform::testing::ScopedValue<LONG> value(g_value, 1);
    ASSERT_EQ(std::string(platform::FindString(platform::ProgramStrings(), 101)), "no such text");
}

TEST(ScopedSwaps, AFailedAssertionInsideLeavesNothingBehind) {
    const auto before = platform::ProgramStrings();
    const platform::DialogTemplate* beforeTemplate = platform::FindDialogTemplate(testdlg::IDD_TEST);
    EXPECT_FATAL_FAILURE(FailInsideSwaps(), "no such text");
    EXPECT_EQ(platform::ProgramStrings().data(), before.data());
    EXPECT_EQ(platform::FindDialogTemplate(testdlg::IDD_TEST), beforeTemplate);
    EXPECT_EQ(g_value, 7);
}

}  // namespace
