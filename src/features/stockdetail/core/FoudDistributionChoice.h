#pragma once

#include <string>
#include <string_view>

namespace kq {

class UserDefaults;

// What the user last chose in the fund-distribution card: the pie or the ring, and the period button. Kept
// per user in the user defaults, so that the card opens as it was left, also after a restart.
struct FoudDistributionChoice {
    static constexpr std::string_view kRingKey = "FoudDistributionShowsRing";
    static constexpr std::string_view kPeriodKey = "FoudDistributionPeriod";

    bool showsRing = false;
    int period = 0;  // a period button's tag; 0: none chosen yet

    // The choice of `user` (an empty user: the one of no user).
    static FoudDistributionChoice load(const UserDefaults& defaults, const std::string& user);
    // Written to the file at once.
    void save(UserDefaults& defaults, const std::string& user) const;
    static std::string keyFor(std::string_view key, const std::string& user);
};

}  // namespace kq
