#pragma once

#include <string>
#include <vector>

namespace kq {

// The broker picker's groups: the names under their initial letter ("A" … "Z", a lower-case Latin initial
// its own group after "Z"), everything else under "#" first, and a priority list first of all under "＊",
// whose names leave their letter groups. A CJK name falls under the pinyin initial of its first character.
struct BrokerPickerGroups {
    static constexpr const char* kPriorityKey = "＊";
    static constexpr const char* kOtherKey = "#";

    struct Group {
        std::string key;
        std::vector<std::string> names;
        bool operator==(const Group&) const = default;
    };

    static std::vector<Group> groupsOf(const std::vector<std::string>& names,
                                       const std::vector<std::string>& priority = {});
    // The group key of one name.
    static std::string keyOf(const std::string& name);
};

}  // namespace kq
