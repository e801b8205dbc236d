#include <gtest/gtest.h>

#include <thread>

#include "platform/NotificationCenter.h"

using kq::Notification;
using kq::NotificationCenter;
using kq::ObserverToken;

TEST(NotificationCenter, DeliversByNameAndSenderWithUserInfo) {
    auto center = NotificationCenter::create();
    int sender = 0;
    int other = 0;
    std::vector<std::string> seen;
    auto any = center->addObserver("kNotificationFileHasChanged", [&](const Notification& n) {
        seen.push_back("any:" + n.userInfo.value("file", std::string()));
    });
    auto onlySender = center->addObserver("kNotificationFileHasChanged",
                                          [&](const Notification&) { seen.push_back("sender"); }, &sender);
    auto everything = center->addObserver("", [&](const Notification& n) { seen.push_back("all:" + n.name); });

    center->post("kNotificationFileHasChanged", &other, {{"file", "power.dat"}});
    center->post("kNotificationFileHasChanged", &sender);
    center->post("tradeClean");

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
    ObserverToken moved = std::move(token);
    EXPECT_FALSE(token.isActive());
    center->post("n");
    center->removeObserver(moved);
    center->post("n");
    EXPECT_EQ(calls, 2);
}

TEST(NotificationCenter, ObserverRemovedDuringDeliveryIsNotCalledAgain) {
    auto center = NotificationCenter::create();
    int firstCalls = 0;
    int secondCalls = 0;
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
    poster.join();
    EXPECT_EQ(deliveredOn, posterId);
}

TEST(NotificationCenter, TokenOutlivingItsCenterIsHarmless) {
    ObserverToken token;
    {
        auto center = NotificationCenter::create();
        token = center->addObserver("n", [](const Notification&) {});
    }
    token.reset();
    EXPECT_FALSE(token.isActive());
}
