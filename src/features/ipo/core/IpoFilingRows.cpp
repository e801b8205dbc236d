/*
 * Keeps a flat list of filings in which at most one is unfolded, its sponsor and business rows
 * lying directly beneath it. m_selectOfCell holds the index of that filing, or kFolded, and must
 * change together with m_rows, since select() finds the rows to erase by counting from it.
 * showData() replaces the list and resets the index.
 */
#include "features/ipo/core/IpoFilingRows.h"

#include "features/ipo/core/IpoDetailRowKinds.h"

namespace kq {

IpoFilingRows::IpoFilingRows(std::string sponsorTitle, std::string businessTitle)
    : m_sponsorTitle(std::move(sponsorTitle)), m_businessTitle(std::move(businessTitle)) {}

void IpoFilingRows::showData(const std::vector<NewestIpoStatementModel>& filings) {
    m_rows.assign(filings.begin(), filings.end());
    m_selectOfCell = kFolded;
}

bool IpoFilingRows::isDetail(int64_t row) const {
    return row >= 0 && row < static_cast<int64_t>(m_rows.size()) &&
           std::holds_alternative<ANewStockInstitutioninfoModel>(m_rows[static_cast<size_t>(row)]);
}

bool IpoFilingRows::shouldSelectRow(int64_t row) const {
    return row >= 0 && row < static_cast<int64_t>(m_rows.size()) && !isDetail(row);
}

const NewestIpoStatementModel* IpoFilingRows::filingAt(int64_t row) const {
    if (row < 0 || row >= static_cast<int64_t>(m_rows.size())) return nullptr;
    return std::get_if<NewestIpoStatementModel>(&m_rows[static_cast<size_t>(row)]);
}

const ANewStockInstitutioninfoModel* IpoFilingRows::detailAt(int64_t row) const {
    if (row < 0 || row >= static_cast<int64_t>(m_rows.size())) return nullptr;
    return std::get_if<ANewStockInstitutioninfoModel>(&m_rows[static_cast<size_t>(row)]);
}

bool IpoFilingRows::select(int64_t row) {
    if (!shouldSelectRow(row)) return false;
    const int64_t open = m_selectOfCell;
    const auto removeDetails = [this](int64_t at) {
        const auto first = m_rows.begin() + at + 1;
        m_rows.erase(first, first + 2);
    };
    if (row == open) {
        removeDetails(open);
        m_selectOfCell = kFolded;
        return true;
    }
    if (open != kFolded && isDetail(open + 1) && isDetail(open + 2)) {
        removeDetails(open);
        // The erased rows lay above the clicked one: with filing 1 open, a click on row 4 must
        // become row 2.
        if (row > open) row -= 2;
    }
    m_selectOfCell = row;
    // filingAt cannot give null here: the row passed shouldSelectRow and still names the same
    // filing after the shift. The copy keeps the values independent of m_rows, whose elements the
    // insert below can move.
    const NewestIpoStatementModel filing = *filingAt(row);
    ANewStockInstitutioninfoModel sponsors;
    sponsors.name = m_sponsorTitle;
    sponsors.value = filing.Sponsors;
    sponsors.isButton = true;
    ANewStockInstitutioninfoModel business;
    business.name = m_businessTitle;
    business.value = filing.MajorBusiness;
    const auto at = m_rows.begin() + row + 1;
    m_rows.insert(at, {Row(sponsors), Row(business)});
    return true;
}

int IpoFilingRows::sponsorRowHeight(std::string_view sponsors) {
    const auto names = IpoDetailRowKinds::linkNames(sponsors);
    // Three names give 22 * 3 + 2 = 68; an empty text counts as one name and gives 25.
    if (names.size() < 2) return kSingleSponsorHeight;
    return kSponsorLineHeight * static_cast<int>(names.size()) + kSponsorPadding;
}

}  // namespace kq
