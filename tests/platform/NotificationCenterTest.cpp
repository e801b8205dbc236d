/*
 * These tests check which observers a post reaches, on which thread or queue their handlers run,
 * and how an ObserverToken ends a registration. Handlers write into locals captured by reference,
 * or into flags held by shared pointers, and the test compares those records after the posts. A
 * registration lasts only as long as its token, so each test keeps its tokens in named variables.
 * Where another thread or a queue takes part, the test joins, syncs or drains before it reads what
 * the handlers wrote.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/DispatchQueue.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"

using kq::Notification;
using kq::NotificationCenter;
using kq::ObserverToken;

TEST(NotificationCenter, DeliversByNameAndSenderWithUserInfo) {
    auto center = NotificationCenter::create();
    int sender = 0;
    int other = 0;
    std::vector<std::string> seen;
    // The token is kept although nothing reads it: letting it go would end the registration before
    // the first post.
    auto any = center->addObserver("kNotificationFileHasChanged", [&](const Notification& n) {
        seen.push_back("any:" + n.userInfo.value("file", std::string()));
    });
    auto onlySender = center->addObserver("kNotificationFileHasChanged",
                                          [&](const Notification&) { seen.push_back("sender"); }, &sender);
    auto everything = center->addObserver("", [&](const Notification& n) { seen.push_back("all:" + n.name); });

    center->post("kNotificationFileHasChanged", &other, {{"file", "power.dat"}});
    center->post("kNotificationFileHasChanged", &sender);
    center->post("tradeClean");

    // Within one post, handlers run in the order they were registered. The first post comes from
    // `other`, so the observer bound to `sender` stays silent. The second carries no user info, so
    // the default string adds nothing after "any:". The third has another name and reaches only
    // `everything`.
    const std::vector<std::string> expected{"any:power.dat", "all:kNotificationFileHasChanged", "any:", "sender",
                                            "all:kNotificationFileHasChanged", "all:tradeClean"};
    EXPECT_EQ(seen, expected);
}

TEST(NotificationCenter, TokenRemovesObserverWhenDestroyedOrReset) {
    auto center = NotificationCenter::create();
    int calls = 0;
    {
        auto token = center->addObserver("n", [&](const Notification&) { ++calls; });
        center->post("n");
    }
    center->post("n");
    auto token = center->addObserver("n", [&](const Notification&) { ++calls; });
    // Moving hands the registration over: the source turns inactive, while `moved` keeps the
    // observer registered for the next post.
    ObserverToken moved = std::move(token);
    EXPECT_FALSE(token.isActive());
    center->post("n");
    center->removeObserver(moved);
    center->post("n");
    // One call comes from the post inside the block and one from the post after the move. The
    // posts after the block and after removeObserver add none.
    EXPECT_EQ(calls, 2);
}

TEST(NotificationCenter, ObserverRemovedDuringDeliveryIsNotCalledAgain) {
    auto center = NotificationCenter::create();
    int firstCalls = 0;
    int secondCalls = 0;
    // Declared ahead of `first` because that handler captures it by reference. It is filled in
    // before the first post, so the handler finds a live token to reset.
    ObserverToken second;
    ObserverToken first = center->addObserver("n", [&](const Notification&) {
        ++firstCalls;
        second.reset();  // removes the next observer of this very delivery
        first.reset();   // and itself
    });
    second = center->addObserver("n", [&](const Notification&) { ++secondCalls; });
    center->post("n");
    center->post("n");
    EXPECT_EQ(firstCalls, 1);
    // `second` was still registered when the post began, so zero calls means that registration is
    // checked again before each handler runs, not just once at the start of a post.
    EXPECT_EQ(secondCalls, 0);
}

TEST(NotificationCenter, DeliversOnThePostersThread) {
    auto center = NotificationCenter::create();
    std::thread::id deliveredOn;
    auto token = center->addObserver("n", [&](const Notification&) { deliveredOn = std::this_thread::get_id(); });
    std::thread::id posterId;
    std::thread poster([&] {
        posterId = std::this_thread::get_id();
        center->post("n");
    });
    // The join orders both thread id writes before the comparison, so the plain variables need no
    // lock.
    poster.join();
    EXPECT_EQ(deliveredOn, posterId);
}

TEST(NotificationCenter, TokenOutlivingItsCenterIsHarmless) {
    ObserverToken token;
    {
        auto center = NotificationCenter::create();
        token = center->addObserver("n", [](const Notification&) {});
    }
    // The token is declared outside the block so that it outlives the center's local handle;
    // resetting it afterwards must still work and leave it inactive.
    token.reset();
    EXPECT_FALSE(token.isActive());
}

namespace {

// Flags set from one thread and waited for on another.
class Flag {
public:
    void set() {
        std::lock_guard lock(m_mutex);
        m_set = true;
        m_changed.notify_all();
    }
    // Returns the flag's state: true once it is set, false if the time-out passes first. The
    // predicate is checked under the lock before waiting, so a set() that came earlier is not
    // missed and a spurious wake-up does not count.
    bool waitFor(std::chrono::milliseconds timeout) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, timeout, [&] { return m_set; });
    }
    bool isSet() {
        std::lock_guard lock(m_mutex);
        return m_set;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_set = false;
};

}  // namespace

TEST(NotificationCenter, TokenRemovalWhileHandlerAwaitsMainThreadNoDeadlock) {
    // Were removal to wait for the running handler, the main thread would stop draining and the handler
    // would wait for it until its own time-out: the test then fails instead of hanging.
    constexpr auto kLimit = std::chrono::seconds(30);
    auto center = NotificationCenter::create();
    // The flags are shared because the handler and the block on the main queue hold copies of
    // their own, so neither depends on this function's locals staying alive.
    auto handlerStarted = std::make_shared<Flag>();
    auto mainAnswered = std::make_shared<Flag>();
    auto handlerEnded = std::make_shared<Flag>();
    ObserverToken token = center->addObserver("n", [=](const Notification&) {
        handlerStarted->set();
        // This block runs only when the main thread drains its queue, which happens in runUntil
        // below, after the token has been reset.
        kq::MainQueue::shared().async([mainAnswered] { mainAnswered->set(); });
        mainAnswered->waitFor(kLimit);
        handlerEnded->set();
    });
    std::thread poster([center] { center->post("n"); });

    ASSERT_TRUE(handlerStarted->waitFor(kLimit));
    const auto before = std::chrono::steady_clock::now();
    token.reset();  // while the handler waits for this thread
    // Half the limit is 15 seconds. A reset that waited for the handler would take about 30, as
    // the handler cannot get its answer while this thread is blocked.
    EXPECT_LT(std::chrono::steady_clock::now() - before, kLimit / 2);
    // The main thread answers, and the handler, which was waiting for that, ends.
    EXPECT_TRUE(kq::MainQueue::shared().runUntil([&] { return mainAnswered->isSet(); }, kLimit));
    EXPECT_TRUE(handlerEnded->waitFor(kLimit));
    poster.join();
}

TEST(NotificationCenter, ObserverChoosesItsQueue) {
    auto center = NotificationCenter::create();
    auto queue = kq::DispatchQueue::serial("test.observer");
    std::vector<std::string> onQueue;  // touched on `queue` only
    std::vector<std::string> onMain;   // touched on the main thread only
    auto queued = center->addObserver("n", queue, [&](const Notification& n) {
        // A handler run on the wrong queue records "elsewhere", so a wrong placement shows up as a
        // wrong value in the final comparison.
        onQueue.push_back(queue->isCurrent() ? n.userInfo.value("v", std::string()) : "elsewhere");
    });
    auto main = center->addObserver("n", kq::DispatchQueue::main(), [&](const Notification& n) {
        onMain.push_back(kq::MainQueue::isMainThread() ? n.userInfo.value("v", std::string()) : "elsewhere");
    });
    std::thread poster([&] {
        center->post("n", nullptr, {{"v", "1"}});
        center->post("n", nullptr, {{"v", "2"}});
    });
    poster.join();
    // On a serial queue the empty block runs after both deliveries queued ahead of it. Once sync
    // returns, `onQueue` is complete and can be read from this thread.
    queue->sync([] {});
    EXPECT_EQ(onQueue, (std::vector<std::string>{"1", "2"}));
    // Deliveries to the main queue wait until this thread runs them. The predicate reads `onMain`
    // on the same thread that fills it, so no lock is needed.
    EXPECT_TRUE(
        kq::MainQueue::shared().runUntil([&] { return onMain.size() == 2; }, std::chrono::seconds(30)));
    EXPECT_EQ(onMain, (std::vector<std::string>{"1", "2"}));
}

TEST(NotificationCenter, ObserverRemovedBeforeItsQueuedCallRunsIsNotCalled) {
    auto center = NotificationCenter::create();
    int calls = 0;
    auto token = center->addObserver("n", kq::DispatchQueue::main(), [&](const Notification&) { ++calls; });
    center->post("n");
    // The post has only queued the call. Resetting before the drain must cancel it, or the drain
    // would raise `calls` to 1.
    token.reset();
    kq::MainQueue::shared().drain();
    EXPECT_EQ(calls, 0);
}

TEST(NotificationCenter, DefaultCenterDeliversAndStaysReachable) {
    // The process-wide centre keeps its holder: LeakSanitizer must find nothing lost here at exit.
    int calls = 0;
    auto token = NotificationCenter::defaultCenter().addObserver("test.default", [&](const Notification&) {
        ++calls;
    });
    NotificationCenter::defaultCenter().post("test.default");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(&NotificationCenter::defaultCenter(), &NotificationCenter::defaultCenter());
}
