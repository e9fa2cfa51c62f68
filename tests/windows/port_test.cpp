// The Win32 port in process: the system's dialog made from the program's
// template, the window menu, window-menu commands and a shell drop.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "digest/md5hex.h"
#include "platform/core/codepage.h"
#include "platform/core/dlgtemplate.h"
#include "platform/core/resources.h"
#include "platform/win32/win32_port.h"
#include "res/resource.h"
#include "shell/Md5Dlg.h"
#include "tests/support/seams.h"
#include "tests/windows/win_support.h"

namespace {

using platform::NativeOf;

std::string ClassName(const char* className) {
    return std::strcmp(className, "Button") == 0 ? "Button" : std::strcmp(className, "Edit") == 0 ? "Edit" : "Static";
}

class MainWindowOnWindows : public ::testing::Test {
protected:
    // Runs body while the main window's modal run is on.
    void InWindow(const std::function<void()>& body) { platform::testing::WhileShown(m_dlg, body); }
    void* Native() { return NativeOf(m_dlg.m_hWnd); }

    CMd5Dlg m_dlg;
};

// Controls, ids, styles, texts and places as the template gives them; sizes
// through the dialog manager's own base units, whatever the face measures.
TEST_F(MainWindowOnWindows, IsTheSystemsDialogOfTheTemplate) {
    InWindow([&] {
        const platform::DialogTemplate* tmpl = platform::FindDialogTemplate(IDD_MAIN);
        ASSERT_NE(tmpl, nullptr);
        const auto controls = winsupport::Controls(Native());
        ASSERT_EQ(controls.size(), tmpl->items.size());
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const platform::DialogItemTemplate& item = tmpl->items[i];
            SCOPED_TRACE(item.id);
            EXPECT_EQ(controls[i].id, item.id);
            EXPECT_EQ(controls[i].className, ClassName(item.className));
            // A dialog's edit control shows its border as a sunken edge instead.
            const std::uint32_t border = ClassName(item.className) == "Edit" ? WS_BORDER : 0;
            EXPECT_EQ(controls[i].style & ~border, item.style & ~border);
            // The dialog manager maps the position and the size each on its own.
            const auto at = winsupport::MapDialogUnits(Native(), item.x, item.y, 0, 0);
            const auto size = winsupport::MapDialogUnits(Native(), 0, 0, item.cx, item.cy);
            EXPECT_EQ(controls[i].rect, (std::array<int, 4>{at[0], at[1], at[0] + size[2], at[1] + size[3]}));
            if (item.id != IDC_LISTING) {
                EXPECT_EQ(controls[i].text, platform::NarrowToUtf8(item.text));
            }
        }
        const auto units = winsupport::DialogUnits(Native());
        EXPECT_GT(units[0], 0);
        EXPECT_GT(units[1], 0);
        EXPECT_EQ(winsupport::TabOrder(Native()), (std::vector<int>{IDC_CLEAR, IDCANCEL, IDC_LISTING, IDC_BROWSE}));
        EXPECT_EQ(winsupport::DefaultButton(Native()), IDC_CLEAR);
        // The listing holds the header and the rule, as the program keeps them.
        CString shown;
        m_dlg.GetDlgItem(IDC_LISTING)->GetWindowText(shown);
        EXPECT_EQ(shown, m_dlg.m_strListing);
        CString title;
        m_dlg.GetWindowText(title);
        EXPECT_EQ(platform::NarrowToUtf8(title.Bytes()), "KestovaMD5生成器");
    });
}

// Tab is the core's, but the focus moves as the dialog manager moves it: the
// default push button follows the focus (back to the template's default
// outside the buttons), the listing's text is selected when Tab enters it,
// and the focus cues show once the keyboard has moved the focus.
TEST_F(MainWindowOnWindows, TabMovesTheFocusAsTheDialogManagerDoes) {
    constexpr unsigned kTab = 0x09;               // VK_TAB
    constexpr unsigned kQueryUiState = 0x0129;    // WM_QUERYUISTATE
    constexpr std::intptr_t kHideFocus = 0x1;     // UISF_HIDEFOCUS
    constexpr unsigned kGetSelection = 0x00B0;    // EM_GETSEL
    constexpr unsigned kGetTextLength = 0x000E;   // WM_GETTEXTLENGTH
    constexpr std::uint32_t kDefaultStyle = 0x1;  // BS_DEFPUSHBUTTON
    struct Step {
        int focus;
        int defaultButton;  // the push button shown as the default
    };
    InWindow([&] {
        const auto drawnDefault = [&] {
            for (const winsupport::ControlInfo& control : winsupport::Controls(Native()))
                if (control.className == "Button" && (control.style & 0xF) == kDefaultStyle)
                    return control.id;
            return 0;
        };
        void* listing = NativeOf(m_dlg.GetDlgItem(IDC_LISTING)->m_hWnd);
        void* focus = NativeOf(m_dlg.GetDlgItem(IDC_CLEAR)->m_hWnd);
        for (const Step& step : {Step{IDCANCEL, IDCANCEL}, Step{IDC_LISTING, IDC_CLEAR},
                                 Step{IDC_BROWSE, IDC_BROWSE}, Step{IDC_CLEAR, IDC_CLEAR}}) {
            SCOPED_TRACE(step.focus);
            winsupport::PressDialogKey(Native(), focus, kTab);
            focus = winsupport::Focus();
            EXPECT_EQ(focus, NativeOf(m_dlg.GetDlgItem(step.focus)->m_hWnd));
            EXPECT_EQ(drawnDefault(), step.defaultButton);
            EXPECT_EQ(winsupport::Send(Native(), kQueryUiState, 0, 0) & kHideFocus, 0);
            if (focus == listing) {
                const auto selection =
                    static_cast<std::uintptr_t>(winsupport::Send(listing, kGetSelection, 0, 0));
                EXPECT_EQ(selection & 0xFFFF, 0u);
                EXPECT_EQ(static_cast<std::intptr_t>(selection >> 16),
                          winsupport::Send(listing, kGetTextLength, 0, 0));
            }
        }
    });
}

// An access key is the core's to act on, from the text the program gave the
// control: Clear's key stays C after the system's copy of its text lost the
// mark, which the system's dialog manager alone would no longer find.
TEST_F(MainWindowOnWindows, AccessKeysAreTheCoresDecision) {
    constexpr unsigned kSetText = 0x000C;  // WM_SETTEXT
    InWindow([&] {
        CWnd* clear = m_dlg.GetDlgItem(IDC_CLEAR);
        clear->SetWindowText(platform::Utf8ToNarrow("清空(&C)").c_str());
        winsupport::Send(NativeOf(clear->m_hWnd), kSetText, 0,
                         reinterpret_cast<std::intptr_t>(L"\u6E05\u7A7A"));
        winsupport::PressAltCharacter(Native(), NativeOf(m_dlg.GetDlgItem(IDCANCEL)->m_hWnd), L'c');
        EXPECT_EQ(winsupport::Focus(), NativeOf(clear->m_hWnd));
    });
}

TEST(WindowMenuOnWindows, EndsWithTheAboutItemOnlyWhenItsTextExists) {
    const platform::StringResource without101[] = {{102, "x"}};
    for (const bool with101 : {true, false}) {
        SCOPED_TRACE(with101);
        std::optional<platform::testing::ScopedProgramStrings> strings;
        if (!with101) strings.emplace(without101);
        CMd5Dlg dlg;
        std::vector<std::pair<std::uintptr_t, std::string>> items;
        platform::testing::WhileShown(dlg, [&] { items = winsupport::WindowMenu(NativeOf(dlg.m_hWnd)); });
        ASSERT_GE(items.size(), 2u);
        const bool appended = items.back().first == IDM_ABOUT;
        EXPECT_EQ(appended, with101);
        if (appended) {
            EXPECT_EQ(items.back().second, "关于 ZembrikMD5 Checker(&A)...");
            EXPECT_EQ(items[items.size() - 2].first, 0u);  // the separator before it
        }
    }
}

TEST_F(MainWindowOnWindows, AboutCommandOpensTheAboutBoxWhateverTheSystemsBits) {
    InWindow([&] {
        for (const std::uintptr_t command : {std::uintptr_t{0x0010}, std::uintptr_t{0x001F}}) {
            bool shown = false;
            const platform::testing::ScopedModalAction about([&](CDialog& box) {
                shown = NativeOf(box.m_hWnd) != nullptr;
                box.EndDialog(IDOK);
            });
            winsupport::Send(Native(), 0x0112 /* WM_SYSCOMMAND */, command, 0);
            EXPECT_TRUE(shown) << command;
        }
        EXPECT_NE(Native(), nullptr);  // the main window goes on
    });
}

// The program's icon at the system's icon sizes for the window's DPI, each
// size of its own whichever was loaded first: the window's large and small
// icons (the taskbar's and the caption's), and the About box's, whose static
// takes its icon's size.
TEST_F(MainWindowOnWindows, IconsHaveTheSystemsSizesForTheWindowsDpi) {
    InWindow([&] {
        const int big = winsupport::SystemIconSize(Native(), false);
        const int small = winsupport::SystemIconSize(Native(), true);
        EXPECT_EQ(winsupport::IconSize(winsupport::Send(Native(), WM_GETICON, ICON_BIG, 0)),
                  (std::array{big, big}));
        EXPECT_EQ(winsupport::IconSize(winsupport::Send(Native(), WM_GETICON, ICON_SMALL, 0)),
                  (std::array{small, small}));
        // The minimised window centres its icon by the system's size.
        EXPECT_EQ(GetSystemMetrics(SM_CXICON), winsupport::SystemIconSize(nullptr, false));

        std::vector<winsupport::ControlInfo> iconStatics;
        std::array<int, 2> aboutIcon{};
        const platform::testing::ScopedModalAction about([&](CDialog& box) {
            constexpr std::uint32_t kStaticType = 0x1F;  // SS_TYPEMASK
            for (const auto& control : winsupport::Controls(NativeOf(box.m_hWnd)))
                if (control.className == "Static" && (control.style & kStaticType) == SS_ICON)
                    iconStatics.push_back(control);
            if (iconStatics.size() == 1)
                aboutIcon = winsupport::IconSize(
                    winsupport::Send(iconStatics[0].window, 0x0171 /* STM_GETICON */, 0, 0));
            box.EndDialog(IDOK);
        });
        winsupport::Send(Native(), WM_SYSCOMMAND, IDM_ABOUT, 0);
        ASSERT_EQ(iconStatics.size(), 1u);
        const auto& rect = iconStatics[0].rect;
        EXPECT_EQ((std::array{rect[2] - rect[0], rect[3] - rect[1]}), (std::array{big, big}));
        EXPECT_EQ(aboutIcon, (std::array{big, big}));
    });
}

TEST_F(MainWindowOnWindows, ShellDropGivesOneRowPerFile) {
    InWindow([&] {
        namespace fs = std::filesystem;
        const fs::path folder = fs::temp_directory_path() / "zembrik-drop";
        fs::create_directories(folder);
        const std::string file = winsupport::Utf8(folder / winsupport::Path("한국어.txt"));
        std::ofstream(winsupport::Path(file), std::ios::binary) << "abc";

        winsupport::DropFiles(Native(), {file, winsupport::Utf8(folder)});
        EXPECT_EQ(m_dlg.m_nRowCount, 2);
        CString shown;
        m_dlg.GetDlgItem(IDC_LISTING)->GetWindowText(shown);
        EXPECT_EQ(shown, m_dlg.m_strListing);
        const std::string listing = platform::NarrowToUtf8(shown.Bytes());
        EXPECT_NE(listing.find("1\t900150983CD24FB0D6963F7D28E17F72\t" + file + "\r\n"), std::string::npos) << listing;
        EXPECT_NE(listing.find("2\t文件夹\t\t\t\t\t" + winsupport::Utf8(folder) + "\r\n"), std::string::npos) << listing;
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    });
}

// A path of 10,000 characters (about 20,000 narrow bytes), well within what
// the system allows: its row names it whole, with what opening it gives.
TEST_F(MainWindowOnWindows, ShellDropOfATenThousandCharacterPathNamesItWhole) {
    InWindow([&] {
        std::string path = winsupport::Utf8(std::filesystem::temp_directory_path());
        for (int part = 0; part < 50; ++part) {
            path += "\\";
            for (int i = 0; i < 200; ++i) path += "文";
        }
        ASSERT_EQ(platform::Utf8ToNarrow(path).size() > 20000, true);
        CString narrow(platform::Utf8ToNarrow(path));
        const std::string cell = platform::NarrowToUtf8(m_dlg.GetFileMd5(narrow).Bytes());

        winsupport::DropFiles(Native(), {path});
        ASSERT_EQ(m_dlg.m_nRowCount, 1);
        const std::string listing = platform::NarrowToUtf8(m_dlg.m_strListing.Bytes());
        EXPECT_NE(listing.find("1\t" + cell + "\t" + path + "\r\n"), std::string::npos) << cell;
    });
}

}  // namespace
