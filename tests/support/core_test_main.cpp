// GoogleTest main for tests of the core without a desktop: the recording port
// under the test seams.
#include <gtest/gtest.h>

#include "tests/support/recording_port.h"
#include "tests/support/seams.h"

namespace platform::testing {

RecordingPort& Recorder() {
    static RecordingPort port;
    return port;
}

}  // namespace platform::testing

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    platform::testing::InstallSeams(platform::testing::Recorder());
    return RUN_ALL_TESTS();
}
