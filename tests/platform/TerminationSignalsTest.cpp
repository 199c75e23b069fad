#include "platform/TerminationSignals.h"

#include <QSignalSpy>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>

// Each signal reaches the event loop as itself, however many come at once; once the object is gone the
// signals' default actions are back.
TEST(TerminationSignals, BringsTerminationAndHangUpToTheEventLoop) {
    {
        TerminationSignals termination;
        QSignalSpy received(&termination, &TerminationSignals::received);
        ASSERT_EQ(std::raise(SIGTERM), 0);
        ASSERT_EQ(std::raise(SIGHUP), 0);
        for (int i = 0; i < 100; ++i)
            std::raise(SIGTERM);
        ASSERT_TRUE(QTest::qWaitFor([&] { return received.size() == 102; }, 5000));
        EXPECT_EQ(received[0][0].toInt(), SIGTERM);
        EXPECT_EQ(received[1][0].toInt(), SIGHUP);
    }
    for (const int number : {SIGTERM, SIGHUP}) {
        struct sigaction action = {};
        ASSERT_EQ(::sigaction(number, nullptr, &action), 0);
        EXPECT_EQ(action.sa_handler, SIG_DFL) << number;
    }
}
