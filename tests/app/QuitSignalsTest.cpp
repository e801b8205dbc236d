// A quit signal reaches the terminal whatever loop runs: inside modal loops nested two deep, over dialogs
// that refuse to close until answered (as the US-quote agreement does), it ends both loops and the
// application's, and the code after each loop goes on in the loops' reverse order.
#include "app/AppQuitSignals.h"
#include "app/AppServices.h"
#include "ui/ModalLoop.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace kq {
namespace {

class UnansweredDialog : public QDialog {
protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

TEST(QuitSignalsTest, ATermSignalInNestedModalLoopsEndsThemAndTheApplication) {
    std::vector<std::string> order;
    const AppQuitSignals quitSignals([&] {
        order.emplace_back("signal");
        AppServices::endEventLoops();
    });
    ASSERT_TRUE(quitSignals.isInstalled());
    UnansweredDialog outer;
    UnansweredDialog inner;
    int outerCode = 0;
    int innerCode = 0;
    // A watchdog: a lost signal would leave the loops running.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        order.emplace_back("lost");
        while (ModalLoop::isRunning()) {
            ModalLoop::stopModal();
        }
        QCoreApplication::exit(1);
    });
    watchdog.start(10000);
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] {
            QTimer::singleShot(0, [&] { ::kill(::getpid(), SIGTERM); });
            innerCode = ModalLoop::run(&inner);
            order.emplace_back("inner");
        });
        outerCode = ModalLoop::run(&outer);
        order.emplace_back("outer");
    });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_EQ(order, (std::vector<std::string>{"signal", "inner", "outer"}));
    EXPECT_EQ(innerCode, ModalLoop::kResponseStop);
    EXPECT_EQ(outerCode, ModalLoop::kResponseStop);
    EXPECT_FALSE(ModalLoop::isRunning());
}

// The session's end (SIGHUP) quits as SIGTERM does, but a terminal started with it ignored (nohup) keeps it
// so.
TEST(QuitSignalsTest, AHangUpQuitsUnlessTheTerminalWasStartedWithItIgnored) {
    for (const bool ignoredAtStart : {false, true}) {
        struct sigaction start = {};
        start.sa_handler = ignoredAtStart ? SIG_IGN : SIG_DFL;
        sigemptyset(&start.sa_mask);
        ASSERT_EQ(::sigaction(SIGHUP, &start, nullptr), 0);
        int quits = 0;
        {
            const AppQuitSignals quitSignals([&] {
                ++quits;
                QCoreApplication::exit(0);
            });
            ASSERT_TRUE(quitSignals.isInstalled());
            struct sigaction taken = {};
            ASSERT_EQ(::sigaction(SIGHUP, nullptr, &taken), 0);
            EXPECT_EQ(taken.sa_handler == SIG_IGN, ignoredAtStart);
            if (!ignoredAtStart) {
                // A watchdog: a lost signal would leave the loop running.
                QTimer watchdog;
                watchdog.setSingleShot(true);
                QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
                watchdog.start(10000);
                QTimer::singleShot(0, [] { ::kill(::getpid(), SIGHUP); });
                EXPECT_EQ(QApplication::exec(), 0);
                EXPECT_EQ(quits, 1);
            }
        }
        struct sigaction after = {};
        ASSERT_EQ(::sigaction(SIGHUP, nullptr, &after), 0);
        EXPECT_EQ(after.sa_handler, start.sa_handler) << "the earlier handling is put back";
    }
}

}  // namespace
}  // namespace kq
