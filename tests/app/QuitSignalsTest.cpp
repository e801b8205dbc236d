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

}  // namespace
}  // namespace kq
