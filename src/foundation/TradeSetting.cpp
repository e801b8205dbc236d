/*
 * Keeps the list of broker codes behind one mutex and creates it on first use from the current
 * trade organisation. The adding and clearing calls change the list under the lock and save the
 * shared preferences after releasing it. That order matters because encodeWithCoder() takes the
 * same non-recursive mutex.
 */
#include "foundation/TradeSetting.h"

#include "foundation/AppUser.h"
#include "foundation/AppUserPreference.h"
#include "platform/KeyedArchiver.h"
#include "platform/KeyedUnarchiver.h"

#include <algorithm>
#include <utility>

namespace kq {

namespace {

std::optional<std::string> currentTradeOrg() {
    // An empty code counts as no organisation, so it never enters the list.
    auto org = AppUser::defaultUser().currTradeOrg();
    return org && !org->empty() ? org : std::nullopt;
}

}  // namespace

std::vector<std::string>& TradeSetting::brokersLocked() const {
    // Only an absent list is seeded. An empty one stays empty, which is why removeAllBrokers()
    // stores an empty list instead of resetting the optional.
    if (!m_brokersArray) {
        m_brokersArray.emplace();
        if (auto org = currentTradeOrg()) {
            m_brokersArray->push_back(std::move(*org));
        }
    }
    return *m_brokersArray;
}

std::vector<std::string> TradeSetting::brokersArray() const {
    std::lock_guard lock(m_mutex);
    return brokersLocked();
}

void TradeSetting::setBrokersArray(std::optional<std::vector<std::string>> value) {
    std::lock_guard lock(m_mutex);
    m_brokersArray = std::move(value);
}

std::vector<std::string> TradeSetting::allBrokers() const {
    return brokersArray();
}

void TradeSetting::addBrokerWithOrg(const std::optional<std::string>& org) {
    if (!org || org->empty()) {
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        auto& brokers = brokersLocked();
        const auto found = std::find(brokers.begin(), brokers.end(), *org);
        if (found != brokers.end()) {
            // Moves the found code to the front and keeps the order of the rest: {A, B, C} with C
            // becomes {C, A, B}.
            std::rotate(brokers.begin(), found, found + 1);
        } else {
            brokers.push_back(*org);
        }
    }
    saveSharedPreferences();
}

void TradeSetting::removeAllBrokers() {
    {
        std::lock_guard lock(m_mutex);
        m_brokersArray.emplace();
    }
    saveSharedPreferences();
}

void TradeSetting::saveSharedPreferences() {
    if (auto preferences = AppUserPreference::defaultPreference()) {
        preferences->save();
    }
}

void TradeSetting::encodeWithCoder(KeyedArchiver& coder) const {
    std::lock_guard lock(m_mutex);
    // An absent list writes no key and is not created here.
    if (m_brokersArray) {
        coder.encodeStringArray(*m_brokersArray, "brokersArray");
    }
}

bool TradeSetting::initWithCoder(const KeyedUnarchiver& coder) {
    auto brokers = coder.decodeStringArray("brokersArray");
    const auto org = currentTradeOrg();
    std::lock_guard lock(m_mutex);
    m_brokersArray = std::move(brokers);
    // With B current, a stored {A, B} becomes {B, A}; with C current it becomes {A, B, C}.
    if (org) {
        auto& list = brokersLocked();
        const auto found = std::find(list.begin(), list.end(), *org);
        if (found != list.end()) {
            std::rotate(list.begin(), found, found + 1);
        } else {
            list.push_back(*org);
        }
    }
    return true;
}

}  // namespace kq
