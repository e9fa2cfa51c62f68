// Measures start-up as a person sees it: from exec to the program's first
// top-level window being mapped on the X display, for one or more reference
// programs and a program under test, started in turn (each round begins with
// the next one) so that all meet the same machine state. Prints the medians
// and the program's ratio to each reference.
//   startup_timer [--runs N] [--bar R] [--patience S] <reference>... <program>
// With a bar, says whether the ratio to the first reference is within R: a
// report, not a verdict, since a moment of load from elsewhere on the machine
// moves it. A start with no window within S seconds (30 by default) is a
// failure (exit 2). Each start is ended
// with SIGTERM once its window is up, and reaped before the next start.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

long WindowPid(Display* display, Window window) {
    static const Atom netWmPid = XInternAtom(display, "_NET_WM_PID", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, netWmPid, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr && count == 1 && format == 32)
        pid = *reinterpret_cast<long*>(data);
    if (data) XFree(data);
    return pid;
}

// Starts program and returns the seconds until a window of its process is
// mapped, or a negative value if it ended or took longer than patience.
double TimeToWindow(Display* display, const char* program, std::chrono::duration<double> patience) {
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    double seconds = -1;
    const int fd = ConnectionNumber(display);
    while (seconds < 0 && Clock::now() - start < patience) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && WindowPid(display, event.xmap.window) == pid) {
                seconds = std::chrono::duration<double>(Clock::now() - start).count();
                break;
            }
        }
        if (seconds >= 0 || waitpid(pid, nullptr, WNOHANG) == pid) break;
        pollfd waitForX{fd, POLLIN, 0};
        poll(&waitForX, 1, 50);
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return seconds;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 11;
    double bar = 0;
    std::chrono::duration<double> patience(30);
    int arg = 1;
    for (; arg + 1 < argc && argv[arg][0] == '-'; arg += 2) {
        if (std::strcmp(argv[arg], "--runs") == 0) runs = std::atoi(argv[arg + 1]);
        else if (std::strcmp(argv[arg], "--bar") == 0) bar = std::atof(argv[arg + 1]);
        else if (std::strcmp(argv[arg], "--patience") == 0) patience = decltype(patience)(std::atof(argv[arg + 1]));
    }
    if (argc - arg < 2 || runs < 1) {
        std::fprintf(stderr, "usage: %s [--runs N] [--bar R] [--patience S] <reference>... <program>\n",
                     argv[0]);
        return 2;
    }
    const std::vector<const char*> programs(argv + arg, argv + argc);  // the references, then the program
    const size_t count = programs.size();
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 2;
    }
    // Without a window manager a top-level map shows up on the root window.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    std::vector<std::vector<double>> times(count);
    for (int round = -1; round < runs; ++round) {  // round -1 warms the caches
        for (size_t k = 0; k < count; ++k) {
            const size_t which = (static_cast<size_t>(round + 1) + k) % count;  // who goes first turns
            const double seconds = TimeToWindow(display, programs[which], patience);
            if (seconds < 0) {
                std::fprintf(stderr, "%s: no window from %s\n", argv[0], programs[which]);
                return 2;
            }
            if (round >= 0) times[which].push_back(seconds);
        }
    }
    XCloseDisplay(display);
    const double program = Median(times[count - 1]);
    std::printf("runs %d, exec to window mapped, median: program %.1f ms\n", runs, program * 1e3);
    double barRatio = 0;
    for (size_t k = 0; k + 1 < count; ++k) {
        const double reference = Median(times[k]);
        const double ratio = program / reference;
        if (k == 0) barRatio = ratio;
        const char* name = std::strrchr(programs[k], '/');
        std::printf("  %s %.1f ms, ratio %.2f%s\n", name ? name + 1 : programs[k], reference * 1e3, ratio,
                    k == 0 && bar > 0 ? " (the bar's)" : "");
    }
    if (bar > 0) std::printf("  bar: time <= %.2f x: %s\n", bar, barRatio <= bar ? "met" : "NOT met");
    return 0;
}
