#pragma once

#include "marketdata/model/records/SnapShotInternet.h"

#include <memory>
#include <string>

namespace kq {

struct StockBaseInfor;

// A row of the watchlist screen: a quote row with the security-master entry of
// its code and the connect badge attached. Shared by every list of the screen,
// so a quote written into it shows in every tab.
class JZVFavorContractModel : public SnapShotInternet {
public:
    JZVFavorContractModel() = default;

    // Takes the quote values of a page row; code, name, master entry and badge
    // stay.
    void setWithSnapShot(const SnapShotInternet& row);

    const std::shared_ptr<const StockBaseInfor>& baseInfo() const { return m_baseInfo; }
    void setBaseInfo(std::shared_ptr<const StockBaseInfor> value) { m_baseInfo = std::move(value); }
    const std::string& hgtImageName() const { return m_hgtImageName; }
    void setHgtImageName(std::string value) { m_hgtImageName = std::move(value); }
    // A code the security master no longer knows.
    bool isDelisted() const { return !m_baseInfo && !itemCode().empty(); }

private:
    std::shared_ptr<const StockBaseInfor> m_baseInfo;
    std::string m_hgtImageName;
};

}  // namespace kq
