#pragma once

#include "features/ipo/core/ANewStockInstitutioninfoModel.h"
#include "features/ipo/core/ResponseNewIpoStatementInfo.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kq {

// The rows of one board's newest listing applications: one row per filing, and under the unfolded filing
// its sponsor row (the names as links) and its main-business row. Selecting a filing unfolds it and folds
// the one that was open; selecting the open one folds it. Qt-free; main thread only.
class IpoFilingRows {
public:
    using Row = std::variant<NewestIpoStatementModel, ANewStockInstitutioninfoModel>;

    static constexpr int kFilingHeight = 30;
    static constexpr int kSingleSponsorHeight = 25;
    static constexpr int kSponsorLineHeight = 22;
    static constexpr int kSponsorPadding = 2;
    static constexpr int kBusinessPadding = 6;
    static constexpr int kBusinessWidth = 250;
    static constexpr int64_t kFolded = -1;

    // The keys the two detail rows are titled with, localized by the caller.
    IpoFilingRows(std::string sponsorTitle, std::string businessTitle);

    // The new filings, all folded.
    void showData(const std::vector<NewestIpoStatementModel>& filings);
    // A click on row `row`: unfold, fold or move the unfolded filing. False when nothing changed.
    bool select(int64_t row);
    bool shouldSelectRow(int64_t row) const;

    const std::vector<Row>& rows() const { return m_rows; }
    int64_t selectOfCell() const { return m_selectOfCell; }
    const NewestIpoStatementModel* filingAt(int64_t row) const;
    const ANewStockInstitutioninfoModel* detailAt(int64_t row) const;
    // Every filing row but the unfolded one shows folded.
    bool isFolded(int64_t row) const { return row != m_selectOfCell; }

    // The sponsor row's height for its value: 25 for fewer than two names, else 22 a name plus 2.
    static int sponsorRowHeight(std::string_view sponsors);

private:
    bool isDetail(int64_t row) const;

    std::string m_sponsorTitle;
    std::string m_businessTitle;
    std::vector<Row> m_rows;
    int64_t m_selectOfCell = kFolded;
};

}  // namespace kq
