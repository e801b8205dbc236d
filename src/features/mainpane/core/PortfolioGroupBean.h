#pragma once

#include "features/mainpane/core/PortfolioEntry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq {

// A market group of the grouped watchlist: its kind, name and image, whether it is folded, and its security
// rows in watchlist order. The folded state lives in memory only.
class PortfolioGroupBean {
public:
    PortfolioGroupBean() : PortfolioGroupBean(PortfolioEntry::kGroupNone, std::string()) {}
    PortfolioGroupBean(int32_t groupType, std::string groupName)
        : m_groupType(groupType), m_groupName(std::move(groupName)) {}

    int32_t groupType() const { return m_groupType; }
    void setGroupType(int32_t v) { m_groupType = v; }
    const std::string& groupName() const { return m_groupName; }
    void setGroupName(std::string v) { m_groupName = std::move(v); }
    const std::optional<std::string>& imageName() const { return m_imageName; }
    void setImageName(std::optional<std::string> v) { m_imageName = std::move(v); }
    bool isHiden() const { return m_isHiden; }
    void setHiden(bool v) { m_isHiden = v; }
    std::vector<std::shared_ptr<PortfolioEntry>>& childPortfolios() { return m_childPortfolios; }
    const std::vector<std::shared_ptr<PortfolioEntry>>& childPortfolios() const { return m_childPortfolios; }

    // The name and the number of rows, folded or not: "港股(12)".
    std::string getTitle() const {
        return m_groupName + "(" + std::to_string(m_childPortfolios.size()) + ")";
    }

private:
    int32_t m_groupType;
    std::string m_groupName;
    std::optional<std::string> m_imageName;
    bool m_isHiden = false;
    std::vector<std::shared_ptr<PortfolioEntry>> m_childPortfolios;
};

}  // namespace kq
