#pragma once

#include "features/stockdetail/core/IndicatorsGridCells.h"

#include <cstdint>
#include <string>

namespace kq {

// The English key-figure grid: 11 rows of two title/value pairs (mNSLabel11 … mNSLabel114), values right
// aligned, the separator below row 4 and the Hang Seng title over row 6. Fixed geometry that only the
// grid's width moves; one layout and one fill per security category, as the Chinese grid, with the English
// grid's own rows. The Hong Kong fill flashes the trade count and the order imbalance on change.
class StockDetailOfIndicatorsModel_English : public IndicatorsGridCells {
public:
    struct Frame {
        double x = 0;
        double y = 0;
        double width = 0;
        double height = 0;
    };

    StockDetailOfIndicatorsModel_English(const AppSetting& setting, const AppUser& user);

    // The card's height (rows of 23 points): 115, 207, 230 or 253.
    static int32_t setHighValue_English(int32_t category, const std::string& code,
                                        const std::string& securityType);
    // The frame of cell (row, column) in a grid `width` wide, y downwards.
    static Frame cellFrame(int row, int column, double width);
    static Frame dottedLineFrame(double width);
    static Frame titleBandFrame(double width);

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
    // Two keys a row from row 1; nullptr leaves the pair alone, "" writes empty title and value.
    void writePairs(const char* const (*keys)[2], int rows);
    void setRowsHidden(int from, int to, bool hidden);
    void setHiddenAg_US_HK();
    void setHiddenWolun_Niuxiong();
    void setHidden_zhishu();
    void setHidden_HangSengZhishu();
    void setHidden_Qihuo();
    void writeStockLayout(const char* const (*keys)[2], bool tips);
    void writeWarrantLayout(bool warrant);

    void ShowNormalData_Stock_HK(const IndicatorsQuote& r, const std::string& code);
    void ShowNormalData_Stock_AG(const IndicatorsQuote& r, const std::string& code);
    void ShowNormalData_Stock_BMPUS(const IndicatorsQuote& r, const std::string& code);
    void ShowNormalData_Stock_US(const IndicatorsQuote& r, const std::string& code);
    void ShowNormalData_ZhiShu(const IndicatorsQuote& r, const std::string& code, bool hangSeng);
    void ShowNormalData_Warrant(const IndicatorsQuote& r, const std::string& code, bool warrant);
    void ShowNormalData_QiHuo(const IndicatorsQuote& r, const std::string& code);
    void priceRows(const IndicatorsQuote& r, const std::string& code);
    void priceColors(const IndicatorsQuote& r);
    void plain(std::initializer_list<int> cells);
};

}  // namespace kq
