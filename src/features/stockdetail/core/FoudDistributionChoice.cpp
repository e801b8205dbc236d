/*
 * Stores the pie-or-ring flag and the period tag under one key per user, and reads them back
 * through the same keyFor, so both directions agree.
 */
#include "features/stockdetail/core/FoudDistributionChoice.h"

#include "platform/UserDefaults.h"

namespace kq {

// User "u1" gives "FoudDistributionPeriod.u1"; an empty user leaves the trailing dot, a key of its
// own. Changing this form would orphan choices already saved.
std::string FoudDistributionChoice::keyFor(std::string_view key, const std::string& user) {
    return std::string(key) + "." + user;
}

FoudDistributionChoice FoudDistributionChoice::load(const UserDefaults& defaults, const std::string& user) {
    FoudDistributionChoice choice;
    choice.showsRing = defaults.boolForKey(keyFor(kRingKey, user));
    choice.period = static_cast<int>(defaults.integerForKey(keyFor(kPeriodKey, user)));
    return choice;
}

void FoudDistributionChoice::save(UserDefaults& defaults, const std::string& user) const {
    defaults.setBool(showsRing, keyFor(kRingKey, user));
    defaults.setInteger(period, keyFor(kPeriodKey, user));
    defaults.synchronize();
}

}  // namespace kq
