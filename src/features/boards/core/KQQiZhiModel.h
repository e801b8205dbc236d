#pragma once

#include "features/boards/core/KQQiZhiStockCodeDate.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq {

class KQQiZhiTableViewModel;
class SnapShotInternet;

// One futures product of the board: its title, short code, underlying index and contract months, and the
// rows the board shows for it (title, index, one per month, its spreads, a blank closing row).
class KQQiZhiModel : public std::enable_shared_from_this<KQQiZhiModel> {
public:
    static std::shared_ptr<KQQiZhiModel> create() { return std::make_shared<KQQiZhiModel>(); }

    // The name of month `index` (0 January to 11 December) in the interface language `lang` (3 English);
    // nothing for any other index.
    static std::optional<std::string> getMonth(int64_t index, uint64_t lang);

    const std::string& title() const { return m_title; }
    // Also sets the short code when the title is the localized text of one of the product names; with no
    // match the short code keeps its value.
    void setTitle(std::string value);
    const std::string& shortCode() const { return m_shortCode; }
    void setShortCode(std::string value) { m_shortCode = std::move(value); }
    const std::string& stockCode() const { return m_stockCode; }
    void setStockCode(std::string value) { m_stockCode = std::move(value); }
    const std::shared_ptr<SnapShotInternet>& corrSnapshot() const { return m_corrSnapshot; }
    void setCorrSnapshot(std::shared_ptr<SnapShotInternet> value) { m_corrSnapshot = std::move(value); }
    const std::vector<KQQiZhiStockCodeDate>& codeDate() const { return m_codeDate; }
    void setCodeDate(std::vector<KQQiZhiStockCodeDate> value) { m_codeDate = std::move(value); }

    // Built on first access and kept; only spreads are added afterwards.
    const std::vector<std::shared_ptr<KQQiZhiTableViewModel>>& tableViewModel();
    // A spread row before the closing row; nothing for an empty code or one the product has already.
    void addCombCode(const std::string& code);
    bool contansStockCode(const std::string& code);

private:
    std::string m_title;
    std::string m_shortCode;
    std::string m_stockCode;
    std::shared_ptr<SnapShotInternet> m_corrSnapshot;
    std::vector<KQQiZhiStockCodeDate> m_codeDate;
    std::optional<std::vector<std::shared_ptr<KQQiZhiTableViewModel>>> m_rows;
};

}  // namespace kq
