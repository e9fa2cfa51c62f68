// A person's keyboard and pointer for a headless compositor's seat, kept
// there until standard input ends or a signal ends the process.
//
// A headless seat has no input device: it offers programs no wl_pointer, and
// a keyboard that comes and goes with each wtype run makes the seat offer one
// only after its first key has gone out (that key is lost, or its release
// alone arrives). Events a compositor makes up itself are not a person's
// either: sway's `seat - cursor` pointer moves no drag that a Wayland program
// holds on to, and a drop it ends there brings an X window no data. So the
// pointer and keyboard here are the seat's own devices, as a mouse and a
// keyboard are: on wlroots (sway) a virtual pointer and a virtual keyboard
// carrying the system's default keymap (evdev rules, as a person's keyboard:
// wtype's own keymaps have no modifier map, so XWayland tells X programs that
// no key is Alt, and only a real keymap's Alt reaches them); on KWin its fake
// input device, whose keys go through the session's own keymap.
//
// It reads commands from standard input, one a line:
//   move X Y       the pointer to that point of the screen, in pixels
//   press, release the left button
//   Alt_L+space    a chord: keysyms joined by +, pressed in order, released in reverse
// and prints "ready" once the compositor has the devices, and "done" once the
// compositor has taken each command.
//   seat_devices WIDTH HEIGHT   (the screen's size in pixels)
#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The protocols' interfaces as the client library marshals them.
extern const wl_interface kVirtualPointer;
extern const wl_interface kVirtualKeyboard;
const wl_interface* kCreatePointerTypes[] = {&wl_seat_interface, &kVirtualPointer};
const wl_message kPointerManagerRequests[] = {{"create_virtual_pointer", "?on", kCreatePointerTypes}};
const wl_interface kPointerManager = {"zwlr_virtual_pointer_manager_v1", 1, 1, kPointerManagerRequests, 0, nullptr};
const wl_interface* kNoTypes[] = {nullptr, nullptr, nullptr, nullptr, nullptr};
const wl_message kPointerRequests[] = {{"motion", "uff", kNoTypes},
                                       {"motion_absolute", "uuuuu", kNoTypes},
                                       {"button", "uuu", kNoTypes},
                                       {"axis", "uuf", kNoTypes},
                                       {"frame", "", kNoTypes}};
const wl_interface kVirtualPointer = {"zwlr_virtual_pointer_v1", 1, 5, kPointerRequests, 0, nullptr};
constexpr uint32_t kMotionAbsolute = 1, kButton = 2, kFrame = 4;
const wl_interface* kCreateKeyboardTypes[] = {&wl_seat_interface, &kVirtualKeyboard};
const wl_message kKeyboardManagerRequests[] = {{"create_virtual_keyboard", "on", kCreateKeyboardTypes}};
const wl_interface kKeyboardManager = {"zwp_virtual_keyboard_manager_v1", 1, 1, kKeyboardManagerRequests, 0, nullptr};
const wl_message kKeyboardRequests[] = {
    {"keymap", "uhu", kNoTypes}, {"key", "uuu", kNoTypes}, {"modifiers", "uuuu", kNoTypes}};
const wl_interface kVirtualKeyboard = {"zwp_virtual_keyboard_v1", 1, 3, kKeyboardRequests, 0, nullptr};
constexpr uint32_t kKeymap = 0, kKey = 1, kModifiers = 2;
// KWin's fake input, version 4: pointer_motion_absolute came in 3, keyboard_key in 4.
const wl_message kFakeInputRequests[] = {
    {"authenticate", "ss", kNoTypes},   {"pointer_motion", "ff", kNoTypes},  {"button", "uu", kNoTypes},
    {"axis", "uf", kNoTypes},           {"touch_down", "2uff", kNoTypes},    {"touch_motion", "2uff", kNoTypes},
    {"touch_up", "2u", kNoTypes},       {"touch_cancel", "2", kNoTypes},     {"touch_frame", "2", kNoTypes},
    {"pointer_motion_absolute", "3ff", kNoTypes}, {"keyboard_key", "4uu", kNoTypes}};
const wl_interface kFakeInput = {"org_kde_kwin_fake_input", 4, 11, kFakeInputRequests, 0, nullptr};
constexpr uint32_t kAuthenticate = 0, kFakeButton = 2, kFakeMotionAbsolute = 9, kFakeKey = 10;
constexpr uint32_t kXkbV1 = 1, kPressed = 1, kReleased = 0;

struct Globals {
    wl_seat* seat = nullptr;
    wl_proxy* pointers = nullptr;
    wl_proxy* keyboards = nullptr;
    wl_proxy* fakeInput = nullptr;
};

void Global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
    auto* globals = static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !globals->seat)
        globals->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, kPointerManager.name) == 0)
        globals->pointers = static_cast<wl_proxy*>(wl_registry_bind(registry, name, &kPointerManager, 1));
    else if (std::strcmp(interface, kKeyboardManager.name) == 0)
        globals->keyboards = static_cast<wl_proxy*>(wl_registry_bind(registry, name, &kKeyboardManager, 1));
    else if (std::strcmp(interface, kFakeInput.name) == 0 && version >= 4)
        globals->fakeInput = static_cast<wl_proxy*>(wl_registry_bind(registry, name, &kFakeInput, 4));
}
void GlobalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistryListener = {Global, GlobalRemove};

// The keymap as the protocol takes it: text in a file, NUL-ended.
int KeymapFile(const std::string& text) {
    const int fd = memfd_create("keymap", MFD_CLOEXEC);
    if (fd == -1 || write(fd, text.c_str(), text.size() + 1) != static_cast<ssize_t>(text.size() + 1)) return -1;
    return fd;
}

// The first key whose first level gives keysym; 0 if none.
xkb_keycode_t KeyOf(xkb_keymap* keymap, xkb_keysym_t keysym) {
    for (xkb_keycode_t key = xkb_keymap_min_keycode(keymap); key <= xkb_keymap_max_keycode(keymap); ++key) {
        const xkb_keysym_t* syms = nullptr;
        const int count = xkb_keymap_key_get_syms_by_level(keymap, key, 0, 0, &syms);
        for (int i = 0; i < count; ++i)
            if (syms[i] == keysym) return key;
    }
    return 0;
}

// The seat's devices, through whichever protocol the compositor offers.
class Devices {
public:
    Devices(const Globals& globals, xkb_keymap* keymap, uint32_t width, uint32_t height)
        : m_width(width), m_height(height), m_state(xkb_state_new(keymap)) {
        if (globals.fakeInput) {
            m_fake = globals.fakeInput;
            wl_proxy_marshal(m_fake, kAuthenticate, "zembrik tests", "a person's keyboard and pointer");
        } else {
            m_pointer = wl_proxy_marshal_constructor(globals.pointers, 0, &kVirtualPointer, globals.seat, nullptr);
            m_keyboard = wl_proxy_marshal_constructor(globals.keyboards, 0, &kVirtualKeyboard, globals.seat, nullptr);
        }
    }
    void Keymap(int fd, uint32_t size) {
        if (m_keyboard) wl_proxy_marshal(m_keyboard, kKeymap, kXkbV1, fd, size);
    }
    void Move(uint32_t x, uint32_t y) {
        if (m_fake) {
            wl_proxy_marshal(m_fake, kFakeMotionAbsolute, wl_fixed_from_int(x), wl_fixed_from_int(y));
        } else {
            wl_proxy_marshal(m_pointer, kMotionAbsolute, Tick(), x, y, m_width, m_height);
            wl_proxy_marshal(m_pointer, kFrame);
        }
    }
    void Button(uint32_t state) {
        if (m_fake) {
            wl_proxy_marshal(m_fake, kFakeButton, BTN_LEFT, state);
        } else {
            wl_proxy_marshal(m_pointer, kButton, Tick(), BTN_LEFT, state);
            wl_proxy_marshal(m_pointer, kFrame);
        }
    }
    // key: an XKB keycode, the evdev code + 8. A virtual keyboard's keys
    // change no modifier by themselves: the client says which are down, as
    // a keyboard's own state has them (or Ctrl+A arrives as a plain A).
    void Key(xkb_keycode_t key, uint32_t state) {
        if (m_fake) {
            wl_proxy_marshal(m_fake, kFakeKey, key - 8, state);
            return;
        }
        wl_proxy_marshal(m_keyboard, kKey, Tick(), key - 8, state);
        xkb_state_update_key(m_state, key, state == kPressed ? XKB_KEY_DOWN : XKB_KEY_UP);
        wl_proxy_marshal(m_keyboard, kModifiers, xkb_state_serialize_mods(m_state, XKB_STATE_MODS_DEPRESSED),
                         xkb_state_serialize_mods(m_state, XKB_STATE_MODS_LATCHED),
                         xkb_state_serialize_mods(m_state, XKB_STATE_MODS_LOCKED),
                         xkb_state_serialize_layout(m_state, XKB_STATE_LAYOUT_EFFECTIVE));
    }

private:
    uint32_t Tick() { return m_time += 10; }

    uint32_t m_width, m_height, m_time = 0;
    xkb_state* m_state;
    wl_proxy* m_fake = nullptr;
    wl_proxy* m_pointer = nullptr;
    wl_proxy* m_keyboard = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: seat_devices WIDTH HEIGHT\n");
        return 2;
    }
    const auto width = static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10));
    const auto height = static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10));
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "seat_devices: no Wayland display\n");
        return 1;
    }
    Globals globals;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, &globals);
    wl_display_roundtrip(display);
    if (!globals.seat || (!globals.fakeInput && (!globals.pointers || !globals.keyboards))) {
        std::fprintf(stderr, "seat_devices: the compositor offers no virtual pointer and keyboard, nor fake input\n");
        return 1;
    }

    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    xkb_keymap* keymap = context ? xkb_keymap_new_from_names(context, nullptr, XKB_KEYMAP_COMPILE_NO_FLAGS) : nullptr;
    char* text = keymap ? xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1) : nullptr;
    const int keymapFd = text ? KeymapFile(text) : -1;
    if (keymapFd == -1) {
        std::fprintf(stderr, "seat_devices: no keymap\n");
        return 1;
    }
    Devices devices(globals, keymap, width, height);
    devices.Keymap(keymapFd, static_cast<uint32_t>(std::strlen(text) + 1));
    wl_display_roundtrip(display);
    std::printf("ready\n");
    std::fflush(stdout);

    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command == "move") {
            uint32_t x = 0, y = 0;
            if (!(words >> x >> y)) {
                std::fprintf(stderr, "seat_devices: move takes X and Y\n");
                return 1;
            }
            devices.Move(x, y);
        } else if (command == "press" || command == "release") {
            devices.Button(command == "press" ? kPressed : kReleased);
        } else {
            std::vector<xkb_keycode_t> keys;
            std::istringstream names(line);
            for (std::string name; std::getline(names, name, '+');) {
                const xkb_keycode_t key = KeyOf(keymap, xkb_keysym_from_name(name.c_str(), XKB_KEYSYM_NO_FLAGS));
                if (key == 0) {
                    std::fprintf(stderr, "seat_devices: no key gives %s\n", name.c_str());
                    return 1;
                }
                keys.push_back(key);
            }
            for (const xkb_keycode_t key : keys) devices.Key(key, kPressed);
            for (auto key = keys.rbegin(); key != keys.rend(); ++key) devices.Key(*key, kReleased);
        }
        if (wl_display_roundtrip(display) == -1) {
            std::fprintf(stderr, "seat_devices: the compositor closed the connection\n");
            return 1;
        }
        std::printf("done\n");
        std::fflush(stdout);
    }
    std::free(text);
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    wl_display_disconnect(display);
    return 0;
}
