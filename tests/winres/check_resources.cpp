// Reads an executable's resources back through the system's own readers and
// compares them with what they were made from:
//   check_resources <program.exe> <icon pixels> <icon size>...
// (the pixels: each size's image in turn, RGBA)
// - the version information (GetFileVersionInfoW, VerQueryValueW) against the
//   version record: the fixed part, every string, the translation;
// - the icon IDI_APP: its images' sizes and formats, and each image as
//   DrawIconEx draws it, over black and over white, against the pixels it was
//   made from (res/app_icon.xpm, and the PNGs rendered from the vector icon);
// - the manifest as the loader reads it into an activation context: its
//   settings, run level, supported systems and the common controls it binds;
// - the dialog templates and the string table as the system reads their
//   bytes, against the tables they were written from, and the language of
//   every resource (check_tables.cpp).
// Prints every difference; exits 1 if there was one.
#include <windows.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "res/resource.h"
#include "tests/winres/check_tables.h"
#include "tests/winres/expected.h"
#include "tests/winres/report.h"

namespace {

// ---- version information ----

DWORD High(const std::uint16_t (&v)[4]) { return MAKELONG(v[1], v[0]); }
DWORD Low(const std::uint16_t (&v)[4]) { return MAKELONG(v[3], v[2]); }

void CheckVersion(const wchar_t* program, const ExpectedVersion& expected) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(program, &ignored);
    std::vector<BYTE> info(size);
    if (size == 0 || !GetFileVersionInfoW(program, 0, size, info.data())) {
        Fail("version: no version information (error %lu)", GetLastError());
        return;
    }
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) ||
        length < sizeof *fixed) {
        Fail("version: no fixed part");
        return;
    }
    const struct {
        const char* name;
        DWORD actual, expected;
    } fields[] = {
        {"signature", fixed->dwSignature, VS_FFI_SIGNATURE},
        {"file version, high", fixed->dwFileVersionMS, High(expected.fileVersion)},
        {"file version, low", fixed->dwFileVersionLS, Low(expected.fileVersion)},
        {"product version, high", fixed->dwProductVersionMS, High(expected.productVersion)},
        {"product version, low", fixed->dwProductVersionLS, Low(expected.productVersion)},
        {"flags mask", fixed->dwFileFlagsMask, expected.fileFlagsMask},
        {"flags", fixed->dwFileFlags, expected.fileFlags},
        {"OS", fixed->dwFileOS, expected.fileOS},
        {"type", fixed->dwFileType, expected.fileType},
        {"subtype", fixed->dwFileSubtype, expected.fileSubtype},
    };
    for (const auto& field : fields) {
        if (field.actual != field.expected)
            Fail("version: %s is 0x%08lX, expected 0x%08lX", field.name, field.actual,
                 field.expected);
    }

    const std::wstring block = L"\\StringFileInfo\\" + Wide(expected.blockName) + L"\\";
    for (const auto& [key, value] : expected.strings) {
        wchar_t* text = nullptr;
        UINT chars = 0;
        if (!VerQueryValueW(info.data(), (block + Wide(key)).c_str(),
                            reinterpret_cast<void**>(&text), &chars)) {
            Fail("version: no %s in block %s", key.c_str(), expected.blockName.c_str());
            continue;
        }
        const std::wstring actual(text, wcsnlen(text, chars));
        if (actual != Wide(value))
            Fail("version: %s is \"%s\", expected \"%s\"", key.c_str(), Utf8(actual).c_str(),
                 value.c_str());
    }

    WORD* translation = nullptr;
    if (!VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation",
                        reinterpret_cast<void**>(&translation), &length) ||
        length != 2 * sizeof(WORD)) {
        Fail("version: no single translation");
    } else if (translation[0] != expected.translationLanguage ||
               translation[1] != expected.translationCodePage) {
        Fail("version: translation 0x%04X/%u, expected 0x%04X/%u", translation[0], translation[1],
             expected.translationLanguage, expected.translationCodePage);
    }
}

// ---- icon ----

// The group directory of an icon resource as stored: packed, one entry per image.
#pragma pack(push, 2)
struct GroupIconEntry {
    BYTE width, height;  // 0 for 256
    BYTE colorCount, reserved;
    WORD planes, bitCount;
    DWORD bytesInRes;
    WORD id;  // the RT_ICON resource holding the image
};
#pragma pack(pop)

// The resource types by number (the headers name them in the narrow form here).
const wchar_t* const kIconType = MAKEINTRESOURCEW(3);
const wchar_t* const kIconGroupType = MAKEINTRESOURCEW(14);

// Draws the icon at its own size over one colour and returns the pixels, BGRA.
std::vector<RGBQUAD> Drawn(HICON icon, int size, RGBQUAD background) {
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = size;
    format.bmiHeader.biHeight = -size;  // top row first
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    auto pixels = static_cast<RGBQUAD*>(bits);
    std::fill(pixels, pixels + size * size, background);
    DrawIconEx(dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
    GdiFlush();
    std::vector<RGBQUAD> drawn(pixels, pixels + size * size);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    return drawn;
}

// One image per size, in the order given; the 32 x 32 one is the 16-colour
// image (4 bits a pixel), and a 256 px one is stored as PNG.
void CheckGroup(HMODULE module, const std::vector<int>& sizes) {
    HRSRC group = FindResourceW(module, MAKEINTRESOURCEW(IDI_APP), kIconGroupType);
    const auto* directory =
        group ? static_cast<const BYTE*>(LockResource(LoadResource(module, group))) : nullptr;
    if (directory == nullptr) {
        Fail("icon: no icon group %d", IDI_APP);
        return;
    }
    WORD count = 0;
    std::memcpy(&count, directory + 4, sizeof count);
    if (count != sizes.size()) Fail("icon: %u images, expected %zu", count, sizes.size());
    for (WORD i = 0; i < count && i < sizes.size(); ++i) {
        GroupIconEntry entry;
        std::memcpy(&entry, directory + 6 + i * sizeof entry, sizeof entry);
        const int width = entry.width ? entry.width : 256,
                  height = entry.height ? entry.height : 256;
        if (width != sizes[i] || height != sizes[i])
            Fail("icon: image %u is %d x %d, expected %d x %d", i, width, height, sizes[i],
                 sizes[i]);
        if (width == 32 && (entry.bitCount != 4 || entry.colorCount != 16))
            Fail("icon: the 32 x 32 image has %u bits a pixel and %u colours, expected 4 and 16",
                 entry.bitCount, entry.colorCount);
        HRSRC image = FindResourceW(module, MAKEINTRESOURCEW(entry.id), kIconType);
        const auto* bytes =
            image ? static_cast<const BYTE*>(LockResource(LoadResource(module, image))) : nullptr;
        const bool png = bytes && SizeofResource(module, image) >= 8 &&
                         std::memcmp(bytes, "\x89PNG\r\n\x1a\n", 8) == 0;
        if (bytes == nullptr)
            Fail("icon: image %u (resource %u) is missing", i, entry.id);
        else if (width == 256 && !png)
            Fail("icon: the 256 px image is not PNG");
    }
}

// The image of `size` px, loaded at that size (so never scaled), against its
// RGBA pixels.
void CheckImage(HMODULE module, int size, const unsigned char* rgba) {
    HICON icon = static_cast<HICON>(
        LoadImageW(module, MAKEINTRESOURCEW(IDI_APP), IMAGE_ICON, size, size, 0));
    if (icon == nullptr) {
        Fail("icon: no %d px image (error %lu)", size, GetLastError());
        return;
    }
    // Over black and over white: a transparent pixel shows the background
    // both times, an opaque one its own colour, a partly transparent one (the
    // edges of the images rendered from the vector icon) the blend.
    int wrong = 0;
    for (const RGBQUAD background : {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}}) {
        const std::vector<RGBQUAD> drawn = Drawn(icon, size, background);
        for (int i = 0; i < size * size; ++i) {
            const unsigned char* want = &rgba[i * 4];  // R, G, B, A
            const auto blend = [&](int own, int under) {
                return (own * want[3] + under * (255 - want[3])) / 255;
            };
            const RGBQUAD& got = drawn[i];
            if (std::abs(got.rgbRed - blend(want[0], background.rgbRed)) > 1 ||
                std::abs(got.rgbGreen - blend(want[1], background.rgbGreen)) > 1 ||
                std::abs(got.rgbBlue - blend(want[2], background.rgbBlue)) > 1) {
                if (wrong++ < 5)
                    Fail(
                        "icon: %d px, pixel (%d, %d) over %s is #%02X%02X%02X, expected "
                        "#%02X%02X%02X alpha %d",
                        size, i % size, i / size, background.rgbRed ? "white" : "black", got.rgbRed,
                        got.rgbGreen, got.rgbBlue, want[0], want[1], want[2], want[3]);
            }
        }
    }
    if (wrong > 5) Fail("icon: %d px, %d pixels differ in all", size, wrong);
    DestroyIcon(icon);
}

void CheckIcon(const wchar_t* program, const wchar_t* pixelFile, const std::vector<int>& sizes) {
    std::size_t expected = 0;
    for (const int size : sizes) expected += std::size_t(size) * size * 4;
    std::vector<unsigned char> rgba(expected + 1);
    FILE* in = _wfopen(pixelFile, L"rb");
    rgba.resize(in ? std::fread(rgba.data(), 1, rgba.size(), in) : 0);
    if (in) std::fclose(in);
    if (rgba.size() != expected) {
        Fail("icon: %ls does not hold the RGBA pixels of the %zu sizes", pixelFile, sizes.size());
        return;
    }
    HMODULE module =
        LoadLibraryExW(program, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (module == nullptr) {
        Fail("icon: cannot read %ls's resources (error %lu)", program, GetLastError());
        return;
    }
    CheckGroup(module, sizes);
    const unsigned char* pixels = rgba.data();
    for (const int size : sizes) {
        CheckImage(module, size, pixels);
        pixels += std::size_t(size) * size * 4;
    }
    FreeLibrary(module);
}

// ---- manifest ----

void CheckSettings(HANDLE context) {
    const wchar_t* const k2005 = L"http://schemas.microsoft.com/SMI/2005/WindowsSettings";
    const wchar_t* const k2016 = L"http://schemas.microsoft.com/SMI/2016/WindowsSettings";
    const struct {
        const wchar_t* space;
        const wchar_t* name;
        const wchar_t* value;
    } settings[] = {
        {k2005, L"dpiAware", L"true/pm"},
        {k2016, L"dpiAwareness", L"PerMonitorV2"},
        {k2016, L"longPathAware", L"true"},
    };
    for (const auto& setting : settings) {
        wchar_t value[64] = L"";
        SIZE_T written = 0;
        if (!QueryActCtxSettingsW(0, context, setting.space, setting.name, value, std::size(value),
                                  &written))
            Fail("manifest: no %ls setting (error %lu)", setting.name, GetLastError());
        else if (std::wstring(value) != setting.value)
            Fail("manifest: %ls is \"%ls\", expected \"%ls\"", setting.name, value, setting.value);
    }
}

void CheckRunLevel(HANDLE context) {
    ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION level{};
    if (!QueryActCtxW(0, context, nullptr, RunlevelInformationInActivationContext, &level,
                      sizeof level, nullptr))
        Fail("manifest: no run level (error %lu)", GetLastError());
    else if (level.RunLevel != ACTCTX_RUN_LEVEL_AS_INVOKER || level.UiAccess)
        Fail("manifest: run level %d, UI access %lu; expected asInvoker without", level.RunLevel,
             level.UiAccess);
}

void CheckSupportedSystems(HANDLE context) {
    // The Ids Windows gives its versions, as its documentation lists them.
    const struct {
        const char* name;
        GUID id;
    } systems[] = {
        {"Windows 7",
         {0x35138b9a, 0x5d96, 0x4fbd, {0x8e, 0x2d, 0xa2, 0x44, 0x02, 0x25, 0xf9, 0x3a}}},
        {"Windows 8",
         {0x4a2f28e3, 0x53b9, 0x4441, {0xba, 0x9c, 0xd6, 0x9d, 0x4a, 0x4a, 0x6e, 0x38}}},
        {"Windows 8.1",
         {0x1f676c76, 0x80e1, 0x4239, {0x95, 0xbb, 0x83, 0xd0, 0xf6, 0xd0, 0xda, 0x78}}},
        {"Windows 10 and 11",
         {0x8e0f7a12, 0xbfb3, 0x4fe8, {0xb9, 0xa5, 0x48, 0xfd, 0x50, 0xa1, 0x5a, 0x9a}}},
    };
    alignas(8) BYTE buffer[1024];
    SIZE_T size = 0;
    if (!QueryActCtxW(0, context, nullptr, CompatibilityInformationInActivationContext, buffer,
                      sizeof buffer, &size) ||
        size < sizeof(DWORD)) {
        Fail("manifest: no compatibility information (error %lu)", GetLastError());
        return;
    }
    // The count, then one entry per element: the Id, the type and, since
    // Windows 10 1903 (and in Wine), an 8-byte MaxVersionTested, which makes
    // the entries 32 bytes from offset 8 instead of 20 bytes from offset 4
    // (the layout mingw-w64's headers still declare). The size tells which.
    DWORD count = 0;
    std::memcpy(&count, buffer, sizeof count);
    const SIZE_T offset = size == 8 + 32 * SIZE_T{count} ? 8 : 4;
    const SIZE_T stride = offset == 8 ? 32 : 20;
    if (offset == 4 && size != 4 + 20 * SIZE_T{count}) {
        Fail("manifest: %lu compatibility entries in %zu bytes", count, static_cast<std::size_t>(size));
        return;
    }
    std::vector<GUID> systemIds;
    for (DWORD i = 0; i < count; ++i) {
        COMPATIBILITY_CONTEXT_ELEMENT element;
        std::memcpy(&element, buffer + offset + i * stride,
                    sizeof element.Id + sizeof element.Type);
        if (element.Type == ACTCTX_COMPATIBILITY_ELEMENT_TYPE_OS) systemIds.push_back(element.Id);
    }
    for (const auto& system : systems) {
        if (std::none_of(systemIds.begin(), systemIds.end(),
                         [&](const GUID& id) { return IsEqualGUID(id, system.id); }))
            Fail("manifest: %s is not among the supported systems", system.name);
    }
    if (systemIds.size() != std::size(systems))
        Fail("manifest: %zu supported systems, expected %zu", systemIds.size(), std::size(systems));
}

// The common controls the context binds comctl32.dll to: version 6, the one
// with visual styles.
void CheckCommonControls(HANDLE context) {
    ULONG_PTR cookie = 0;
    if (!ActivateActCtx(context, &cookie)) {
        Fail("manifest: cannot activate (error %lu)", GetLastError());
        return;
    }
    ACTCTX_SECTION_KEYED_DATA data{};
    data.cbSize = sizeof data;
    if (!FindActCtxSectionStringW(FIND_ACTCTX_SECTION_KEY_RETURN_HACTCTX, nullptr,
                                  ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION, L"comctl32.dll",
                                  &data)) {
        Fail("manifest: comctl32.dll is not redirected to a side-by-side assembly");
    } else {
        alignas(8) BYTE buffer[2048];
        ACTIVATION_CONTEXT_QUERY_INDEX index{data.ulAssemblyRosterIndex, 0};
        const auto* assembly =
            reinterpret_cast<const ACTIVATION_CONTEXT_ASSEMBLY_DETAILED_INFORMATION*>(buffer);
        if (!QueryActCtxW(0, data.hActCtx, &index, AssemblyDetailedInformationInActivationContext,
                          buffer, sizeof buffer, nullptr)) {
            Fail("manifest: no details of comctl32.dll's assembly (error %lu)", GetLastError());
        } else {
            const std::wstring identity = assembly->lpAssemblyEncodedAssemblyIdentity;
            if (identity.find(L"Microsoft.Windows.Common-Controls") != 0 ||
                identity.find(L"version=\"6.") == std::wstring::npos)
                Fail("manifest: comctl32.dll comes from %s, expected common controls 6",
                     Utf8(identity).c_str());
        }
        ReleaseActCtx(data.hActCtx);
    }
    DeactivateActCtx(0, cookie);
}

void CheckManifest(const wchar_t* program) {
    ACTCTXW request{};
    request.cbSize = sizeof request;
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = program;
    request.lpResourceName = MAKEINTRESOURCEW(1);  // CREATEPROCESS_MANIFEST_RESOURCE_ID
    HANDLE context = CreateActCtxW(&request);
    if (context == INVALID_HANDLE_VALUE) {
        Fail("manifest: no activation context from it (error %lu)", GetLastError());
        return;
    }
    CheckSettings(context);
    CheckRunLevel(context);
    CheckSupportedSystems(context);
    CheckCommonControls(context);
    ReleaseActCtx(context);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    std::vector<int> sizes;
    for (int i = 3; i < argc; ++i) sizes.push_back(std::wcstol(argv[i], nullptr, 10));
    if (argc < 4 || std::find(sizes.begin(), sizes.end(), 0) != sizes.end()) {
        std::fprintf(stderr, "usage: check_resources <program.exe> <icon pixels> <icon size>...\n");
        return 2;
    }
    CheckVersion(argv[1], ProgramVersionRecord());
    CheckIcon(argv[1], argv[2], sizes);
    CheckManifest(argv[1]);
    CheckTables(argv[1]);
    if (Failures() == 0)
        std::printf("%ls: version, icon, manifest, dialogs, strings and languages as expected\n",
                    argv[1]);
    return Failures() == 0 ? 0 : 1;
}
