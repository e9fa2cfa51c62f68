/*
 * Prints each reported difference to stderr and counts it in a file-wide tally that Failures reads
 * back, and converts strings between UTF-8 and UTF-16.
 */
#include "tests/winres/report.h"

#include <windows.h>

#include <cstdarg>
#include <cstdio>

namespace {
int g_failures = 0;
}

void Fail(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
    ++g_failures;
}

int Failures() { return g_failures; }

std::wstring Wide(const std::string& utf8) {
    // One UTF-16 unit per UTF-8 byte always suffices; invalid UTF-8 makes the call return 0,
    // leaving an empty string.
    std::wstring wide(utf8.size(), L'\0');
    wide.resize(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                    static_cast<int>(utf8.size()), wide.data(),
                                    static_cast<int>(wide.size())));
    return wide;
}

std::string Utf8(const std::wstring& wide) {
    // Each UTF-16 unit needs at most three UTF-8 bytes, and a surrogate pair needs four bytes for
    // two units.
    std::string utf8(wide.size() * 3, '\0');
    utf8.resize(WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                    utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr));
    return utf8;
}
