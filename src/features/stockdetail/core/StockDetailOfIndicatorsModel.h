#pragma once

#include "features/stockdetail/core/IndicatorsConstraintTable.h"
#include "features/stockdetail/core/IndicatorsGridCells.h"

#include <cstdint>
#include <string>

namespace kq {

// The Chinese key-figure grid: 7 rows of three title/value pairs (mNSLabel11 … mNSLabel76), the Hang Seng
// title band over row 4 and a separator between rows 4 and 5, laid out by the keyed constraint table. One
// layout per security category (titles, placeholders, visibility, constraint updates) and one fill per
// category and user rights (values and colours); the Hong Kong and Taiwan fills flash the trade count and
// the order imbalance when they change.
//
// Categories without a layout (futures-market codes, unknown codes) blank every cell rather than leave the
// previous security's titles over cleared values; Taiwan takes the Hong Kong layout, whose fill it shares.
class StockDetailOfIndicatorsModel : public IndicatorsGridCells {
public:
    StockDetailOfIndicatorsModel(const AppSetting& setting, const AppUser& user);

    // The card's height for a security (rows of 21 points plus the top inset, as the card controller sets
    // it): 69, 92, 138 or 161.
    static int32_t setHighValue(int32_t category, const std::string& code, const std::string& securityType);

    const IndicatorsConstraintTable& constraints() const { return m_constraints; }

    void ShowNormal_Stock_HK() override;
    void ShowNormal_Stock_AG() override;
    void ShowNormal_Stock_US() override;
    void ShowNormal_zhiShu() override;
    void ShowHangSeng_zhiShu() override;
    void ShowNormal_NiuXiongZheng() override;
    void ShowNormal_WoLun() override;
    void ShowNormal_QiHuo() override;

protected:
    void fillNight(const RDSTTFRAME_DATA_NIGHTTRADEResponse* night, const IndicatorsQuote& quote) override;
    void fill(int32_t category, const IndicatorsQuote& quote, const std::string& code) override;

private:
    int at(int row, int column) const { return index(row, column); }
    // Titles of rows `from` to `to` from a row-major table of 3 keys a row, each value cell the placeholder.
    void writeTitles(const char* const (*keys)[3], int from, int to);
    void showRows(int from, int to, bool hidden);
    struct Move {
        int cell;     // rc
        int topRef;   // rc whose bottom the top hangs from
        int leftRef;  // rc whose right the left follows; 0 for the grid's left edge
        double leftConstant;
        double width;
    };
    void applyMoves(const Move* moves, size_t count);
    void writeWarrantLayout(bool warrant);

    void ShowNormalData_Stock_HK(const IndicatorsQuote& r, const std::string& code);
    void ShowNormalData_Stock_AG(const IndicatorsQuote& r, const std::string& code);
    void ShowNormalData_Stock_limit();
    void ShowNormalData_Stock_BMPUS(const IndicatorsQuote& r, const std::string& code);
    void ShowNormalData_Stock_US(const IndicatorsQuote& r, const std::string& code);
    void ShowNormalData_ZhiShu(const IndicatorsQuote& r, const std::string& code);
    void ShowData_HangSengZhiShu(const IndicatorsQuote& r, const std::string& code);
    void ShowNormalData_NiuXiong(const IndicatorsQuote& r, const std::string& code);
    void ShowNormalData_WoLun(const IndicatorsQuote& r, const std::string& code);
    void ShowNormalData_QiHuo(const IndicatorsQuote& r, const std::string& code);
    void fillWarrantTerms(const IndicatorsQuote& r, const std::string& code, bool warrant);
    // The colours every full security fill ends with.
    void fullFillColors(const IndicatorsQuote& r);
    void writeOpenHighLow(const IndicatorsQuote& r, const std::string& code);

    IndicatorsConstraintTable m_constraints;
};

}  // namespace kq
