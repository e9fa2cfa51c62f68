// Inside the Windows services: the few system calls they make, in standard
// C++ types. Only api.cpp includes <windows.h>: the layer's own types (HWND,
// LONG, RECT, MAX_PATH, ...) share names with the system's, so no file sees both.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/codepage.h"

namespace platform::os::windows {

using Handle = std::intptr_t;  // the system's handle; -1 is none, as the system's own invalid value
inline constexpr Handle kNoHandle = -1;
using ErrorCode = std::uint32_t;  // the system's last-error code

// What a system error means for a file.
enum class FileError {
    notFound,
    badPath,
    tooManyOpen,
    accessDenied,
    invalidFile,
    removeCurrentDir,
    badSeek,
    hardIO,
    sharingViolation,
    lockViolation,
    diskFull,
    endOfFile,
    other,
};
FileError ClassifyFileError(ErrorCode code);

// Wide text is UTF-16 here: the core's conversions.
static_assert(sizeof(wchar_t) == sizeof(char16_t));
inline std::wstring Utf8ToWide(std::string_view utf8) {
    const std::u16string wide = Utf8ToUtf16(utf8);
    return std::wstring(wide.begin(), wide.end());
}
inline std::string WideToUtf8(std::wstring_view wide) {
    return Utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(wide.data()), wide.size()));
}
// An absolute path with the \\?\ prefix, under which paths past 260
// characters open too (the prefix turns the system's normalising off, so the
// path is made whole first).
std::wstring LongPath(const std::wstring& path);

// Opens an existing file for reading, others free to read and write it;
// kNoHandle and *error on failure. A folder fails with access denied. The
// file is the one a 64-bit process opens for the path, also from a 32-bit
// process on 64-bit Windows (whose Sysnative alias still reaches System32).
Handle OpenForReading(const std::wstring& path, ErrorCode* error);
bool IsDiskFile(Handle file);
bool FileSize(Handle file, std::uint64_t* size, ErrorCode* error);
// Reads at most n bytes; *done 0 at the end of the file.
bool ReadFileSome(Handle file, void* buffer, std::uint32_t n, std::uint32_t* done, ErrorCode* error);
bool CloseFile(Handle file, ErrorCode* error);
ErrorCode ErrorArithmeticOverflow();
ErrorCode ErrorNoUnicodeTranslation();

// Committed, zeroed memory straight from the system; nullptr when there is none.
void* AllocatePages(std::size_t bytes);
void FreePages(void* pages);

std::wstring ModulePath();
// String resource id of the executable, if it has one (LoadStringW).
std::optional<std::wstring> ModuleString(unsigned id);
std::wstring ComputerName();

// The identity of the file at path (volume serial, file index), as text.
std::optional<std::wstring> FileIdentity(const std::wstring& path);
// Maps a named page-file mapping of `bytes` bytes at `at`, which must be the
// start of a region that AllocatePages made: the region is given up for it.
// The mapping is owned by the user userSid (a SID as text) and open to that
// user only; one of that name that user does not own is not used. False (and
// the region left as it was) if it cannot be done.
bool MapNamedOver(const std::wstring& name, const std::wstring& userSid, std::size_t bytes,
                  void* at);

// The SID of the user this process runs as, as text (S-1-5-...); empty if it cannot be read.
std::wstring UserSid();

}  // namespace platform::os::windows
