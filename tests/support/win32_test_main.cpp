// GoogleTest main for tests of the Win32 port: the port under the test seams.
#include <gtest/gtest.h>

#include <memory>

#include "platform/win32/win32_port.h"
#include "tests/support/seams.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const std::unique_ptr<platform::Port> port = platform::win32::NewPort();
    platform::testing::InstallSeams(*port);
    const int code = RUN_ALL_TESTS();
    platform::InstallPort(nullptr);
    return code;
}
