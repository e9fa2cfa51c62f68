// GoogleTest's main for the Windows test programs that have none of their
// own (it takes the place of gtest_main's there: cmake/GoogleTestSetup.cmake).
// googletest watches each thread that asserts with a thread of its own, which
// waits on that thread's handle and forgets its values once it ends. Run on
// the main thread, the tests would leave that watcher blocked until
// ExitProcess tears it down with the process. So the tests run on a thread of
// their own; once it has ended its watcher wakes and ends too, and the main
// thread waits for every thread the tests left, so that the process ends
// with its main thread alone, the same way every time.
#include <gtest/gtest.h>
#include <windows.h>
#include <tlhelp32.h>

#include <cstdio>
#include <vector>

namespace {

struct Arguments {
    int argc;
    char** argv;
    int code;
};

DWORD WINAPI RunTests(void* parameter) {
    auto& arguments = *static_cast<Arguments*>(parameter);
    ::testing::InitGoogleTest(&arguments.argc, arguments.argv);
    arguments.code = RUN_ALL_TESTS();
    return 0;
}

// The other threads of this process, by id.
std::vector<DWORD> OtherThreads() {
    std::vector<DWORD> ids;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return ids;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID == GetCurrentProcessId() && entry.th32ThreadID != GetCurrentThreadId())
            ids.push_back(entry.th32ThreadID);
    }
    CloseHandle(snapshot);
    return ids;
}

void WaitForThread(DWORD id) {
    const HANDLE thread = OpenThread(SYNCHRONIZE, FALSE, id);
    if (thread == nullptr) return;  // ended meanwhile
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
}

}  // namespace

int main(int argc, char** argv) {
    Arguments arguments{argc, argv, 1};
    const HANDLE tests = CreateThread(nullptr, 0, RunTests, &arguments, 0, nullptr);
    if (tests == nullptr) {
        std::fprintf(stderr, "could not start the tests' thread: error %lu\n", GetLastError());
        return 1;
    }
    WaitForSingleObject(tests, INFINITE);
    CloseHandle(tests);
    for (const DWORD id : OtherThreads()) WaitForThread(id);
    return arguments.code;
}
