/*
 * Builds a dialog's extended template in memory as 16-bit words: ExtendedTemplate writes the
 * header, a font block when the style asks for one, then each item, all through a Words buffer
 * that writes each 32-bit value as two words, texts as NUL-ended UTF-16, and pads each item to a
 * 32-bit boundary.
 */
#include "platform/win32/dialog_template.h"

#include <string>


namespace platform::win32 {
namespace {

class Words {
public:
    void Word(std::uint32_t w) { m_words.push_back(static_cast<std::uint16_t>(w)); }
    // Low word first, so 0x12345678 becomes 0x5678, then 0x1234.
    void Dword(std::uint32_t d) {
        Word(d & 0xFFFF);
        Word(d >> 16);
    }
    // A null text is written as the empty string, which is a single 0 word.
    void Text(const char* narrow) {
        for (const char16_t c : Utf8ToUtf16(NarrowToUtf8(narrow ? narrow : ""))) Word(c);
        Word(0);
    }
    void Ordinal(std::uint16_t value) {
        Word(0xFFFF);
        Word(value);
    }
    // Alignment is counted in words from the buffer's start: an odd count gets one 0 word.
    void AlignToDword() {
        if (m_words.size() % 2) Word(0);
    }
    std::vector<std::uint16_t> Take() { return std::move(m_words); }

private:
    std::vector<std::uint16_t> m_words;
};

// The system's predefined control classes, by number.
std::uint16_t ClassOrdinal(const char* className) {
    const std::string name = className;
    if (name == "Button") return 0x0080;
    if (name == "Edit") return 0x0081;
    // Any name other than Button or Edit becomes Static.
    return 0x0082;  // Static
}

}  // namespace

std::vector<std::uint16_t> ExtendedTemplate(const DialogTemplate& tmpl) {
    Words t;
    t.Word(1);       // version
    t.Word(0xFFFF);  // extended
    t.Dword(0);      // help id
    t.Dword(tmpl.exStyle);
    t.Dword(tmpl.style);
    t.Word(static_cast<std::uint16_t>(tmpl.items.size()));
    // Negative coordinates keep their two's-complement bits.
    for (const short v : {tmpl.x, tmpl.y, tmpl.cx, tmpl.cy}) t.Word(static_cast<std::uint16_t>(v));
    t.Word(0);  // no menu
    t.Word(0);  // the dialog class
    t.Text(tmpl.caption);
    if (tmpl.style & DS_SETFONT) {
        t.Word(static_cast<std::uint16_t>(tmpl.pointSize));
        t.Word(400);  // weight
        t.Word(0);    // not italic, default character set
        t.Text(tmpl.faceName);
    }
    for (const DialogItemTemplate& item : tmpl.items) {
        t.AlignToDword();
        t.Dword(0);  // help id
        t.Dword(item.exStyle);
        t.Dword(item.style);
        for (const short v : {item.x, item.y, item.cx, item.cy}) t.Word(static_cast<std::uint16_t>(v));
        t.Dword(static_cast<std::uint32_t>(item.id));
        t.Ordinal(ClassOrdinal(item.className));
        // A nonzero textResource goes in as an ordinal, and the text is then ignored.
        if (item.textResource != 0)
            t.Ordinal(static_cast<std::uint16_t>(item.textResource));
        else
            t.Text(item.text);
        t.Word(0);  // no creation data
    }
    return t.Take();
}

}  // namespace platform::win32
