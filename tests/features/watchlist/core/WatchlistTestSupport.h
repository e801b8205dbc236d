#pragma once

#include "features/watchlist/core/JZVFavorContractService.h"
#include "foundation/AppUser.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "platform/PlistValue.h"
#include "platform/PropertyList.h"
#include "support/QueuedWork.h"
#include "support/QuietPort.h"
#include "support/TestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace kq::test::watchlist {

using Codes = std::vector<std::string>;

// A store over a temporary folder, its own user, notification centre and manual
// clock, and a port that sends nothing unless the test hands its own; main-thread
// work runs on the main queue, which the test drains.
struct StoreFixture {
    TempDir dir;
    AppUser user;
    std::shared_ptr<NotificationCenter> center = NotificationCenter::create();
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::vector<std::string> alerts;
    std::vector<Notification> notes;
    ObserverToken noteToken;

    StoreFixture() {
        MainQueue::shared().bindToCurrentThread();
        user.setUAPID(std::string("u100"));
        noteToken = center->addObserver("", [this](const Notification& note) { notes.push_back(note); });
    }

    JZVFavorContractService::Environment environment(std::shared_ptr<MarketDataPort> port = quietPort()) {
        JZVFavorContractService::Environment environment;
        environment.port = std::move(port);
        environment.user = &user;
        environment.center = center.get();
        environment.folder = dir.path();
        environment.clock = clock;
        environment.alert = [this](std::string_view message, std::string_view, std::string_view) {
            alerts.emplace_back(message);
        };
        environment.localized = [](std::string_view key) { return std::string(key); };
        return environment;
    }

    std::shared_ptr<JZVFavorContractService> make(std::shared_ptr<MarketDataPort> port = quietPort()) {
        return JZVFavorContractService::create(environment(std::move(port)));
    }

    // The user's file holding `codes`, for a store made afterwards to start from.
    void preload(const Codes& codes) {
        PlistValue::Array entries(codes.begin(), codes.end());
        PropertyList::writeFile(dir / "u100_PortfolioPath", PlistValue(std::move(entries)),
                                PropertyList::Format::Xml);
    }

    // Runs what the main queue holds now.
    static void drain() { drainMainQueue(); }
    size_t count(std::string_view name) const {
        size_t n = 0;
        for (const auto& note : notes) n += note.name == name ? 1 : 0;
        return n;
    }
};

inline Codes numbered(const std::string& prefix, size_t count) {
    Codes codes;
    for (size_t i = 0; i < count; ++i) codes.push_back(prefix + std::to_string(100000 + i));
    return codes;
}

}  // namespace kq::test::watchlist
