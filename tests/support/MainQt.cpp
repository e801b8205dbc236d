#include <QApplication>
#include <gtest/gtest.h>

#include "platform/ThreadPool.h"
#include "ui/MainQueuePump.h"
#include "ui/controls/XQPromptView.h"

#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace {

// Work a test left on the pools (a fetch whose answer nobody waits for any more) ends before the process
// does, as the terminal's own exit lets it: at exit it would find its libraries torn down under it. A task
// that does not end within the bound (one waiting on a clock nobody moves) is left as it was.
void letThePoolsFinish() {
    auto drained = std::make_shared<std::promise<void>>();
    auto done = drained->get_future();
    std::thread([drained] {
        kq::ThreadPool::blocking().drainAndJoin();
        kq::ThreadPool::shared().drainAndJoin();
        drained->set_value();
    }).detach();
    done.wait_for(std::chrono::seconds(5));
}

}  // namespace

// Screen tests run inside one QApplication on the offscreen platform.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    kq::MainQueuePump::install();
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // A prompt shown by the last tests is still waiting out its second on screen.
    kq::XQPromptView::dismissAll();
    letThePoolsFinish();
    return result;
}
