/*
 * Loads a program's resources without running it and checks them against the expected tables.
 * Every resource type, name and language is walked first, and any language other than the version
 * record's translation language is reported. That walk also collects the string-table block
 * numbers, so it must come before the string check. Each expected dialog's template is then
 * decoded byte by byte with Reader into an ExpectedDialog and compared field by field. Each
 * collected string block is decoded, and its non-empty strings are matched by id against the
 * expected string table.
 */
#include "tests/winres/check_tables.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "tests/winres/expected.h"
#include "tests/winres/report.h"

namespace {

// These are the system's RT_DIALOG and RT_STRING numbers. Because MAKEINTRESOURCEW turns a number
// into the pointer value itself, OnName can compare a type against kStringType with ==.
const wchar_t* const kDialogType = MAKEINTRESOURCEW(5);
const wchar_t* const kStringType = MAKEINTRESOURCEW(6);

// A resource's bytes, read front to back the way the dialog manager reads a
// template; any read past the end marks the reader broken.
class Reader {
public:
    Reader(const BYTE* bytes, std::size_t size) : m_bytes(bytes), m_size(size) {}

    template <typename T>
    T Get() {
        // Value-initialized, so a read that fails returns zero rather than leftover bytes.
        T value{};
        // A read that would cross m_size reads nothing, leaves m_at unchanged and only sets the
        // flag; a later, smaller read can still succeed.
        if (m_at + sizeof value > m_size) {
            m_broken = true;
            return value;
        }
        // memcpy copes with fields that lie on WORD but not DWORD boundaries, which templates
        // allow.
        std::memcpy(&value, m_bytes + m_at, sizeof value);
        m_at += sizeof value;
        return value;
    }
    std::string String() {
        std::wstring text;
        // Reads UTF-16 units up to the terminating zero; if the bytes run out first, the text read
        // so far is returned and the reader is broken.
        for (wchar_t c = Get<wchar_t>(); c != 0 && !m_broken; c = Get<wchar_t>()) text += c;
        return Utf8(text);
    }
    // A name or a number: 0 none, 0xFFFF then the number, else a string.
    ExpectedText TextOrOrdinal() {
        const auto first = Get<std::uint16_t>();
        if (first == 0) return {};
        // For example, the units FF FF 80 00 give ordinal 0x80 with empty text.
        if (first == 0xFFFF) return {{}, Get<std::uint16_t>()};
        // Steps back so that String reads the first unit as the start of the text.
        m_at -= sizeof first;
        return {String()};
    }
    // Rounds up to a multiple of 4, for example 13 to 16, while 16 stays 16. Offsets count from
    // the resource start, which LockResource gives DWORD aligned.
    void AlignToDword() { m_at = (m_at + 3) & ~std::size_t{3}; }
    void Skip(std::size_t n) { m_at += n; }
    // Also true when Skip or AlignToDword has moved past the end, since those do not set m_broken.
    bool Broken() const { return m_broken || m_at > m_size; }
    std::size_t Left() const { return m_at < m_size ? m_size - m_at : 0; }

private:
    const BYTE* m_bytes;
    std::size_t m_size;
    std::size_t m_at = 0;
    bool m_broken = false;
};

struct Resource {
    const BYTE* bytes;
    std::size_t size;
};

// The language must match exactly, so a resource present only in another language yields nullopt.
// The bytes point into the loaded module and are valid only until FreeLibrary.
std::optional<Resource> Find(HMODULE module, const wchar_t* type, WORD id, WORD language) {
    HRSRC found = FindResourceExW(module, type, MAKEINTRESOURCEW(id), language);
    const void* bytes = found ? LockResource(LoadResource(module, found)) : nullptr;
    if (bytes == nullptr) return std::nullopt;
    return Resource{static_cast<const BYTE*>(bytes), SizeofResource(module, found)};
}

// Reads a DLGTEMPLATE or a DLGTEMPLATEEX with its items.
ExpectedDialog ReadDialog(WORD id, Reader& r) {
    ExpectedDialog d{};
    d.id = id;
    // A standard template starts with its style DWORD, read here as two words. An extended one
    // starts with version 1 and signature 0xFFFF.
    const auto version = r.Get<std::uint16_t>(), signature = r.Get<std::uint16_t>();
    d.extended = version == 1 && signature == 0xFFFF;
    if (d.extended) {
        d.helpId = r.Get<std::uint32_t>();
        d.exStyle = r.Get<std::uint32_t>();
        d.style = r.Get<std::uint32_t>();
    } else {
        // Rebuilds the style DWORD from its low and high words: 0x00C0 and 0x80C8 give 0x80C800C0.
        d.style = version | std::uint32_t{signature} << 16;
        d.exStyle = r.Get<std::uint32_t>();
    }
    // From the item count on, both forms share the field order, except for the font extras and the
    // control fields.
    const auto count = r.Get<std::uint16_t>();
    d.x = r.Get<std::int16_t>(), d.y = r.Get<std::int16_t>(), d.cx = r.Get<std::int16_t>(),
    d.cy = r.Get<std::int16_t>();
    d.menu = r.TextOrOrdinal();
    d.className = r.TextOrOrdinal();
    d.caption = r.TextOrOrdinal();
    // The font fields are present only when the style asks for a font. Otherwise pointSize,
    // weight, italic, charSet and face stay zero or empty from d{}.
    if (d.style & DS_SETFONT) {
        d.pointSize = r.Get<std::uint16_t>();
        if (d.extended) {
            d.weight = r.Get<std::uint16_t>();
            d.italic = r.Get<std::uint8_t>();
            d.charSet = r.Get<std::uint8_t>();
        }
        d.face = r.String();
    }
    // Stops once the reader is broken, so a garbled count cannot drive further reads.
    for (int i = 0; i < count && !r.Broken(); ++i) {
        r.AlignToDword();
        ExpectedControl c{};
        if (d.extended) {
            c.helpId = r.Get<std::uint32_t>();
            c.exStyle = r.Get<std::uint32_t>();
            c.style = r.Get<std::uint32_t>();
        } else {
            c.style = r.Get<std::uint32_t>();
            c.exStyle = r.Get<std::uint32_t>();
        }
        c.x = r.Get<std::int16_t>(), c.y = r.Get<std::int16_t>(), c.cx = r.Get<std::int16_t>(),
        c.cy = r.Get<std::int16_t>();
        // A standard item's id is a signed 16-bit value and is sign-extended, matching how
        // ProgramDialogs builds its expectation.
        c.id = d.extended ? r.Get<std::int32_t>() : r.Get<std::int16_t>();
        c.className = r.TextOrOrdinal();
        c.text = r.TextOrOrdinal();
        // The creation-data size word; that many bytes are skipped, not decoded.
        c.extraBytes = r.Get<std::uint16_t>();
        r.Skip(c.extraBytes);
        d.controls.push_back(std::move(c));
    }
    return d;
}

std::string Shown(const ExpectedText& t) {
    // Ordinals show as "#128", texts in quotes; an empty text with no ordinal shows as "".
    return t.ordinal ? "#" + std::to_string(t.ordinal) : "\"" + t.text + "\"";
}

// Integral fields are printed in hex; the overloads below handle texts.
template <typename T>
void Field(const std::string& where, const char* name, const T& actual, const T& expected) {
    if (actual != expected)
        Fail("%s: %s is 0x%llX, expected 0x%llX", where.c_str(), name,
             static_cast<unsigned long long>(actual), static_cast<unsigned long long>(expected));
}
void Field(const std::string& where, const char* name, const ExpectedText& actual,
           const ExpectedText& expected) {
    if (actual != expected)
        Fail("%s: %s is %s, expected %s", where.c_str(), name, Shown(actual).c_str(),
             Shown(expected).c_str());
}
void Field(const std::string& where, const char* name, const std::string& actual,
           const std::string& expected) {
    // Wrapping in ExpectedText makes the message quote both strings.
    Field(where, name, ExpectedText{actual}, ExpectedText{expected});
}

void Compare(const ExpectedDialog& a, const ExpectedDialog& e) {
    const std::string where = "dialog " + std::to_string(e.id);
    Field(where, "form (extended)", a.extended, e.extended);
    Field(where, "help id", a.helpId, e.helpId);
    Field(where, "extended style", a.exStyle, e.exStyle);
    Field(where, "style", a.style, e.style);
    Field(where, "x", a.x, e.x), Field(where, "y", a.y, e.y), Field(where, "width", a.cx, e.cx);
    Field(where, "height", a.cy, e.cy);
    Field(where, "menu", a.menu, e.menu), Field(where, "class", a.className, e.className);
    Field(where, "caption", a.caption, e.caption);
    Field(where, "point size", a.pointSize, e.pointSize),
        Field(where, "weight", a.weight, e.weight);
    Field(where, "italic", a.italic, e.italic), Field(where, "character set", a.charSet, e.charSet);
    Field(where, "face", a.face, e.face);
    Field(where, "control count", a.controls.size(), e.controls.size());
    // On a count mismatch, only the shared prefix of controls is compared. Controls are numbered
    // from 1 in messages.
    for (std::size_t i = 0; i < a.controls.size() && i < e.controls.size(); ++i) {
        const ExpectedControl &ac = a.controls[i], &ec = e.controls[i];
        const std::string at = where + " control " + std::to_string(i + 1);
        Field(at, "help id", ac.helpId, ec.helpId),
            Field(at, "extended style", ac.exStyle, ec.exStyle);
        Field(at, "style", ac.style, ec.style);
        Field(at, "x", ac.x, ec.x), Field(at, "y", ac.y, ec.y), Field(at, "width", ac.cx, ec.cx);
        Field(at, "height", ac.cy, ec.cy), Field(at, "id", ac.id, ec.id);
        Field(at, "class", ac.className, ec.className), Field(at, "text", ac.text, ec.text);
        Field(at, "creation data bytes", ac.extraBytes, ec.extraBytes);
    }
}

void CheckDialogs(HMODULE module, WORD language) {
    for (const ExpectedDialog& expected : ProgramDialogs()) {
        const std::optional<Resource> found = Find(module, kDialogType, expected.id, language);
        if (!found) {
            Fail("dialog %u: none in language 0x%04X", expected.id, language);
            continue;
        }
        Reader reader(found->bytes, found->size);
        const ExpectedDialog actual = ReadDialog(expected.id, reader);
        // Even with a broken reader, the fields that were read are still compared.
        if (reader.Broken()) Fail("dialog %u: its bytes end inside the template", expected.id);
        Compare(actual, expected);
    }
}

// A string block holds 16 counted strings: block n the ids 16 (n - 1) on.
std::vector<std::wstring> ReadStringBlock(const Resource& block) {
    Reader r(block.bytes, block.size);
    std::vector<std::wstring> strings;
    // A short block yields fewer than 16 entries.
    for (int i = 0; i < 16 && !r.Broken(); ++i) {
        // Each entry is a length in UTF-16 units followed by that many units, with no terminator.
        // If the bytes run out midway, the remaining units are zero.
        std::wstring text(r.Get<std::uint16_t>(), L'\0');
        for (wchar_t& c : text) c = r.Get<wchar_t>();
        strings.push_back(std::move(text));
    }
    if (r.Broken()) Fail("strings: a block ends inside its strings");
    return strings;
}

void CheckStrings(HMODULE module, WORD language, const std::vector<WORD>& blocks) {
    const auto table = ProgramStringTable();
    std::size_t found = 0;
    for (const WORD block : blocks) {
        const std::optional<Resource> bytes = Find(module, kStringType, block, language);
        if (!bytes) continue;  // another language's: reported by CheckLanguages
        const std::vector<std::wstring> strings = ReadStringBlock(*bytes);
        for (std::size_t i = 0; i < strings.size(); ++i) {
            // Empty entries are slots for ids that the block does not use.
            if (strings[i].empty()) continue;
            // Block 3, index 5 gives id (3 - 1) * 16 + 5 = 37.
            const auto id = static_cast<std::uint16_t>((block - 1) * 16 + i);
            const auto entry = std::find_if(table.begin(), table.end(),
                                            [&](const auto& e) { return e.first == id; });
            if (entry == table.end()) {
                Fail("strings: %u (\"%s\") is in no table", id, Utf8(strings[i]).c_str());
                continue;
            }
            ++found;
            Field("string " + std::to_string(id), "text", Utf8(strings[i]), entry->second);
        }
    }
    // With 10 expected strings and 9 matched, this reports "9 of the 10".
    if (found != table.size()) Fail("strings: %zu of the %zu strings found", found, table.size());
}

// One instance is shared by all three enumeration callbacks through their LONG_PTR parameter.
struct Listing {
    WORD expectedLanguage;
    std::vector<WORD> stringBlocks;
};

BOOL CALLBACK OnLanguage(HMODULE, LPCWSTR type, LPCWSTR name, WORD language, LONG_PTR param) {
    const auto* listing = reinterpret_cast<Listing*>(param);
    if (language != listing->expectedLanguage) {
        const std::string t =
            IS_INTRESOURCE(type) ? std::to_string(reinterpret_cast<ULONG_PTR>(type)) : Utf8(type);
        const std::string n =
            IS_INTRESOURCE(name) ? std::to_string(reinterpret_cast<ULONG_PTR>(name)) : Utf8(name);
        Fail("resource type %s, %s: language 0x%04X, expected 0x%04X", t.c_str(), n.c_str(),
             language, listing->expectedLanguage);
    }
    // Returning TRUE keeps the enumeration going after a mismatch.
    return TRUE;
}

BOOL CALLBACK OnName(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR param) {
    // Only numeric string-table names are recorded, as the block numbers CheckStrings visits.
    if (type == kStringType && IS_INTRESOURCE(name))
        reinterpret_cast<Listing*>(param)->stringBlocks.push_back(
            static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name)));
    EnumResourceLanguagesW(module, type, name, OnLanguage, param);
    return TRUE;
}

BOOL CALLBACK OnType(HMODULE module, LPWSTR type, LONG_PTR param) {
    EnumResourceNamesW(module, type, OnName, param);
    return TRUE;
}

}  // namespace

void CheckTables(const wchar_t* program) {
    // Loaded as a data file and image resource, so none of the program's code runs while its
    // resources are read.
    HMODULE module =
        LoadLibraryExW(program, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (module == nullptr) {
        Fail("tables: cannot read %ls's resources (error %lu)", program, GetLastError());
        return;
    }
    // Every resource is in the program's language, the version record's.
    Listing listing{ProgramVersionRecord().translationLanguage, {}};
    // Must run before CheckStrings, because it fills listing.stringBlocks.
    EnumResourceTypesW(module, OnType, reinterpret_cast<LONG_PTR>(&listing));
    CheckDialogs(module, listing.expectedLanguage);
    CheckStrings(module, listing.expectedLanguage, listing.stringBlocks);
    // Freed only after both checks, since the resource bytes they read point into this module.
    FreeLibrary(module);
}
