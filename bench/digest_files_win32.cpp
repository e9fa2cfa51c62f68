// The yardstick of bench/drop_wine.sh: what the program does for a drop of
// many files, without the window. Each file is opened, read whole and
// digested with the engine, one after the other, as plainly as the Win32 API
// allows (CreateFileW, GetFileSizeEx, ReadFile into one reused buffer).
//   digest_files_win32 <folder | list file>
// A list file holds one path a line, UTF-8; a folder gives its files in name
// order. Only the files' loop is timed: reading the list comes before it and
// printing after it. Prints a row a file, then the time, as
//   <32 hex digits or "unreadable"><tab><path>
//   digest_files: <files> files in <seconds> s
// and exits with 1 if a file could not be read.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "digest/md5hex.h"

namespace {

std::wstring Wide(const std::string& text) {
    std::wstring wide(text.size(), L'\0');
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                      wide.data(), static_cast<int>(wide.size()));
    wide.resize(n);
    return wide;
}

std::string Utf8(const std::wstring& wide) {
    std::string text(wide.size() * 3, '\0');
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                      text.data(), static_cast<int>(text.size()), nullptr, nullptr);
    text.resize(n);
    return text;
}

std::vector<std::wstring> FilesOfFolder(const std::wstring& folder) {
    std::vector<std::wstring> paths;
    WIN32_FIND_DATAW found;
    const HANDLE search =
        FindFirstFileExW((folder + L"\\*").c_str(), FindExInfoBasic, &found, FindExSearchNameMatch,
                         nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) return paths;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            paths.push_back(folder + L"\\" + found.cFileName);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::vector<std::wstring> FilesOfList(const std::wstring& listFile) {
    std::vector<std::wstring> paths;
    FILE* list = _wfopen(listFile.c_str(), L"rb");
    if (list == nullptr) return paths;
    std::string text;
    char chunk[65536];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, list)) > 0;) text.append(chunk, n);
    std::fclose(list);
    for (std::size_t begin = 0, end; begin < text.size(); begin = end + 1) {
        end = std::min(text.find('\n', begin), text.size());
        std::size_t last = end;
        if (last > begin && text[last - 1] == '\r') last--;
        if (last > begin) paths.push_back(Wide(text.substr(begin, last - begin)));
    }
    return paths;
}

// The digest of the whole file into text, or false if it cannot be read.
bool DigestFile(const std::wstring& path, std::vector<unsigned char>& buffer, char* text) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size;
    bool ok = GetFileSizeEx(file, &size) && size.QuadPart <= 0xFFFFFFFF;
    DWORD done = 0;
    if (ok) {
        if (buffer.size() < static_cast<std::size_t>(size.QuadPart)) buffer.resize(size.QuadPart);
        while (done < size.QuadPart) {
            DWORD n = 0;
            ok = ReadFile(file, buffer.data() + done, static_cast<DWORD>(size.QuadPart) - done, &n,
                          nullptr);
            if (!ok || n == 0) break;
            done += n;
        }
    }
    CloseHandle(file);
    if (ok) MD5HexDigest(buffer.data(), done, text);
    return ok;
}

}  // namespace

// wmain: the folder's name as the system gives it, whatever the code page.
int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: digest_files_win32 <folder | list file>\n");
        return 2;
    }
    const std::wstring source = argv[1];
    const DWORD attributes = GetFileAttributesW(source.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        std::fprintf(stderr, "no such folder or list file: %s\n", Utf8(source).c_str());
        return 2;
    }
    const std::vector<std::wstring> paths =
        (attributes & FILE_ATTRIBUTE_DIRECTORY) ? FilesOfFolder(source) : FilesOfList(source);

    std::vector<unsigned char> buffer(1);  // never empty: an empty file's digest reads from it
    std::vector<char> digests(paths.size() * 33);
    std::vector<bool> read(paths.size());
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < paths.size(); i++)
        read[i] = DigestFile(paths[i], buffer, &digests[i * 33]);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    bool all = true;
    for (std::size_t i = 0; i < paths.size(); i++) {
        std::printf("%s\t%s\n", read[i] ? &digests[i * 33] : "unreadable", Utf8(paths[i]).c_str());
        all = all && read[i];
    }
    std::printf("digest_files: %zu files in %.3f s\n", paths.size(), seconds);
    return all ? 0 : 1;
}
