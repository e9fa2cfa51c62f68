#include "platform/os/windows/api.h"

#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

namespace platform::os::windows {
namespace {

HANDLE ToHandle(Handle h) { return reinterpret_cast<HANDLE>(h); }

bool Failed(ErrorCode* error) {
    if (error) *error = GetLastError();
    return false;
}

}  // namespace

FileError ClassifyFileError(ErrorCode code) {
    switch (code) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_NO_MORE_FILES:
            return FileError::notFound;
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
        case ERROR_FILENAME_EXCED_RANGE:
        case ERROR_DIRECTORY:
        case ERROR_NO_UNICODE_TRANSLATION:
            return FileError::badPath;
        case ERROR_TOO_MANY_OPEN_FILES:
        case ERROR_SHARING_BUFFER_EXCEEDED:
            return FileError::tooManyOpen;
        case ERROR_ACCESS_DENIED:
        case ERROR_INVALID_ACCESS:
        case ERROR_WRITE_PROTECT:
        case ERROR_NETWORK_ACCESS_DENIED:
            return FileError::accessDenied;
        case ERROR_INVALID_HANDLE:
        case ERROR_BAD_FORMAT:
            return FileError::invalidFile;
        case ERROR_CURRENT_DIRECTORY:
        case ERROR_DIR_NOT_EMPTY:
            return FileError::removeCurrentDir;
        case ERROR_SEEK:
        case ERROR_NEGATIVE_SEEK:
        case ERROR_SEEK_ON_DEVICE:
        case ERROR_SECTOR_NOT_FOUND:
        case ERROR_ARITHMETIC_OVERFLOW:
            return FileError::badSeek;
        case ERROR_CRC:
        case ERROR_READ_FAULT:
        case ERROR_NOT_READY:
        case ERROR_IO_DEVICE:
            return FileError::hardIO;
        case ERROR_SHARING_VIOLATION:
            return FileError::sharingViolation;
        case ERROR_LOCK_VIOLATION:
        case ERROR_LOCK_FAILED:
        case ERROR_DRIVE_LOCKED:
            return FileError::lockViolation;
        case ERROR_HANDLE_DISK_FULL:
        case ERROR_DISK_FULL:
            return FileError::diskFull;
        case ERROR_HANDLE_EOF:
            return FileError::endOfFile;
        default:
            return FileError::other;
    }
}

namespace {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// "C:\..." or "C:/...".
bool IsDriveAbsolute(const std::wstring& path) {
    return path.size() >= 3 && ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z')) &&
           path[1] == L':' && IsSeparator(path[2]);
}

// "\\server\share\...", separators either way; not the \\?\ and \\.\ namespaces.
bool IsUnc(const std::wstring& path) {
    return path.size() > 2 && IsSeparator(path[0]) && IsSeparator(path[1]) && !IsSeparator(path[2]) &&
           !(path.size() >= 4 && (path[2] == L'?' || path[2] == L'.') && IsSeparator(path[3]));
}

// root + the path's parts from `from` on, joined with \ : empty and "."
// parts dropped, ".." taking the previous part away but never the root.
// Nothing else is touched, so a name keeps its trailing dots and spaces and
// a name such as CON stays a file of its folder.
std::wstring Resolved(std::wstring root, const std::wstring& path, std::size_t from) {
    std::vector<std::size_t> partStarts;
    std::size_t i = from;
    while (i < path.size()) {
        std::size_t end = i;
        while (end < path.size() && !IsSeparator(path[end])) ++end;
        const std::wstring_view part(path.data() + i, end - i);
        if (part == L"..") {
            if (!partStarts.empty()) {
                root.resize(partStarts.back());
                partStarts.pop_back();
            }
        } else if (!part.empty() && part != L".") {
            partStarts.push_back(root.size());
            if (root.back() != L'\\') root += L'\\';
            root += part;
        }
        i = end + 1;
    }
    // A trailing separator still names a folder.
    if (!path.empty() && IsSeparator(path.back()) && root.back() != L'\\') root += L'\\';
    return root;
}

}  // namespace

std::wstring LongPath(const std::wstring& path) {
    if (path.empty() || path.rfind(L"\\\\?\\", 0) == 0 || path.rfind(L"\\\\.\\", 0) == 0) return path;
    if (IsDriveAbsolute(path)) return Resolved(L"\\\\?\\" + path.substr(0, 2) + L"\\", path, 3);
    if (IsUnc(path)) {
        // \\server\share stays the root that ".." cannot leave.
        std::size_t end = 2;
        for (int part = 0; part < 2 && end < path.size(); ++part) {
            while (end < path.size() && IsSeparator(path[end])) ++end;
            while (end < path.size() && !IsSeparator(path[end])) ++end;
        }
        std::wstring root = L"\\\\?\\UNC";
        root = Resolved(root, path.substr(0, end), 2);
        return Resolved(root, path, end);
    }
    // Relative and drive-relative paths, which no drop or Open dialog
    // delivers, are made whole by the system first.
    const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0) return path;
    std::wstring full(size, L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size) return path;
    full.resize(length);
    return IsDriveAbsolute(full) || IsUnc(full) ? LongPath(full) : full;
}

namespace {

#if defined(_WIN64)
// A 64-bit process sees the file system as it is.
class NativeFileSystemView {
public:
    explicit NativeFileSystemView(const std::wstring&) {}
};
#else
// "\\?\<Windows folder>\Sysnative": the alias by which WOW64 shows a 32-bit
// process the real System32 while redirection is on.
std::wstring SysnativeAlias() {
    wchar_t windows[MAX_PATH];
    const UINT length = GetSystemWindowsDirectoryW(windows, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return {};
    std::wstring alias = L"\\\\?\\" + std::wstring(windows, length);
    if (alias.back() != L'\\') alias += L'\\';
    return alias + L"Sysnative";
}

// Whether a \\?\ path lies under that alias (the system compares names without case).
bool UnderSysnative(const std::wstring& path) {
    static const std::wstring alias = SysnativeAlias();
    const int n = static_cast<int>(alias.size());
    return n > 0 && path.size() >= alias.size() &&
           CompareStringOrdinal(path.c_str(), n, alias.c_str(), n, TRUE) == CSTR_EQUAL &&
           (path.size() == alias.size() || path[alias.size()] == L'\\');
}

// WOW64's two calls, looked up in kernel32 (loaded in every process) once,
// so that no Windows without them could refuse to start the program.
struct RedirectionCalls {
    using Call = BOOL(WINAPI*)(void**);
    using RevertCall = BOOL(WINAPI*)(void*);
    Call disable = nullptr;
    RevertCall revert = nullptr;
};
const RedirectionCalls& Redirection() {
    static const RedirectionCalls calls = [] {
        RedirectionCalls found;
        if (const HMODULE kernel32 = GetModuleHandleW(L"kernel32.dll")) {
            found.disable = reinterpret_cast<RedirectionCalls::Call>(
                reinterpret_cast<void*>(GetProcAddress(kernel32, "Wow64DisableWow64FsRedirection")));
            found.revert = reinterpret_cast<RedirectionCalls::RevertCall>(
                reinterpret_cast<void*>(GetProcAddress(kernel32, "Wow64RevertWow64FsRedirection")));
        }
        if (!found.disable || !found.revert) found = {};
        return found;
    }();
    return calls;
}

// On 64-bit Windows a 32-bit process has System32 redirected to SysWOW64:
// a row would name a system file beside the digest of its 32-bit twin. So
// this thread opens the very file the path names, as a 64-bit process does,
// with redirection off for the one CreateFileW and on again before anything
// else runs (no DLL the system loads for us may be looked for in the wrong
// folder). A Sysnative path is left to the alias, which only redirection
// knows. On 32-bit Windows there is nothing to turn off and the call fails.
class NativeFileSystemView {
public:
    explicit NativeFileSystemView(const std::wstring& path) {
        if (Redirection().disable && !UnderSysnative(path))
            m_turnedOff = Redirection().disable(&m_previous) != FALSE;
    }
    ~NativeFileSystemView() {
        if (m_turnedOff) Redirection().revert(m_previous);
    }
    NativeFileSystemView(const NativeFileSystemView&) = delete;
    NativeFileSystemView& operator=(const NativeFileSystemView&) = delete;

private:
    void* m_previous = nullptr;
    bool m_turnedOff = false;
};
#endif

}  // namespace

Handle OpenForReading(const std::wstring& path, ErrorCode* error) {
    HANDLE file;
    {
        const NativeFileSystemView view(path);
        file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
        if (file == INVALID_HANDLE_VALUE) *error = GetLastError();  // before the view's call can change it
    }
    return file == INVALID_HANDLE_VALUE ? kNoHandle : reinterpret_cast<Handle>(file);
}

bool IsDiskFile(Handle file) { return GetFileType(ToHandle(file)) == FILE_TYPE_DISK; }

bool FileSize(Handle file, std::uint64_t* size, ErrorCode* error) {
    LARGE_INTEGER value;
    if (!GetFileSizeEx(ToHandle(file), &value)) return Failed(error);
    *size = static_cast<std::uint64_t>(value.QuadPart);
    return true;
}

bool ReadFileSome(Handle file, void* buffer, std::uint32_t n, std::uint32_t* done, ErrorCode* error) {
    DWORD got = 0;
    const BOOL ok = ReadFile(ToHandle(file), buffer, n, &got, nullptr);
    *done = got;
    if (ok) return true;
    if (GetLastError() == ERROR_HANDLE_EOF) {
        *done = 0;
        return true;
    }
    return Failed(error);
}

bool CloseFile(Handle file, ErrorCode* error) { return CloseHandle(ToHandle(file)) ? true : Failed(error); }

ErrorCode ErrorArithmeticOverflow() { return ERROR_ARITHMETIC_OVERFLOW; }
ErrorCode ErrorNoUnicodeTranslation() { return ERROR_NO_UNICODE_TRANSLATION; }

void* AllocatePages(std::size_t bytes) { return VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE); }

void FreePages(void* pages) { VirtualFree(pages, 0, MEM_RELEASE); }

std::optional<std::wstring> ModuleString(unsigned id) {
    // With no buffer the system hands out the resource's own text and length.
    const wchar_t* text = nullptr;
    const int length = LoadStringW(GetModuleHandleW(nullptr), id, reinterpret_cast<LPWSTR>(&text), 0);
    if (length <= 0 || text == nullptr) return std::nullopt;
    return std::wstring(text, static_cast<std::size_t>(length));
}

std::wstring ModulePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return {};
        if (n < path.size()) {
            path.resize(n);
            return path;
        }
        path.resize(path.size() * 2);  // cut short: ask again with more room
    }
}

std::wstring ComputerName() {
    wchar_t name[256];
    DWORD size = 256;
    if (!GetComputerNameExW(ComputerNameDnsHostname, name, &size)) return {};
    return std::wstring(name, size);
}

std::optional<std::wstring> FileIdentity(const std::wstring& path) {
    const HANDLE file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info;
    const BOOL ok = GetFileInformationByHandle(file, &info);
    CloseHandle(file);
    if (!ok) return std::nullopt;
    wchar_t text[40];
    std::swprintf(text, 40, L"%08lX-%08lX%08lX", info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow);
    return std::wstring(text);
}

namespace {

// Owners of what the system hands out: closed or freed however a call ends.
struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using OwnedHandle = std::unique_ptr<void, HandleCloser>;
struct LocalFreer {
    void operator()(void* memory) const { LocalFree(memory); }
};
template <class T>
using LocalMemory = std::unique_ptr<T, LocalFreer>;

std::wstring SidText(PSID sid) {
    wchar_t* text = nullptr;
    if (!ConvertSidToStringSidW(sid, &text)) return {};
    const LocalMemory<wchar_t> owned(text);
    return text;
}

std::wstring OwnerSid(HANDLE object) {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(object, SE_KERNEL_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr,
                        nullptr, nullptr, &descriptor) != ERROR_SUCCESS)
        return {};
    const LocalMemory<void> owned(descriptor);
    return SidText(owner);
}

}  // namespace

bool MapNamedOver(const std::wstring& name, const std::wstring& userSid, std::size_t bytes,
                  void* at) {
    // In the session's own namespace, made zeroed by the first process and
    // freed by the system with its last handle, however that process ended.
    // Owned by the user and open to nobody else; the name alone keeps no one
    // out, since a SID is no secret.
    const std::wstring sddl = L"O:" + userSid + L"D:P(A;;GA;;;" + userSid + L")";
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1,
                                                              &descriptor, nullptr))
        return false;
    const LocalMemory<void> ownedDescriptor(descriptor);
    SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
    // Fails for an object of another type, or a mapping this user may not open.
    OwnedHandle mapping(CreateFileMappingW(INVALID_HANDLE_VALUE, &attributes, PAGE_READWRITE, 0,
                                           static_cast<DWORD>(bytes), name.c_str()));
    const bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
    if (!mapping) return false;
    // One that was there already keeps its own descriptor: unless the user
    // owns it, another account made it and may write the count.
    if (existed && OwnerSid(mapping.get()) != userSid) return false;
    // The region is given up and the view put in its place; nothing else of
    // this process runs meanwhile (start-up is single-threaded).
    VirtualFree(at, 0, MEM_RELEASE);
    if (MapViewOfFileEx(mapping.get(), FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, bytes, at) == at) {
        mapping.release();  // held for life
        return true;
    }
    mapping.reset();
    if (VirtualAlloc(at, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE) != at) {
        std::fputs("the instance counter's memory could not be restored\n", stderr);
        std::abort();  // a reference to it is already bound
    }
    return false;
}

std::wstring UserSid() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
    const OwnedHandle ownedToken(token);
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<unsigned char> user(size);  // new's alignment suits TOKEN_USER
    if (size == 0 || !GetTokenInformation(token, TokenUser, user.data(), size, &size)) return {};
    return SidText(reinterpret_cast<const TOKEN_USER*>(user.data())->User.Sid);
}

}  // namespace platform::os::windows
