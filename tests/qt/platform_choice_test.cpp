// The desktop platform the program asks Qt for: X11 wherever an X server is
// named (Wayland next, should it not answer), over a session's Wayland too;
// any other platform asked for is kept.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/qt/qt_port.h"

namespace {

// An environment variable set (or unset) for a scope, restored after it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        Set(value);
    }
    ~ScopedEnv() { Set(m_old ? m_old->c_str() : nullptr); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Set(const char* value) const {
        if (value) setenv(m_name, value, 1);
        else unsetenv(m_name);
    }
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(PlatformChoice, X11WhereAnXServerIsNamedOtherwiseAsAsked) {
    struct Case {
        const char* display;
        const char* asked;
        const char* chosen;  // nullptr: unset
    };
    const Case cases[] = {
        {":0", nullptr, "xcb;wayland"},          // an X11 session, or Wayland with XWayland
        {":0", "wayland", "xcb;wayland"},        // a session that tells its programs to use Wayland
        {":0", "wayland;xcb", "xcb;wayland"},
        {":0", "wayland-egl", "xcb;wayland"},
        {":0", "", "xcb;wayland"},
        {":0", "offscreen", "offscreen"},        // asked for by a person or a test
        {":0", "xcb", "xcb"},
        {nullptr, nullptr, nullptr},             // no X server: Qt's own choice
        {nullptr, "wayland", "wayland"},
        {"", "wayland", "wayland"},
    };
    for (const Case& c : cases) {
        const ScopedEnv display("DISPLAY", c.display);
        const ScopedEnv asked("QT_QPA_PLATFORM", c.asked);
        platform::qt::ChooseDesktopPlatform();
        const char* chosen = std::getenv("QT_QPA_PLATFORM");
        EXPECT_EQ(chosen ? std::optional<std::string>(chosen) : std::nullopt,
                  c.chosen ? std::optional<std::string>(c.chosen) : std::nullopt)
            << "DISPLAY " << (c.display ? c.display : "unset") << ", QT_QPA_PLATFORM "
            << (c.asked ? c.asked : "unset");
    }
}

}  // namespace
