// A person's keyboard and pointer for a headless wlroots compositor's seat,
// kept there until standard input ends or a signal ends the process.
//
// A headless seat has no input device: it offers programs no wl_pointer, so
// pointer events sent through the compositor (`swaymsg seat - cursor ...`)
// reach nobody, and a keyboard that comes and goes with each wtype run makes
// the seat offer one only after its first key has gone out (that key is
// lost, or its release alone arrives). The pointer here is a virtual one that
// never moves. The keyboard carries the system's default keymap (evdev rules,
// as a person's keyboard), and types the chords it reads, one a line, such as
// "Alt_L+space": wtype's own keymaps have no modifier map, so XWayland tells
// X programs that no key is Alt, and only a real keymap's Alt reaches them.
// Prints "ready" once the compositor has both, and "typed" after each chord.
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

// The two protocols' interfaces as the client library marshals them.
extern const wl_interface kVirtualPointer;
extern const wl_interface kVirtualKeyboard;
const wl_interface* kCreatePointerTypes[] = {&wl_seat_interface, &kVirtualPointer};
const wl_message kPointerManagerRequests[] = {{"create_virtual_pointer", "?on", kCreatePointerTypes}};
const wl_interface kPointerManager = {"zwlr_virtual_pointer_manager_v1", 1, 1, kPointerManagerRequests, 0, nullptr};
const wl_interface kVirtualPointer = {"zwlr_virtual_pointer_v1", 1, 0, nullptr, 0, nullptr};
const wl_interface* kCreateKeyboardTypes[] = {&wl_seat_interface, &kVirtualKeyboard};
const wl_message kKeyboardManagerRequests[] = {{"create_virtual_keyboard", "on", kCreateKeyboardTypes}};
const wl_interface kKeyboardManager = {"zwp_virtual_keyboard_manager_v1", 1, 1, kKeyboardManagerRequests, 0, nullptr};
const wl_interface* kNoTypes[] = {nullptr, nullptr, nullptr};
const wl_message kKeyboardRequests[] = {{"keymap", "uhu", kNoTypes}, {"key", "uuu", kNoTypes}};
const wl_interface kVirtualKeyboard = {"zwp_virtual_keyboard_v1", 1, 2, kKeyboardRequests, 0, nullptr};
constexpr uint32_t kKeymap = 0, kKey = 1;
constexpr uint32_t kXkbV1 = 1, kPressed = 1, kReleased = 0;

struct Globals {
    wl_seat* seat = nullptr;
    wl_proxy* pointers = nullptr;
    wl_proxy* keyboards = nullptr;
};

void Global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
    auto* globals = static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !globals->seat)
        globals->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, kPointerManager.name) == 0)
        globals->pointers = static_cast<wl_proxy*>(wl_registry_bind(registry, name, &kPointerManager, 1));
    else if (std::strcmp(interface, kKeyboardManager.name) == 0)
        globals->keyboards = static_cast<wl_proxy*>(wl_registry_bind(registry, name, &kKeyboardManager, 1));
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

}  // namespace

int main() {
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "seat_devices: no Wayland display\n");
        return 1;
    }
    Globals globals;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, &globals);
    wl_display_roundtrip(display);
    if (!globals.seat || !globals.pointers || !globals.keyboards) {
        std::fprintf(stderr, "seat_devices: the compositor offers no virtual pointer or keyboard\n");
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
    wl_proxy_marshal_constructor(globals.pointers, 0, &kVirtualPointer, globals.seat, nullptr);
    wl_proxy* keyboard = wl_proxy_marshal_constructor(globals.keyboards, 0, &kVirtualKeyboard, globals.seat, nullptr);
    wl_proxy_marshal(keyboard, kKeymap, kXkbV1, keymapFd, static_cast<uint32_t>(std::strlen(text) + 1));
    wl_display_roundtrip(display);
    std::printf("ready\n");
    std::fflush(stdout);

    // Each line a chord: its keys pressed in order, released in reverse.
    std::string line;
    uint32_t time = 0;
    while (std::getline(std::cin, line)) {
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
        for (const xkb_keycode_t key : keys) wl_proxy_marshal(keyboard, kKey, time += 10, key - 8, kPressed);
        for (auto key = keys.rbegin(); key != keys.rend(); ++key)
            wl_proxy_marshal(keyboard, kKey, time += 10, *key - 8, kReleased);
        wl_display_roundtrip(display);
        std::printf("typed\n");
        std::fflush(stdout);
    }
    std::free(text);
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    wl_display_disconnect(display);
    return 0;
}
