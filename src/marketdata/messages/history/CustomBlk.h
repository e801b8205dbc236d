#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kq {

// One watchlist group as the custom-block messages carry it: a name and its codes in watchlist order.
// Both may be absent: a received name or code text that is not valid UTF-8 leaves its field so, and an
// upload leaves out a group without a name or without a code list (an empty list is still sent).
class CustomBlk {
public:
    CustomBlk() = default;
    CustomBlk(std::string groupName, std::vector<std::string> zxgArray);

    const std::optional<std::string>& groupName() const { return m_groupName; }
    void setGroupName(std::optional<std::string> groupName) { m_groupName = std::move(groupName); }
    const std::optional<std::vector<std::string>>& zxgArray() const { return m_zxgArray; }
    void setZxgArray(std::optional<std::vector<std::string>> zxgArray) { m_zxgArray = std::move(zxgArray); }

private:
    std::optional<std::string> m_groupName;
    std::optional<std::vector<std::string>> m_zxgArray;
};

}  // namespace kq
