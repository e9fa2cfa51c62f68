// The program's string table.
#include "platform/core/resources.h"
#include "res/resource.h"

namespace {

// The window-menu About text; OnInitDialog appends it only when the string loads non-empty.
constexpr platform::StringResource kStrings[] = {
    {IDS_ABOUT_MENU, "关于 ZembrikMD5 Checker(&A)..."},
};

[[maybe_unused]] const bool registered = (platform::RegisterProgramStrings(kStrings), true);

}  // namespace
