#pragma once

#include "platform/KeyedCoding.h"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace kq {

// The brokers the user traded with, most recently used first. Kept in the per-user preferences; every
// change saves them at once.
class TradeSetting : public KeyedCoding {
public:
    TradeSetting() = default;
    TradeSetting(const TradeSetting&) = delete;
    TradeSetting& operator=(const TradeSetting&) = delete;

    // Without a stored list, one holding the current trade organisation (when there is one).
    std::vector<std::string> brokersArray() const;
    void setBrokersArray(std::optional<std::vector<std::string>> value);
    std::vector<std::string> allBrokers() const;
    // A known code moves to the front, a new one goes to the end; then the shared preferences are saved.
    // An absent or empty code does nothing.
    void addBrokerWithOrg(const std::optional<std::string>& org);
    // Empties the list, then saves the shared preferences.
    void removeAllBrokers();

    std::string classNameForCoder() const override { return "TradeSetting"; }
    void encodeWithCoder(KeyedArchiver& coder) const override;
    // The current trade organisation comes first after a load: moved to the front, or added at the end.
    bool initWithCoder(const KeyedUnarchiver& coder) override;

private:
    // Creates the list when it is absent; m_mutex held.
    std::vector<std::string>& brokersLocked() const;
    static void saveSharedPreferences();

    mutable std::mutex m_mutex;
    mutable std::optional<std::vector<std::string>> m_brokersArray;  // guarded by m_mutex
};

}  // namespace kq
