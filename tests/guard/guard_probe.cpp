// The program's real start-up path (the layer's start, the application's
// InitInstance with its guard) on a port without a desktop: it prints "pass"
// when the main window would show, or "refused" when the refusal box would,
// and the shared count as it then stands.
//   GUARD_PROBE_GATE_FD=n  wait for end of file on descriptor n before starting,
//                          so that many probes start at the same moment
//   GUARD_PROBE_HOLD=1     keep the main window (or the refusal box) up until stdin ends
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/core/app.h"
#include "platform/core/instance_counter.h"
#include "shell/Md5App.h"
#include "tests/support/recording_port.h"

namespace {

CMd5App theApp;

void DrainUntilEnd(int fd) {
    char buffer[64];
    while (read(fd, buffer, sizeof buffer) > 0) {
    }
}

// Tells the decision, then stays as a person would leave the window or box open.
void Say(const char* decision) {
    std::printf("%s %ld\n", decision, static_cast<long>(g_nInstanceCount));
    std::fflush(stdout);
    if (const char* hold = std::getenv("GUARD_PROBE_HOLD"); hold && hold[0] == '1') DrainUntilEnd(0);
}

class ProbePort final : public platform::testing::RecordingPort {
public:
    void RunModalLoop(HWND) override { Say("pass"); }  // the main window is up
    platform::BoxAnswer DoMessageBox(const platform::BoxRequest&) override {
        Say("refused");
        return platform::BoxAnswer::Ok;
    }
};

}  // namespace

int main() {
    if (const char* gate = std::getenv("GUARD_PROBE_GATE_FD")) DrainUntilEnd(std::atoi(gate));
    ProbePort port;
    return platform::RunApplication(port);
}
