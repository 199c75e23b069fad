#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // CTest's discovery runs the binary without the test environment, so default to offscreen here.
    // Offscreen, the screens are those of tests/data/screens.json: a large primary one (the platform makes
    // the last one listed primary) and the small ones a window must fit.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" PACEWELL_TEST_DATA "/screens.json");
    // Keep every test away from the user's real library and preferences.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
