/*
 * Writes the same kind of key-figure grid in a form with eleven rows of two title and value pairs,
 * placed by fixed frames computed from the card width instead of a constraint table. A layout
 * method writes titles, placeholders and tooltips and ends by setting the visible rows; fill or
 * fillNight then puts the values beside the titles, matched by cell position alone. Rows 1 to 5
 * always stay visible, and layouts switch only rows 6 to 11. As the cells are reused from one
 * security to the next, tooltips, colours and unused cells have to be reset explicitly.
 */
#include "features/stockdetail/core/StockDetailOfIndicatorsModel_English.h"

#include "features/stockdetail/core/IndicatorsQuote.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_NIGHTTRADEResponse.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/reference/StockBaseInfor.h"

namespace kq {

namespace {

// Title keys, two to a grid row: entry [r][p] titles column 2p + 1 of row r + 1. For example
// [3][1], "内    盘", titles (4, 3), so the fill writes r.lp to (4, 4). The table ends at row 10;
// the title of row 11 is set by the layout method.
constexpr const char* kHKPairs[10][2] = {
    {"成交额", "开盘价"},   {"成交量", "昨收价"},     {"最高价", "最低价"},     {"笔    数", "内    盘"},
    {"平均价", "外    盘"}, {"量    比", "每    手"}, {"委    比", "振    幅"}, {"换手率", "市盈率"},
    {"净    资", "52周高"}, {"盈    利", "52周低"},
};
constexpr const char* kAGPairs[10][2] = {
    {"成交额", "开盘价"},   {"成交量", "昨收价"},     {"最高价", "最低价"},   {"振    幅", "涨停价"},
    {"量    比", "跌停价"}, {"委    比", "内    盘"}, {"换手率", "外    盘"}, {"市盈率", "盈    利"},
    {"总市值", "净    资"}, {"流通值", "总股本"},
};
constexpr const char* kUSPairs[10][2] = {
    {"成交额", "开盘价"},   {"成交量", "昨收价"},     {"最高价", "最低价"},   {"笔    数", "52周高"},
    {"量    比", "52周低"}, {"振    幅", "内    盘"}, {"换手率", "外    盘"}, {"委    比", "盈    利"},
    {"市盈率", "净    资"}, {"市    值", "流通股"},
};
// The empty key in the last row leaves (10, 3) and (10, 4) without title or placeholder.
constexpr const char* kWarrantPairs[10][2] = {
    {"成交额", "开盘价"},   {"成交量", "昨收价"},   {"最高价", "最低价"},   {"笔    数", "振    幅"},
    {"溢    价", "街货率"}, {"收回价", "每    手"}, {"行使价", "换股比率"}, {"杠杆比率", "对冲值"},
    {"打和点", "到期日期"}, {"最后交易", ""},
};
// Shared by the plain index and Hang Seng layouts. An odd number of figures leaves the last pair
// empty.
constexpr const char* kIndexPairs[5][2] = {
    {"成交额", "成交量"},     {"开盘价", "昨收价"}, {"最高价", "最低价"},
    {"上    涨", "平    盘"}, {"下    跌", ""},
};
// Placed in rows 7 to 9. The order differs from the index table above: the unchanged count comes
// before the rising and falling counts.
constexpr const char* kHangSengPairs[3][2] = {
    {"市盈率", "市净率"},
    {"市    值", "平    盘"},
    {"上    涨", "下    跌"},
};
constexpr const char* kFuturesPairs[5][2] = {
    {"总张", "今开"}, {"总笔", "昨收"}, {"最高", "最低"}, {"振幅", "内盘"}, {"未平", "外盘"},
};

}  // namespace

// The base class gets 11 rows by 4 columns; every cell position in this class depends on this
// size.
StockDetailOfIndicatorsModel_English::StockDetailOfIndicatorsModel_English(const AppSetting& setting,
                                                                           const AppUser& user)
    : IndicatorsGridCells(11, 4, setting, user) {}

int32_t StockDetailOfIndicatorsModel_English::setHighValue_English(int32_t category, const std::string& code,
                                                                   const std::string& securityType) {
    // Heights are 23 points times the rows in use: 5 × 23 = 115, 9 × 23 = 207, 10 × 23 = 230 and
    // 11 × 23 = 253. Frames step by only 22 points, so the last row still fits: row 11 ends at 6 +
    // 220 + 16 = 242.
    switch (category) {
    case 1:
    case 7:
    case 9:
        return 115;
    case 2:
    case 4:
    case 8:
    case 12:
        return 253;
    case 3:
        // The Hang Seng layout reaches down to row 9, counting the row that its title band covers.
        return code == "EHSI" ? 207 : 115;
    case 5:
    case 6:
        // Warrants and callable contracts use ten rows. Row 11 isn't hidden for them but holds
        // empty text.
        return 230;
    default:
        return ReportBase::isIndex(securityType) ? 115 : 253;
    }
}

// The first column is tied to the left edge and the other three to the right edge, so extra width
// opens up between columns 1 and 2. At a width of 400, column 2 starts at 170, column 3 at 248 and
// column 4 at 322, which ends at 396.
StockDetailOfIndicatorsModel_English::Frame StockDetailOfIndicatorsModel_English::cellFrame(int row,
                                                                                            int column,
                                                                                            double width) {
    // Rows count from 1 and are 16 points high with a 6-point gap: row 1 starts at 6, row 2 at 28
    // and row 6 at 116.
    const double y = 6 + 22.0 * (row - 1);
    switch (column) {
    case 1:
        return {4, y, row == 6 ? 110.0 : 100.0, 16};
    case 2:
        return {width - 230, y, 74, 16};
    case 3:
        return {width - 152, y, 100, 16};
    default:
        return {width - 78, y, 74, 16};
    }
}

StockDetailOfIndicatorsModel_English::Frame StockDetailOfIndicatorsModel_English::dottedLineFrame(
    double width) {
    // Lies in the gap between row 4, which ends at 6 + 66 + 16 = 88, and row 5, which starts at
    // 94. A change to the row step in cellFrame has to be carried over here.
    return {0, 91, width, 2};
}

StockDetailOfIndicatorsModel_English::Frame StockDetailOfIndicatorsModel_English::titleBandFrame(
    double width) {
    // Covers row 6, which runs from 116 to 132, starting where row 5 ends at 110. The band reaches
    // one point beyond the card on either side.
    return {-1, 110, width + 2, 20};
}

// Always starts at row 1 and leaves rows after `rows` as they were, so callers deal with those
// themselves.
void StockDetailOfIndicatorsModel_English::writePairs(const char* const (*keys)[2], int rows) {
    for (int row = 1; row <= rows; ++row) {
        for (int pair = 0; pair < 2; ++pair) {
            const char* key = keys[row - 1][pair];
            // An empty key means an unused pair: the title is cleared without a lookup in
            // localized, and the value cell becomes empty instead of showing a placeholder for a
            // figure that doesn't exist.
            const bool empty = key[0] == '\0';
            setText(at(row, 2 * pair + 1), empty ? std::string() : localized(key));
            setText(at(row, 2 * pair + 2), empty ? std::string_view() : kPlaceholder);
        }
    }
}

void StockDetailOfIndicatorsModel_English::setRowsHidden(int from, int to, bool hidden) {
    for (int row = from; row <= to; ++row) {
        for (int column = 1; column <= 4; ++column) {
            setHidden(at(row, column), hidden);
        }
    }
}

void StockDetailOfIndicatorsModel_English::setHiddenAg_US_HK() {
    // Shows all lower rows again, since an index or futures layout before this one may have hidden
    // them.
    setRowsHidden(6, 11, false);
    setTitleBandHidden(true);
    setDottedLineHidden(true);
}

void StockDetailOfIndicatorsModel_English::setHiddenWolun_Niuxiong() {
    setHiddenAg_US_HK();
}

void StockDetailOfIndicatorsModel_English::setHidden_zhishu() {
    setRowsHidden(6, 11, true);
    setTitleBandHidden(true);
    setDottedLineHidden(true);
}

void StockDetailOfIndicatorsModel_English::setHidden_HangSengZhishu() {
    // Hides the text of row 6, where the band lies, shows the three rows of figures below it and
    // hides the two that this layout doesn't use.
    setRowsHidden(6, 6, true);
    setRowsHidden(7, 9, false);
    setRowsHidden(10, 11, true);
    setTitleBandHidden(false);
    setDottedLineHidden(true);
}

void StockDetailOfIndicatorsModel_English::setHidden_Qihuo() {
    // Futures fill exactly the five upper rows, as plain indexes do, so the same rows are hidden.
    setHidden_zhishu();
}

// Completes a stock layout whose caller has already written the title of (11, 1). That order
// matters: with `tips` set, the title is read back below as the tooltip, and a later write would
// leave the tooltip with the old text.
void StockDetailOfIndicatorsModel_English::writeStockLayout(const char* const (*keys)[2], bool tips) {
    writePairs(keys, 10);
    // ShowNormal_QiHuo puts a tooltip on this cell, which would otherwise stay on the stock's
    // title.
    setToolTip(at(5, 1), {});
    for (const int cell : {at(10, 1), at(10, 3)}) {
        // Reads the localized title that writePairs has just stored, so this has to come after it.
        // Without `tips` an empty string removes the tooltip of an earlier layout.
        setToolTip(cell, tips ? cellAt(cell).text : std::string());
    }
    // writePairs stopped at row 10. Row 11 holds a single pair, so its value gets a placeholder
    // and the right half is cleared.
    setText(at(11, 2), kPlaceholder);
    setText(at(11, 3), {});
    setText(at(11, 4), {});
    setToolTip(at(11, 1), tips ? cellAt(at(11, 1)).text : std::string());
    setHiddenAg_US_HK();
}

void StockDetailOfIndicatorsModel_English::ShowNormal_Stock_HK() {
    // Written before the shared layout, which doesn't replace this title. The value beside it is
    // ltTotalValue.
    setText(at(11, 1), localized("市    值"));
    writeStockLayout(kHKPairs, false);
}

void StockDetailOfIndicatorsModel_English::ShowNormal_Stock_AG() {
    // The title of row 11 differs by market: here (11, 2) takes r.ltgb, while the US layout titles
    // it 总股本 and fills in r.zgb.
    setText(at(11, 1), localized("流通股"));
    writeStockLayout(kAGPairs, true);
}

void StockDetailOfIndicatorsModel_English::ShowNormal_Stock_US() {
    setText(at(11, 1), localized("总股本"));
    writeStockLayout(kUSPairs, true);
}

// Serves both kinds of contract. `warrant` changes only the title of (6, 1), and
// ShowNormalData_Warrant has to be called with the same choice.
void StockDetailOfIndicatorsModel_English::writeWarrantLayout(bool warrant) {
    writePairs(kWarrantPairs, 10);
    if (warrant) {
        // Replaces the 收回价 that writePairs has put here, so it can't come earlier.
        setText(at(6, 1), localized("引伸波幅"));
    }
    setText(at(10, 2), kPlaceholder);
    // Row 11 stays visible in this layout, and writePairs doesn't reach it. Without this, the last
    // row of a stock shown before would remain on the card.
    for (const int cell : {at(10, 3), at(10, 4), at(11, 1), at(11, 2), at(11, 3), at(11, 4)}) {
        setText(cell, {});
    }
    setToolTip(at(5, 1), {});
    // The tooltip repeats the title of this cell. The other three cells that may carry one from a
    // stock or futures layout are cleared.
    setToolTip(at(10, 1), localized("最后交易"));
    setToolTip(at(10, 3), {});
    setToolTip(at(11, 1), {});
    setHiddenWolun_Niuxiong();
}

void StockDetailOfIndicatorsModel_English::ShowNormal_NiuXiongZheng() {
    writeWarrantLayout(false);
}

void StockDetailOfIndicatorsModel_English::ShowNormal_WoLun() {
    writeWarrantLayout(true);
}

void StockDetailOfIndicatorsModel_English::ShowNormal_zhiShu() {
    writePairs(kIndexPairs, 5);
    // Of the cells with tooltips, only this one is visible here; the others are in rows 10 and 11,
    // which are hidden.
    setToolTip(at(5, 1), {});
    setHidden_zhishu();
}

void StockDetailOfIndicatorsModel_English::ShowHangSeng_zhiShu() {
    writePairs(kIndexPairs, 5);
    // Has to follow writePairs, which would overwrite it with the volume title. The text is used
    // as it stands, without localized. The fill puts r.nzongbi beside it.
    if (m_context.lang == 3) {
        setText(at(1, 3), "No.of Trades");
    }
    // Blanks the row under the title band, in addition to hiding its cells.
    for (int column = 1; column <= 4; ++column) {
        setText(at(6, column), " ");
    }
    // Done by hand because writePairs can only start at row 1: row 7 takes entry 0 and row 9 entry
    // 2.
    for (int row = 7; row <= 9; ++row) {
        for (int pair = 0; pair < 2; ++pair) {
            setText(at(row, 2 * pair + 1), localized(kHangSengPairs[row - 7][pair]));
            setText(at(row, 2 * pair + 2), kPlaceholder);
        }
    }
    setToolTip(at(5, 1), {});
    setHidden_HangSengZhishu();
}

void StockDetailOfIndicatorsModel_English::ShowNormal_QiHuo() {
    writePairs(kFuturesPairs, 5);
    // The only layout that gives (5, 1) a tooltip, which is why each of the others clears it.
    setToolTip(at(5, 1), localized("未平"));
    setHidden_Qihuo();
}

// Chooses the fill by category. Only categories 7 and 8 depend on the user's rights; a category
// without a case leaves the layout's placeholders in place.
void StockDetailOfIndicatorsModel_English::fill(int32_t category, const IndicatorsQuote& r,
                                                const std::string& code) {
    switch (category) {
    case 1:
        ShowNormalData_ZhiShu(r, code, false);
        break;
    case 2:
    case 11:
        ShowNormalData_Stock_AG(r, code);
        break;
    case 3:
        // Only "EHSI" has the extra rows 7 to 9, and this test has to match the layout in use,
        // because the flag also changes what (1, 4) shows.
        ShowNormalData_ZhiShu(r, code, code == "EHSI");
        break;
    case 4:
    case 12:
        ShowNormalData_Stock_HK(r, code);
        break;
    case 5:
        ShowNormalData_Warrant(r, code, true);
        break;
    case 6:
        ShowNormalData_Warrant(r, code, false);
        break;
    case 7:
        // Without real-time rights nothing is written and the index keeps its placeholders.
        if (m_context.hasUSRealTime()) {
            ShowNormalData_ZhiShu(r, code, false);
        }
        break;
    case 8:
        // Without real-time rights a US stock shows its previous close and nothing more.
        m_context.hasUSRealTime() ? ShowNormalData_Stock_US(r, code) : ShowNormalData_Stock_BMPUS(r, code);
        break;
    case 9:
        ShowNormalData_QiHuo(r, code);
        break;
    default:
        break;
    }
}

void StockDetailOfIndicatorsModel_English::plain(std::initializer_list<int> cells) {
    for (const int cell : cells) {
        setColor(cell, kColorApp);
    }
}

// Writes rows 1 to 3 for stocks, warrants and futures. Futures then replace two of these cells, so
// this has to run first in a fill.
void StockDetailOfIndicatorsModel_English::priceRows(const IndicatorsQuote& r, const std::string& code) {
    const float nominal = r.nominal;
    const float high = r.high;
    const float low = r.low;
    setText(at(1, 2), big(r.turnover));
    setText(at(1, 4), price(code, r.open));
    setText(at(2, 2), big(r.shares));
    setText(at(2, 4), price(code, r.prevclose));
    // The range shown includes the current price: with a nominal of 9.70 and a low of 9.80, the
    // low cell shows 9.70.
    setText(at(3, 2), price(code, high > nominal ? high : nominal));
    setText(at(3, 4), price(code, nominal > low ? low : nominal));
}

// Colours open, high and low against the previous close, then clears the colours an index may have
// left elsewhere.
void StockDetailOfIndicatorsModel_English::priceColors(const IndicatorsQuote& r) {
    const float prevclose = r.prevclose;
    setColor(at(1, 4), upDownColor(r.open, prevclose));
    setColor(at(3, 2), upDownColor(r.high, prevclose));
    setColor(at(3, 4), upDownColor(r.low, prevclose));
    // In the index fill, (2, 2) is the coloured open, (4, 2) and (9, 2) are rising counts, and (5,
    // 2) and (9, 4) are falling counts. In other fills these cells hold neutral figures.
    plain({at(1, 2), at(2, 2), at(4, 2), at(5, 2), at(9, 2), at(9, 4)});
}

void StockDetailOfIndicatorsModel_English::ShowNormalData_Stock_HK(const IndicatorsQuote& r,
                                                                   const std::string& code) {
    priceRows(r, code);
    // Used for both the text and the flash, so the two can't disagree.
    const float ratio = weibiOf(r);
    setText(at(4, 2), count(r.tickCount));
    setText(at(4, 4), big(static_cast<double>(r.lp)));
    setText(at(5, 2), price(code, r.avgPrice));
    setText(at(5, 4), big(static_cast<double>(r.wp)));
    setText(at(6, 2), lb(r.lb, r.lbKnown));
    setText(at(6, 4), returnStringWithInt(r.lot));
    setText(at(7, 2), pct(ratio));
    setText(at(7, 4), amp(r.shakePer));
    setText(at(8, 2), pct(r.hsl));
    setText(at(8, 4), known(r.ssl, 2));
    setText(at(9, 2), known(r.jzc, 4));
    setText(at(9, 4), knownPrice(code, r.h52));
    setText(at(10, 2), known(r.mgsy, 4));
    setText(at(10, 4), knownPrice(code, r.l52));
    setText(at(11, 2), positiveBig(r.ltTotalValue));
    priceColors(r);
    // The flash is tied to the cell showing the trade count, which is (4, 2) in this grid; the
    // ratio's is (7, 2).
    watchFlash(kLayerTrades, static_cast<float>(r.tickCount), at(4, 2));
    watchFlash(kLayerRatio, ratio, at(7, 2));
}

void StockDetailOfIndicatorsModel_English::ShowNormalData_Stock_AG(const IndicatorsQuote& r,
                                                                   const std::string& code) {
    priceRows(r, code);
    setText(at(4, 2), amp(r.shakePer));
    setText(at(4, 4), knownPrice(code, r.fZtjg));
    setText(at(5, 2), lb(r.lb, r.lbKnown));
    setText(at(5, 4), knownPrice(code, r.fDtjg));
    setText(at(6, 2), pct(weibiOf(r)));
    setText(at(6, 4), big(static_cast<double>(r.lp)));
    // From here on left and right cells follow kAGPairs, not the Hong Kong order: the same row 7
    // holds the imbalance ratio and shakePer for a Hong Kong stock.
    setText(at(7, 2), pct(r.hsl));
    setText(at(7, 4), big(static_cast<double>(r.wp)));
    setText(at(8, 2), known(r.ssl, 2));
    setText(at(8, 4), known(r.mgsy, 4));
    setText(at(9, 2), big(r.totalValue));
    setText(at(9, 4), known(r.jzc, 4));
    setText(at(10, 2), positiveBig(r.ltTotalValue));
    setText(at(10, 4), big(r.zgb));
    setText(at(11, 2), big(r.ltgb));
    priceColors(r);
}

void StockDetailOfIndicatorsModel_English::ShowNormalData_Stock_BMPUS(const IndicatorsQuote& r,
                                                                      const std::string& code) {
    setText(at(2, 4), price(code, r.prevclose));
}

void StockDetailOfIndicatorsModel_English::ShowNormalData_Stock_US(const IndicatorsQuote& r,
                                                                   const std::string& code) {
    priceRows(r, code);
    setText(at(4, 2), count(r.tickCount));
    setText(at(4, 4), knownPrice(code, r.h52));
    setText(at(5, 2), lb(r.lb, r.lbKnown));
    setText(at(5, 4), knownPrice(code, r.l52));
    setText(at(6, 2), amp(r.shakePer));
    setText(at(6, 4), big(static_cast<double>(r.lp)));
    setText(at(7, 2), pct(r.hsl));
    setText(at(7, 4), big(static_cast<double>(r.wp)));
    setText(at(8, 2), pct(weibiOf(r)));
    setText(at(8, 4), known(r.mgsy, 4));
    setText(at(9, 2), known(r.ssl, 2));
    setText(at(9, 4), known(r.jzc, 4));
    // Under 市值, while the two share counts follow in (10, 4) and (11, 2), in the reverse order of
    // the A-share fill.
    setText(at(10, 2), positiveBig(r.ltTotalValue));
    setText(at(10, 4), big(r.ltgb));
    setText(at(11, 2), big(r.zgb));
    priceColors(r);
}

void StockDetailOfIndicatorsModel_English::ShowNormalData_Warrant(const IndicatorsQuote& r,
                                                                  const std::string& code, bool warrant) {
    priceRows(r, code);
    const IndicatorsQuote::WarrantTexts& info = r.warrant;
    setText(at(4, 2), count(r.tickCount));
    setText(at(4, 4), amp(r.shakePer));
    setText(at(5, 2), info.premium);
    // The percent sign is added here because this field comes without one; the other terms are
    // shown as they arrive.
    setText(at(5, 4), info.outOfMarketPer + "%");
    // Follows the title of (6, 1): 引伸波幅 for a warrant, 收回价 otherwise.
    setText(at(6, 2), warrant ? info.impliedVolatility : info.callPrice);
    setText(at(6, 4), returnStringWithInt(r.lot));
    setText(at(7, 2), info.subscriptionPrice);
    setText(at(7, 4), info.hgbl);
    setText(at(8, 2), info.ggbl);
    setText(at(8, 4), info.delta);
    setText(at(9, 2), info.equivalentPrice);
    setText(at(9, 4), info.expiryDate);
    setText(at(10, 2), info.lastTradeDate);
    // These cells have no title for this kind of security, so they are kept empty and not given a
    // placeholder.
    setText(at(10, 4), {});
    setText(at(11, 2), {});
    priceColors(r);
}

void StockDetailOfIndicatorsModel_English::ShowNormalData_QiHuo(const IndicatorsQuote& r,
                                                                const std::string& code) {
    priceRows(r, code);
    // Replaces the turnover and share count that priceRows has just written: under the futures
    // titles, row 1 shows r.shares and row 2 the trade count. r.turnover moves to (5, 2), under
    // 未平.
    setText(at(1, 2), big0(r.shares));
    setText(at(2, 2), count(r.tickCount));
    setText(at(4, 2), amp(r.shakePer));
    setText(at(4, 4), big(static_cast<double>(r.lp)));
    setText(at(5, 2), big(r.turnover));
    setText(at(5, 4), big(static_cast<double>(r.wp)));
    priceColors(r);
}

// Rows 1 to 3 are ordered differently from priceRows: volume or trades in (1, 4), the open in (2,
// 2) and the previous close in (2, 4). High and low are shown as received, without widening them
// to the current price.
void StockDetailOfIndicatorsModel_English::ShowNormalData_ZhiShu(const IndicatorsQuote& r,
                                                                 const std::string& code, bool hangSeng) {
    setText(at(1, 2), big(r.turnover));
    // The plain layout titles this cell with the volume, so it shows the volume; the Hang Seng layout
    // titles it with the number of trades.
    setText(at(1, 4), hangSeng ? count(r.nzongbi) : big(r.shares));
    setText(at(2, 2), price(code, r.open));
    setText(at(2, 4), price(code, r.prevclose));
    setText(at(3, 2), price(code, r.high));
    setText(at(3, 4), price(code, r.low));
    setText(at(4, 2), count(r.csz));
    setText(at(4, 4), count(r.cpp));
    setText(at(5, 2), count(r.cxd));
    // The pair beside the falling count has no title, and row 6 holds no index figures.
    setText(at(5, 4), {});
    setText(at(6, 2), {});
    setText(at(6, 4), {});
    // Rows 7 to 9 exist only in the Hang Seng layout. The counts follow kHangSengPairs: unchanged
    // in (8, 4), rising in (9, 2), falling in (9, 4).
    if (hangSeng) {
        setText(at(7, 2), known(r.ssl, 2));
        setText(at(7, 4), price(code, r.fshijinglv));
        setText(at(8, 2), big(r.totalValue));
        setText(at(8, 4), count(r.hk_cpp));
        setText(at(9, 2), count(r.hk_csz));
        setText(at(9, 4), count(r.hk_cxd));
    }
    // Rising and falling counts get fixed colours. Row 9 is coloured for plain indexes too, where
    // it is hidden; priceColors clears it when another kind of security is filled.
    setColor(at(4, 2), riseKey());
    setColor(at(9, 2), riseKey());
    setColor(at(5, 2), fallKey());
    setColor(at(9, 4), fallKey());
    const float prevclose = r.prevclose;
    setColor(at(2, 2), upDownColor(r.open, prevclose));
    setColor(at(3, 2), upDownColor(r.high, prevclose));
    setColor(at(3, 4), upDownColor(r.low, prevclose));
    // The trades or volume cell is the open in every other fill: a count takes no rise or fall colour, so
    // none left by the security shown before may stay on it.
    plain({at(1, 4)});
    if (hangSeng) {
        setColor(at(1, 2), kColorApp);
    }
}

// Fills the futures layout for a night session: prices, totals and open interest come from the
// night response, while shakePer, lp and wp come from the ordinary quote and carry no night mark.
void StockDetailOfIndicatorsModel_English::fillNight(const RDSTTFRAME_DATA_NIGHTTRADEResponse* night,
                                                     const IndicatorsQuote& r) {
    const std::string& code = r.code;
    const RDSTTFRAME_DATA_NIGHTTRADEResponse zero;
    // A null `night` is replaced by a default-constructed response that lives until the method
    // returns, so every read below goes through one valid reference.
    const RDSTTFRAME_DATA_NIGHTTRADEResponse& n = night ? *night : zero;
    const auto marked = [](double value, const std::string& text) {
        // A value of 0 leaves just the night mark; any other value is shown as the mark followed
        // by its formatted text.
        return value == 0 ? std::string(kNightMark) : std::string(kNightMark) + text;
    };
    setText(at(1, 2), marked(n.fTurnover(), big0(n.fTurnover())));
    setText(at(1, 4), marked(n.fOpen(), price(code, n.fOpen())));
    setText(at(2, 2), marked(n.nTickCount(), big0(n.nTickCount())));
    setText(at(2, 4), marked(n.fPreClose(), price(code, n.fPreClose())));
    setText(at(3, 2), marked(n.fHigh(), price(code, n.fHigh())));
    setText(at(3, 4), marked(n.fLow(), price(code, n.fLow())));
    setText(at(4, 2), amp(r.shakePer));
    setText(at(4, 4), big(static_cast<double>(r.lp)));
    setText(at(5, 2), marked(n.fOI(), big(n.fOI())));
    setText(at(5, 4), big(static_cast<double>(r.wp)));
    const float prevclose = r.prevclose;
    setColor(at(1, 4), upDownColor(r.open, prevclose));
    setColor(at(3, 2), upDownColor(r.high, prevclose));
    setColor(at(3, 4), upDownColor(r.low, prevclose));
}

}  // namespace kq
