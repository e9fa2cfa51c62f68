#include "tests/windows/win_support.h"

#include <windows.h>
#include <winioctl.h>

#include "platform/windows/api.h"

namespace winsupport {

using platform::windows::Utf8ToWide;
using platform::windows::WideToUtf8;

namespace {

HANDLE Open(const std::string& utf8Path, DWORD access, DWORD share, DWORD disposition) {
    return CreateFileW(platform::windows::LongPath(Utf8ToWide(utf8Path)).c_str(), access, share, nullptr, disposition,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

std::string ProgramFolder() {
    const std::wstring path = platform::windows::ModulePath();
    return WideToUtf8(path.substr(0, path.find_last_of(L"\\/")));
}

ExclusiveHold::ExclusiveHold(const std::string& utf8Path)
    : m_handle(reinterpret_cast<std::intptr_t>(Open(utf8Path, GENERIC_READ | GENERIC_WRITE, 0, OPEN_EXISTING))) {}

ExclusiveHold::~ExclusiveHold() {
    if (Held()) CloseHandle(reinterpret_cast<HANDLE>(m_handle));
}

RangeLock::RangeLock(const std::string& utf8Path, std::uint64_t offset, std::uint64_t length)
    : m_handle(reinterpret_cast<std::intptr_t>(
          Open(utf8Path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING))) {
    if (m_handle == -1) return;
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    m_locked = LockFileEx(reinterpret_cast<HANDLE>(m_handle), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0,
                          static_cast<DWORD>(length), static_cast<DWORD>(length >> 32), &at) != 0;
}

RangeLock::~RangeLock() {
    if (m_handle != -1) CloseHandle(reinterpret_cast<HANDLE>(m_handle));  // releases the lock
}

bool MakeSparseFile(const std::string& utf8Path, std::uint64_t size) {
    const HANDLE file = Open(utf8Path, GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD returned = 0;
    DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr);  // where supported
    LARGE_INTEGER end;
    end.QuadPart = static_cast<LONGLONG>(size);
    const bool ok = SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
    CloseHandle(file);
    return ok;
}

struct Process::State {
    PROCESS_INFORMATION process{};
    HANDLE input = nullptr;   // our end of its standard input
    HANDLE output = nullptr;  // our end of its standard output
};

Process::Process(const std::string& utf8Exe, const std::vector<std::string>& environment)
    : m_state(std::make_unique<State>()) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE childIn = nullptr, childOut = nullptr;
    CreatePipe(&childIn, &m_state->input, &inherit, 0);
    CreatePipe(&m_state->output, &childOut, &inherit, 0);
    SetHandleInformation(m_state->input, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(m_state->output, HANDLE_FLAG_INHERIT, 0);

    // This process's environment with the given variables added.
    std::wstring block;
    if (wchar_t* own = GetEnvironmentStringsW()) {
        for (const wchar_t* p = own; *p; p += wcslen(p) + 1) block += std::wstring(p) + L'\0';
        FreeEnvironmentStringsW(own);
    }
    for (const std::string& variable : environment) block += Utf8ToWide(variable) + L'\0';
    block += L'\0';

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = childIn;
    startup.hStdOutput = childOut;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    std::wstring commandLine = L"\"" + Utf8ToWide(utf8Exe) + L"\"";
    CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT, block.data(),
                   nullptr, &startup, &m_state->process);
    CloseHandle(childIn);
    CloseHandle(childOut);
}

Process::~Process() {
    CloseInput();
    if (m_state->process.hProcess) {
        Wait();
        CloseHandle(m_state->process.hProcess);
        CloseHandle(m_state->process.hThread);
    }
    CloseHandle(m_state->output);
}

std::string Process::ReadLine() {
    std::string line;
    char c;
    DWORD n = 0;
    while (ReadFile(m_state->output, &c, 1, &n, nullptr) && n == 1 && c != '\n')
        if (c != '\r') line += c;
    return line;
}

void Process::CloseInput() {
    if (m_state->input) CloseHandle(m_state->input);
    m_state->input = nullptr;
}

void Process::Kill() {
    TerminateProcess(m_state->process.hProcess, 137);
    Wait();
}

int Process::Wait() {
    if (!m_state->process.hProcess) return -1;
    WaitForSingleObject(m_state->process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(m_state->process.hProcess, &code);
    return static_cast<int>(code);
}

}  // namespace winsupport
