#include <QDialog>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "support/MainQueueHandOvers.h"
#include "ui/MotionBeat.h"
#include "ui/OwnerTimers.h"

#include <QCoreApplication>
#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using kq::MainQueue;

namespace {

// Runs the Qt event loop (and with it the pump) until `done` holds or the time is up.
bool runEventLoopUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 10s) {
    QEventLoop loop;
    QTimer check;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done() || std::chrono::steady_clock::now() >= deadline) {
            loop.quit();
        }
    });
    check.start(5ms);
    loop.exec();
    return done();
}

// Closes `dialog` with `code` should the test's own close never come.
void closeLater(QDialog& dialog, int code) {
    QTimer::singleShot(10s, &dialog, [&dialog, code] { dialog.done(code); });
}

}  // namespace

TEST(MainQueuePump, WorkFromAThreadRunsOnTheGuiThread) {
    bool ran = false;
    bool onMain = false;
    std::thread poster([&] {
        for (int i = 0; i < 100; ++i) {
            MainQueue::shared().async([] {});
        }
        MainQueue::shared().async([&] {
            onMain = MainQueue::isMainThread();
            ran = true;
        });
    });
    EXPECT_TRUE(runEventLoopUntil([&] { return ran; }));
    poster.join();
    EXPECT_TRUE(onMain);
}

TEST(MainQueuePump, KeepsDrainingInsideAModalDialog) {
    QDialog dialog;
    closeLater(dialog, -1);
    std::thread([&] { MainQueue::shared().async([&] { dialog.done(7); }); }).join();
    EXPECT_EQ(dialog.exec(), 7);
}

TEST(MainQueuePump, ModalLoopInsideATaskKeepsOrderAndRunsEachTaskOnce) {
    std::vector<std::string> order;
    QDialog dialog;
    closeLater(dialog, -1);
    int result = 0;
    auto& queue = MainQueue::shared();
    queue.async([&] {
        order.push_back("modal begins");
        result = dialog.exec();
        order.push_back("modal ends");
    });
    queue.async([&] { order.push_back("b"); });
    queue.async([&] {
        order.push_back("c");
        dialog.done(3);
    });
    EXPECT_TRUE(runEventLoopUntil([&] { return order.size() >= 4; }));
    EXPECT_EQ(order, (std::vector<std::string>{"modal begins", "b", "c", "modal ends"}));
    EXPECT_EQ(result, 3);
}

TEST(MainQueuePump, DelayedWorkRunsByDeadline) {
    std::vector<std::string> order;
    auto& queue = MainQueue::shared();
    // The deadlines on a clock the test moves: a stall between the posts (a thread started on a loaded
    // machine) cannot reorder them. The pump's timer waits as long as the clock's next deadline is away.
    const auto clock = std::make_shared<kq::ManualClock>();
    queue.setClock(clock);
    queue.asyncAfter(400ms, [&] { order.push_back("late"); });
    queue.asyncAfter(300ms, [&] { order.push_back("early"); });
    queue.async([&] { order.push_back("now"); });
    // Posted from a thread with the earliest deadline of all: the pump must re-arm its timer.
    std::thread([&] { queue.asyncAfter(1ms, [&] { order.push_back("soonest"); }); }).join();
    EXPECT_TRUE(runEventLoopUntil([&] { return !order.empty(); }));
    clock->advance(1ms);
    EXPECT_TRUE(runEventLoopUntil([&] { return order.size() == 2; }));
    clock->advance(299ms);
    EXPECT_TRUE(runEventLoopUntil([&] { return order.size() == 3; }));
    clock->advance(100ms);
    EXPECT_TRUE(runEventLoopUntil([&] { return order.size() == 4; }));
    queue.setClock(nullptr);
    EXPECT_EQ(order, (std::vector<std::string>{"now", "soonest", "early", "late"}));
}

// While the motion beat ticks on the main loop, work from other threads runs on its ticks: no hand-over of
// its own wakes the main thread. Work still waiting when the beat stops is handed over then.
TEST(MainQueuePump, WorkFromAThreadRunsOnTheRunningBeatsTicks) {
    kq::OwnerTimers::setClock(nullptr);
    QObject headlines;
    auto member = kq::MotionBeat::join(&headlines, 1, [] {});
    ASSERT_TRUE(kq::MotionBeat::beatsOnTheMainLoop());
    // The hand-over of whatever was posted before (the test's set-up) is not the threads'.
    QCoreApplication::processEvents();
    kq::test::PumpCalls pump;
    int ran = 0;
    std::thread poster([&] {
        for (int i = 0; i < 10; ++i) {
            MainQueue::shared().async([&] { ++ran; });
        }
    });
    poster.join();
    EXPECT_TRUE(runEventLoopUntil([&] { return ran == 10; }));
    EXPECT_EQ(pump.calls, 0);

    bool last = false;
    std::thread(([&] { MainQueue::shared().async([&] { last = true; }); })).join();
    kq::MotionBeat::leave(member);
    EXPECT_TRUE(runEventLoopUntil([&] { return last; }));
    EXPECT_FALSE(kq::MotionBeat::isRunning());
}

// A task run on a beat's tick may open a modal dialog: work other threads hand over while it is open (the
// dialog's own replies) and the beat's later ticks must still come.
TEST(MainQueuePump, ADialogOpenedOnABeatsTickStillGetsTicksAndWorkFromThreads) {
    kq::OwnerTimers::setClock(nullptr);
    QObject headlines;
    auto member = kq::MotionBeat::join(&headlines, 1, [] {});
    ASSERT_TRUE(kq::MotionBeat::beatsOnTheMainLoop());
    QCoreApplication::processEvents();
    QDialog dialog;
    closeLater(dialog, -1);
    int result = 0;
    uint64_t ticksAtOpen = 0;
    std::thread([&] {
        MainQueue::shared().async([&] {
            ticksAtOpen = kq::MotionBeat::ticks();
            // Once two more ticks have come with the dialog open, a thread hands over the dialog's answer.
            QTimer check;
            QObject::connect(&check, &QTimer::timeout, &dialog, [&] {
                if (kq::MotionBeat::ticks() < ticksAtOpen + 2) return;
                check.stop();
                std::thread([&dialog] { MainQueue::shared().async([&dialog] { dialog.done(5); }); }).join();
            });
            check.start(5ms);
            result = dialog.exec();
        });
    }).join();
    EXPECT_TRUE(runEventLoopUntil([&] { return result != 0; }, 20s));
    EXPECT_EQ(result, 5) << "the open dialog held back the beat's ticks or the thread's work";
    kq::MotionBeat::leave(member);
}
