/*
 * Sorts broker names into the picker's groups: keyOf chooses a key for each name, and groupsOf
 * gathers the names in a map whose key order becomes the group order.
 */
#include "features/brokerqueue/core/BrokerPickerGroups.h"

#include "foundation/StringUtils.h"
#include "foundation/Tools.h"

#include <algorithm>
#include <map>
#include <set>

namespace kq {

std::string BrokerPickerGroups::keyOf(const std::string& name) {
    if (name.empty()) return kOtherKey;
    const unsigned char first = static_cast<unsigned char>(name[0]);
    if (first >= 'A' && first <= 'Z') return std::string(1, static_cast<char>(first));
    if (first >= 'a' && first <= 'z') return std::string(1, static_cast<char>(first));
    if (Tools::isValidateChinese(name)) {
        const std::string initial = StringUtils::firstLetter(name);
        // Only a single capital is accepted as the initial; any other result falls through to "#".
        if (initial.size() == 1 && initial[0] >= 'A' && initial[0] <= 'Z') return initial;
    }
    return kOtherKey;
}

std::vector<BrokerPickerGroups::Group> BrokerPickerGroups::groupsOf(
    const std::vector<std::string>& names, const std::vector<std::string>& priority) {
    std::vector<Group> out;
    const std::set<std::string> first(priority.begin(), priority.end());
    // The priority group is the caller's list as given, in its order, including names absent from
    // the other list.
    if (!priority.empty()) out.push_back({kPriorityKey, priority});
    // "#" first, then the capitals, then the lower-case initials: the byte order of the keys.
    std::map<std::string, std::vector<std::string>> byKey;
    for (const auto& name : names) {
        if (first.count(name)) continue;
        // Names keep their input order within a group.
        byKey[keyOf(name)].push_back(name);
    }
    for (auto& [key, group] : byKey) {
        out.push_back({key, std::move(group)});
    }
    return out;
}

}  // namespace kq
