// GoogleTest main for widget tests: a QApplication and the Qt port under the
// test seams for the whole run, made only when tests run (listing them needs
// no display).
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "platform/qt/qt_port.h"
#include "tests/support/seams.h"

namespace {

class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        m_app = std::make_unique<QApplication>(m_argc, m_argv);
        m_port = platform::qt::NewPort();
        platform::testing::InstallSeams(*m_port);
    }
    void TearDown() override {
        platform::InstallPort(nullptr);
        m_port.reset();
        m_app.reset();
    }

private:
    int m_argc = 1;
    char m_name[16] = "ZembrikTests";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QApplication> m_app;
    std::unique_ptr<platform::Port> m_port;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);
    return RUN_ALL_TESTS();
}
