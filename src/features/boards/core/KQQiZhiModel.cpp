/*
 * Holds one product of the board and builds its table rows from the fields set beforehand. The
 * rows are made once, on the first call that needs them; asking for a code or adding a spread also
 * triggers that build, so title, index snapshot, code and months have to be set earlier to show
 * up. Contract rows point back to the product weakly, which avoids an ownership cycle.
 */
#include "features/boards/core/KQQiZhiModel.h"

#include "features/boards/core/KQQiZhiTableViewModel.h"
#include "platform/Bundle.h"

#include <array>
#include <string_view>

namespace kq {

namespace {

constexpr uint64_t kLangEnglish = 3;

constexpr std::array<const char*, 12> kEnglishMonths = {"Jan", "Feb", "Mar",  "Apr", "May", "Jun",
                                                        "Jul", "Aug", "Sept", "Oct", "Nov", "Dec"};
constexpr std::array<const char*, 12> kChineseMonths = {"一月", "二月", "三月", "四月", "五月",   "六月",
                                                        "七月", "八月", "九月", "十月", "十一月", "十二月"};

struct ProductName {
    const char* name;
    const char* shortCode;
};

constexpr ProductName kProductNames[] = {{"恒指期货", "HSI"},
                                         {"小型恒指期货", "MHI"},
                                         {"国企期货", "HHI"},
                                         {"小型国企期货", "MCH"},
                                         {"美元人民币期货", "CUS"}};

}  // namespace

std::optional<std::string> KQQiZhiModel::getMonth(int64_t index, uint64_t lang) {
    if (index < 0 || index > 11) {
        return std::nullopt;
    }
    const auto& names = lang == kLangEnglish ? kEnglishMonths : kChineseMonths;
    return names[static_cast<size_t>(index)];
}

void KQQiZhiModel::setTitle(std::string value) {
    m_title = std::move(value);
    for (const ProductName& product : kProductNames) {
        // The board titles the first product "HSI" in English, whatever the string table says.
        const bool englishTitle = m_title == "HSI" && std::string_view(product.shortCode) == "HSI";
        // Whole strings are compared, so a title that merely contains another product's name, as
        // 小型恒指期货 contains 恒指期货, does not match it.
        if (englishTitle || m_title == Bundle::localizedString(product.name)) {
            m_shortCode = product.shortCode;
            return;
        }
    }
}

const std::vector<std::shared_ptr<KQQiZhiTableViewModel>>& KQQiZhiModel::tableViewModel() {
    // An engaged optional marks the rows as built, even if a setter has run since.
    if (m_rows) {
        return *m_rows;
    }
    std::vector<std::shared_ptr<KQQiZhiTableViewModel>> rows;
    auto title = KQQiZhiTableViewModel::objectWithType(KQQiZhiTableViewModel::kTypeTitle);
    title->setTitle(m_title);
    rows.push_back(std::move(title));
    auto index = KQQiZhiTableViewModel::objectWithType(KQQiZhiTableViewModel::kTypeIndex);
    index->setSnapshot(m_corrSnapshot);
    index->setStockCode(m_stockCode);
    rows.push_back(std::move(index));
    for (const KQQiZhiStockCodeDate& month : m_codeDate) {
        auto row = KQQiZhiTableViewModel::objectWithType(KQQiZhiTableViewModel::kTypeContract);
        row->setCodeDate(month);
        // Empty unless a shared_ptr owns this product, which create() ensures; with an empty
        // pointer the row could not reach the index price.
        row->setWeakModel(weak_from_this());
        rows.push_back(std::move(row));
    }
    rows.push_back(KQQiZhiTableViewModel::objectWithType(KQQiZhiTableViewModel::kTypeBlank));
    m_rows = std::move(rows);
    return *m_rows;
}

void KQQiZhiModel::addCombCode(const std::string& code) {
    if (code.empty() || contansStockCode(code)) {
        return;
    }
    // The rows must exist before m_rows is dereferenced below.
    tableViewModel();
    auto row = KQQiZhiTableViewModel::objectWithType(KQQiZhiTableViewModel::kTypeCombo);
    row->setStockCode(code);
    // The blank row is last, so end() - 1 points at it and spreads line up in the order they were
    // added: months, first spread, second spread, blank.
    m_rows->insert(m_rows->end() - 1, std::move(row));
}

bool KQQiZhiModel::contansStockCode(const std::string& code) {
    // Title and blank rows have an empty code, so an empty argument gives true.
    for (const auto& row : tableViewModel()) {
        if (row->stockCode() == code) return true;
    }
    return false;
}

}  // namespace kq
