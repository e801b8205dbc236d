#include <QApplication>
#include <QThreadPool>
#include <gtest/gtest.h>

#include <unistd.h>

#include "support/PoolsAtExit.h"
#include "ui/MainQueuePump.h"
#include "ui/ScreenGuards.h"
#include "ui/WebEngineVariables.h"
#include "ui/controls/XQPromptView.h"

// Screen tests run inside one QApplication on the offscreen platform.
int main(int argc, char** argv) {
    // What the binary needs of its environment, set once before any thread: nothing writes it later.
    // The offscreen platform's own screen is 800 by 600, smaller than any desktop the terminal runs on, and
    // the windows are placed inside their screen as the terminal places them: a common desktop's size.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    qputenv("QT_QPA_PLATFORM", platform.isEmpty() || platform == "offscreen"
                                   ? QByteArray("offscreen:configfile=" KQ_OFFSCREEN_SCREEN)
                                   : platform);
    // Never the desktop's session bus: a notification shows inside the terminal, as where none runs.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    // As the terminal's main sets them for the web engine's start.
    for (const auto& [name, value] : kq::WebEngineVariables::atStart(
             qgetenv("QT_QPA_PLATFORM").split(':').constFirst().toStdString(), ::geteuid() == 0)) {
        if (!qEnvironmentVariableIsSet(name.c_str())) qputenv(name.c_str(), QByteArray::fromStdString(value));
    }
    QApplication app(argc, argv);
    kq::MainQueuePump::install();
    // The screens are tested under the guards the terminal shows them under.
    kq::ScreenGuards::install();
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // A prompt shown by the last tests is still waiting out its second on screen.
    kq::XQPromptView::dismissAll();
    kq::test::letThePoolsFinish();
    // As the terminal's own exit does: the screens' picture decoding ran on Qt's pool, whose idle threads
    // otherwise end on their own clock, one of them perhaps just as the leak checker stops the threads at
    // exit, which crashes the checker.
    QThreadPool::globalInstance()->waitForDone();
    return result;
}
