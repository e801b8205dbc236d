#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kq {

// The fundamentals of one security as the item-properties reply delivers them (property ids 600 to 608). The
// service layer builds one per reply and hands it to the stock; the quote report takes its share counts for
// the turnover rate and market values, and its per-share figures for earnings, P/E and net assets. Nothing is
// scaled here.
class VEZ_FinanceDY {
public:
    static constexpr int32_t kFirstPropertyID = 600;
    static constexpr size_t kPropertyCount = 9;

    // From the property ids and their values as the reply lists them: the k-th field takes the value at the
    // position the k-th id names (id − 600). Lists of different lengths or of fewer than nine elements give
    // nothing, and so does an id that names no position in the lists; elements past the ninth are ignored. A
    // value that is not a number reads as 0.
    static std::shared_ptr<VEZ_FinanceDY> objectWithPropsID(const std::vector<int32_t>& propsID,
                                                            const std::vector<std::string>& propsVal);

    // Kind of financial report.
    int32_t reportType() const { return m_reportType; }
    void setReportType(int32_t value) { m_reportType = value; }
    // Dividend per share.
    float mggx() const { return m_mggx; }
    void setMggx(float value) { m_mggx = value; }
    // Earnings per share, and the figure the price/earnings ratio uses.
    float mgsy() const { return m_mgsy; }
    void setMgsy(float value) { m_mgsy = value; }
    float fmgsy() const { return m_fmgsy; }
    void setFmgsy(float value) { m_fmgsy = value; }
    // Net assets per share.
    float mgjzc() const { return m_mgjzc; }
    void setMgjzc(float value) { m_mgjzc = value; }
    // Total shares, float shares, float A shares and float B shares.
    float zgs() const { return m_zgs; }
    void setZgs(float value) { m_zgs = value; }
    float ltgs() const { return m_ltgs; }
    void setLtgs(float value) { m_ltgs = value; }
    float ltag() const { return m_ltag; }
    void setLtag(float value) { m_ltag = value; }
    float ltbg() const { return m_ltbg; }
    void setLtbg(float value) { m_ltbg = value; }

private:
    int32_t m_reportType = 0;
    float m_mggx = 0;
    float m_mgsy = 0;
    float m_fmgsy = 0;
    float m_mgjzc = 0;
    float m_zgs = 0;
    float m_ltgs = 0;
    float m_ltag = 0;
    float m_ltbg = 0;
};

}  // namespace kq
