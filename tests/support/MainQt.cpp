#include <QApplication>
#include <QThreadPool>
#include <gtest/gtest.h>

#include "support/PoolsAtExit.h"
#include "ui/MainQueuePump.h"
#include "ui/ScreenGuards.h"
#include "ui/controls/XQPromptView.h"

// Screen tests run inside one QApplication on the offscreen platform.
int main(int argc, char** argv) {
    // The offscreen platform's own screen is 800 by 600, smaller than any desktop the terminal runs on, and
    // the windows are placed inside their screen as the terminal places them: a common desktop's size.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    qputenv("QT_QPA_PLATFORM", platform.isEmpty() || platform == "offscreen"
                                   ? QByteArray("offscreen:configfile=" KQ_OFFSCREEN_SCREEN)
                                   : platform);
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
