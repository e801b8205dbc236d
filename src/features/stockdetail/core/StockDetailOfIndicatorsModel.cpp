/*
 * Writes the titles, values, colours and label positions of a grid of key figures for one
 * security, seven rows by six columns. A layout method puts title keys and placeholders in the
 * cells, sets which rows show and, for most kinds of security, rewrites entries of m_constraints;
 * fill or fillNight then writes values into the same cells. The two halves meet only by cell
 * position, so a title table and its fill have to change together. Cells, colours and constraints
 * outlive a security, so each layout and fill has to replace what an earlier one left. A layout
 * run after its fill would put placeholders over the values.
 */
#include "features/stockdetail/core/StockDetailOfIndicatorsModel.h"

#include "features/stockdetail/core/IndicatorsQuote.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_NIGHTTRADEResponse.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/reference/StockBaseInfor.h"

#include <iterator>

namespace kq {

namespace {

using Table = IndicatorsConstraintTable;

// Title keys, three to a grid row: entry [r][p] is the title in row r + 1, column 2p + 1, and its
// value goes one column to the right. For example [3][2], "外    盘", titles cell (4, 5), so
// ShowNormalData_Stock_HK writes r.wp to (4, 6).
constexpr const char* kHKTitles[7][3] = {
    {"成交额", "开盘价", "最高价"},       {"成交量", "昨收价", "最低价"},
    {"笔    数", "平均价", "每    手"},   {"量    比", "振    幅", "外    盘"},
    {"委    比", "换手率", "内    盘"},   {"市盈率", "净    资", "52周最高"},
    {"市    值", "盈    利", "52周最低"},
};
// The limit prices 涨停价 and 跌停价 take the third pair of rows 3 and 4, which moves 量比 and 委比 up one
// row from their Hong Kong places.
constexpr const char* kAGTitles[7][3] = {
    {"成交额", "开盘价", "最高价"},       {"成交量", "昨收价", "最低价"},
    {"量    比", "振    幅", "涨停价"},   {"委    比", "换手率", "跌停价"},
    {"内    盘", "外    盘", "净    资"}, {"流通股", "流通值", "市盈率"},
    {"总股本", "总市值", "盈    利"},
};
constexpr const char* kUSTitles[7][3] = {
    {"成交额", "开盘价", "最高价"},       {"成交量", "昨收价", "最低价"},
    {"笔    数", "振    幅", "52周高"},   {"量    比", "换手率", "52周低"},
    {"委    比", "内    盘", "外    盘"}, {"流通股本", "总股本", "总市值"},
    {"市盈率", "盈    利", "净    资"},
};
constexpr const char* kIndexTitles[3][3] = {
    {"成交额", "开盘价", "最高价"},
    {"成交量", "昨收价", "最低价"},
    {"上    涨", "平    盘", "下    跌"},
};
// Goes into rows 5 and 6, below the three rows of kIndexTitles. 上涨, 平盘 and 下跌 thus appear twice on
// that card, and each set has its own counts in the fill.
constexpr const char* kHangSengTitles[2][3] = {
    {"市盈率", "市净率", "市    值"},
    {"上    涨", "平    盘", "下    跌"},
};
// Only the first pair of the last row is ever seen: ShowNormal_QiHuo hides columns 3 to 6 of row
// 4.
constexpr const char* kFuturesTitles[4][3] = {
    {"总    张", "今    开", "最    高"},
    {"总    笔", "昨    收", "最    低"},
    {"外    盘", "振    幅", "未    平"},
    {"内    盘", "振    幅", "外    盘"},
};
// The empty keys in rows 6 and 7 leave a pair without a title. writeTitles still gives its value
// cell a placeholder, which writeWarrantLayout then removes.
constexpr const char* kWarrantTitles[7][3] = {
    {"成交额", "开盘价", "最高价"}, {"成交量", "昨收价", "最低价"},     {"笔    数", "振    幅", "溢    价"},
    {"收回价", "打和点", "街货率"}, {"行使价", "换股比率", "每    手"}, {"杠杆比率", "到期日期", ""},
    {"对冲值", "最后交易", ""},
};

// A third of 200 points, about 66.7: the width the stock layouts give the value cells (6, 4) and
// (7, 4).
const double kWide = 200.0 / 3;

// Rows 4 to 7 of the stock layouts: the cells that several layouts move, with the same keys in each.
constexpr int kMoved = 11;

}  // namespace

// The base class gets the grid size, 7 rows by 6 columns, that the row and column loops below rely
// on.
StockDetailOfIndicatorsModel::StockDetailOfIndicatorsModel(const AppSetting& setting, const AppUser& user)
    : IndicatorsGridCells(7, 6, setting, user) {}

int32_t StockDetailOfIndicatorsModel::setHighValue(int32_t category, const std::string& code,
                                                   const std::string& securityType) {
    // Each height is 23 points times the number of rows the layout shows: 3 × 23 = 69, 4 × 23 =
    // 92, 6 × 23 = 138 and 7 × 23 = 161. A layout that shows more or fewer rows needs a new height
    // here.
    switch (category) {
    case 1:
    case 7:
        return 69;
    case 2:
    case 4:
    case 6:
    case 8:
    case 12:
        return 161;
    case 3:
        // The Hang Seng layout shows six rows, the third of them under the band's row 4 excluded
        // from data, while other indexes of this category show three.
        return code == "EHSI" ? 138 : 69;
    case 9:
        return 92;
    default:
        // Category 5 has no case of its own and arrives here with 11 and unknown categories, so
        // the security type decides between three rows and seven.
        return ReportBase::isIndex(securityType) ? 69 : 161;
    }
}

// `keys` starts at the row `from`, not at row 1: with from = 5, keys[0] fills row 5. That lets the
// Hang Seng layout place a two-row table lower in the grid. Each value cell is reset as well, so
// no figure of the previous security stays under a new title.
void StockDetailOfIndicatorsModel::writeTitles(const char* const (*keys)[3], int from, int to) {
    for (int row = from; row <= to; ++row) {
        for (int pair = 0; pair < 3; ++pair) {
            setTitle(at(row, 2 * pair + 1), keys[row - from][pair]);
            setText(at(row, 2 * pair + 2), kPlaceholder);
        }
    }
}

void StockDetailOfIndicatorsModel::showRows(int from, int to, bool hidden) {
    for (int row = from; row <= to; ++row) {
        for (int column = 1; column <= 6; ++column) {
            setHidden(at(row, column), hidden);
        }
    }
}

// Rewrites top, left and width of each listed cell and leaves every other entry of m_constraints
// alone. Positions are relative to other cells, so moving one cell can carry along those that
// refer to it.
void StockDetailOfIndicatorsModel::applyMoves(const Move* moves, size_t count) {
    // Splits a two-digit key into row and column: 43 / 10 = 4 and 43 % 10 = 3. This works because
    // both stay below 10.
    const auto cellOf = [](int rc) { return Table::cellOf(rc / 10, rc % 10); };
    for (size_t i = 0; i < count; ++i) {
        const Move& m = moves[i];
        const int view = cellOf(m.cell);
        // The top lies 6 points below the bottom of the reference cell, usually the one above in
        // the same column or in column 1.
        m_constraints.update(view, Table::Attr::top, cellOf(m.topRef), Table::Attr::bottom, 6);
        // 0 can stand for the grid's edge because rows and columns count from 1, so no cell has
        // that key. {41, 31, 0, 4, 40} starts 4 points from the left edge; {65, 51, 64, -6, 42}
        // starts 6 points before the right end of (6, 4).
        if (m.leftRef == 0) {
            m_constraints.update(view, Table::Attr::left, Table::kView, Table::Attr::left, m.leftConstant);
        } else {
            m_constraints.update(view, Table::Attr::left, cellOf(m.leftRef), Table::Attr::right,
                                 m.leftConstant);
        }
        m_constraints.update(view, Table::Attr::width, Table::kNone, Table::Attr::width, m.width);
    }
    // The updates above go straight to the constraint table and not through the cell setters, so
    // the change is signalled here, once for the whole batch.
    touch();
}

void StockDetailOfIndicatorsModel::ShowNormal_Stock_HK() {
    writeTitles(kHKTitles, 1, 7);
    showRows(4, 7, false);
    setTitleBandHidden(true);
    setDottedLineHidden(true);
    // Lists all eleven shared cells even where a value equals another layout's, since the table
    // keeps the last update. Without the entry for 63, its left constant would stay at -10 after a
    // US stock, where this layout needs 0.
    static const Move kMoves[kMoved] = {
        {41, 31, 0, 4, 40},  {43, 33, 42, 0, 40},    {53, 43, 52, 0, 40},    {55, 41, 54, 0, 40},
        {61, 51, 0, 4, 40},  {63, 53, 62, 0, 40},    {64, 53, 63, 0, kWide}, {65, 51, 64, -6, 42},
        {73, 63, 72, 0, 40}, {74, 61, 73, 0, kWide}, {75, 61, 74, -6, 42},
    };
    applyMoves(kMoves, kMoved);
}

void StockDetailOfIndicatorsModel::ShowNormal_Stock_AG() {
    writeTitles(kAGTitles, 1, 7);
    showRows(4, 7, false);
    setTitleBandHidden(true);
    setDottedLineHidden(true);
    static const Move kMoves[kMoved] = {
        {41, 31, 0, 4, 40},  {43, 33, 42, 0, 40},    {53, 43, 52, 0, 40},    {55, 41, 54, 0, 40},
        {61, 51, 0, 4, 40},  {63, 53, 62, 0, 40},    {64, 53, 63, 0, kWide}, {65, 51, 64, -6, 40},
        {73, 63, 72, 0, 40}, {74, 61, 73, 0, kWide}, {75, 61, 74, -6, 40},
    };
    applyMoves(kMoves, kMoved);
}

void StockDetailOfIndicatorsModel::ShowNormal_Stock_US() {
    writeTitles(kUSTitles, 1, 7);
    showRows(4, 7, false);
    setTitleBandHidden(true);
    setDottedLineHidden(true);
    // Differs from the other stock layouts in row 6: the four-character title 流通股本 gets 50 points
    // instead of 40, and (6, 3) starts 10 points further left relative to (6, 2).
    static const Move kMoves[kMoved] = {
        {41, 31, 0, 4, 40},  {43, 33, 42, 0, 40},    {53, 43, 52, 0, 40},    {55, 41, 54, 0, 40},
        {61, 51, 0, 4, 50},  {63, 53, 62, -10, 40},  {64, 53, 63, 0, kWide}, {65, 51, 64, -6, 40},
        {73, 63, 72, 0, 40}, {74, 61, 73, 0, kWide}, {75, 61, 74, -6, 40},
    };
    applyMoves(kMoves, kMoved);
}

void StockDetailOfIndicatorsModel::ShowNormal_zhiShu() {
    writeTitles(kIndexTitles, 1, 3);
    // Only the first three rows hold index figures. The lower rows keep their old text and
    // constraints, which is harmless to the display as long as they stay hidden.
    showRows(4, 7, true);
    setTitleBandHidden(true);
}

// Shows six rows: the three common index rows, row 4 as the place of the title band, and two more
// rows of figures below it.
void StockDetailOfIndicatorsModel::ShowHangSeng_zhiShu() {
    writeTitles(kIndexTitles, 1, 3);
    setTitleBandHidden(false);
    setDottedLineHidden(true);
    // Row 4 stays visible under the band, so its cells are blanked; otherwise the titles and
    // values of an earlier seven-row layout would show there.
    for (int column = 1; column <= 6; ++column) {
        setText(at(4, column), " ");
    }
    writeTitles(kHangSengTitles, 5, 6);
    showRows(4, 6, false);
    showRows(7, 7, true);
}

// Shared by ShowNormal_NiuXiongZheng and ShowNormal_WoLun, which differ only in the title of (4,
// 1) and in the position data of row 4. This is the one layout that shows the dotted line.
void StockDetailOfIndicatorsModel::writeWarrantLayout(bool warrant) {
    writeTitles(kWarrantTitles, 1, 7);
    // Has to follow writeTitles, which has just put 收回价 in this cell. fillWarrantTerms makes the
    // matching choice for the value next to it.
    if (warrant) {
        setTitle(at(4, 1), "引伸波幅");
    }
    // These two value cells have no title, so the placeholder from writeTitles is taken out again.
    setText(at(6, 6), {});
    setText(at(7, 6), {});
    showRows(4, 7, false);
    setTitleBandHidden(true);
    setDottedLineHidden(false);
    static const Move kCBBC[kMoved] = {
        {41, 31, 0, 4, 40},  {43, 33, 42, 0, 40},   {53, 43, 52, 0, 50},  {55, 41, 54, -10, 40},
        {61, 51, 0, 4, 50},  {63, 53, 62, -10, 50}, {64, 53, 63, 0, 80},  {65, 51, 64, -6, 50},
        {73, 63, 72, 0, 50}, {74, 61, 73, 0, 80},   {75, 61, 74, -6, 50},
    };
    // Equal to kCBBC except for two cells: (4, 1) widens from 40 to 50 points for the longer title
    // 引伸波幅, and (4, 3) starts 10 points further left relative to (4, 2).
    static const Move kWarrant[kMoved] = {
        {41, 31, 0, 4, 50},  {43, 33, 42, -10, 40}, {53, 43, 52, 0, 50},  {55, 41, 54, -10, 40},
        {61, 51, 0, 4, 50},  {63, 53, 62, -10, 50}, {64, 53, 63, 0, 80},  {65, 51, 64, -6, 50},
        {73, 63, 72, 0, 50}, {74, 61, 73, 0, 80},   {75, 61, 74, -6, 50},
    };
    applyMoves(warrant ? kWarrant : kCBBC, kMoved);
}

void StockDetailOfIndicatorsModel::ShowNormal_NiuXiongZheng() {
    writeWarrantLayout(false);
}

void StockDetailOfIndicatorsModel::ShowNormal_WoLun() {
    writeWarrantLayout(true);
}

void StockDetailOfIndicatorsModel::ShowNormal_QiHuo() {
    writeTitles(kFuturesTitles, 1, 4);
    // Row 4 is half used: one pair stays visible and the other two are hidden cell by cell,
    // because showRows works on whole rows.
    setHidden(at(4, 1), false);
    setHidden(at(4, 2), false);
    for (int column = 3; column <= 6; ++column) {
        setHidden(at(4, column), true);
    }
    showRows(5, 7, true);
    setTitleBandHidden(true);
    setDottedLineHidden(true);
    // (4, 1) is the only visible title among the moved cells. The other ten keep the previous
    // layout's constraints, and the next stock or warrant layout sets them all again.
    static const Move kMoves[1] = {{41, 31, 0, 4, 40}};
    applyMoves(kMoves, 1);
}

// Picks the fill by category and, for some categories, by the user's rights. Where nothing is
// written, the placeholders of the layout remain.
void StockDetailOfIndicatorsModel::fill(int32_t category, const IndicatorsQuote& r, const std::string& code) {
    switch (category) {
    case 1:
        ShowNormalData_ZhiShu(r, code);
        break;
    case 2:
        // hgt from 1 to 3 takes precedence over isRemoveAService: with the service removed, a
        // stock with hgt 2 still gets its figures, while one with hgt 0 keeps placeholders.
        if (r.hgt >= 1 && r.hgt <= 3) {
            ShowNormalData_Stock_AG(r, code);
        } else if (m_context.isRemoveAService) {
            ShowNormalData_Stock_limit();
        } else {
            ShowNormalData_Stock_AG(r, code);
        }
        break;
    case 3:
        code == "EHSI" ? ShowData_HangSengZhiShu(r, code) : ShowNormalData_ZhiShu(r, code);
        break;
    case 4: {
        const std::string& type = r.securityType;
        // The market of a Hong Kong code is the one named "HK" ("EQ" codes excepted).
        const bool denied = m_context.hasChannelPermission && !m_context.hasChannelPermission(code, type);
        // Both conditions have to hold. A refused code from another market still gets the full
        // fill, and with no hasChannelPermission callback set nothing is refused.
        if (denied && ReportBase::getStockMarketNameWithCode(code) == "HK") {
            ShowNormalData_Stock_limit();
        } else {
            ShowNormalData_Stock_HK(r, code);
        }
        break;
    }
    case 7:
        // Without real-time rights no cell is written, so a US index shows only what its layout
        // left.
        if (m_context.hasUSRealTime()) {
            ShowNormalData_ZhiShu(r, code);
        }
        break;
    case 8:
        m_context.hasUSRealTime() ? ShowNormalData_Stock_US(r, code) : ShowNormalData_Stock_BMPUS(r, code);
        break;
    case 6:
        ShowNormalData_NiuXiong(r, code);
        break;
    case 5:
        ShowNormalData_WoLun(r, code);
        break;
    case 9:
        ShowNormalData_QiHuo(r, code);
        break;
    case 11:
        // Takes the same fill as category 2 but without its checks on hgt and isRemoveAService.
        ShowNormalData_Stock_AG(r, code);
        break;
    case 12:
        // Taiwan shares the Hong Kong fill; no depth levels, so its imbalance stays 0 and never flashes.
        ShowNormalData_Stock_HK(r, code);
        break;
    default:
        break;
    }
}

// Fills the four price cells that stock, warrant and futures fills have in common. The index fills
// write high and low themselves, exactly as received.
void StockDetailOfIndicatorsModel::writeOpenHighLow(const IndicatorsQuote& r, const std::string& code) {
    const float nominal = r.nominal;
    const float high = r.high;
    const float low = r.low;
    setText(at(1, 4), price(code, r.open));
    // The current price widens the day's range when it lies outside it: with a high of 10.20 and a
    // nominal of 10.30 the cell shows 10.30. The low below works the same way downwards.
    setText(at(1, 6), price(code, high > nominal ? high : nominal));
    setText(at(2, 4), price(code, r.prevclose));
    setText(at(2, 6), price(code, nominal > low ? low : nominal));
}

void StockDetailOfIndicatorsModel::fullFillColors(const IndicatorsQuote& r) {
    // The index fills colour (3, 2) and (3, 6), and the Hang Seng fill also (6, 2) and (6, 6).
    // Other securities show neutral figures there, so the colours are reset.
    for (const int rc : {32, 62, 36, 66}) {
        setColor(at(rc / 10, rc % 10), kColorApp);
    }
    const float prevclose = r.prevclose;
    // The sign of the difference from the previous close selects the colour: an open of 10.5
    // against 10.0 passes +0.5, an open of 9.8 passes -0.2.
    setColor(at(1, 4), colorWithValue(r.open - prevclose));
    setColor(at(1, 6), colorWithValue(r.high - prevclose));
    setColor(at(2, 6), colorWithValue(r.low - prevclose));
}

void StockDetailOfIndicatorsModel::ShowNormalData_Stock_HK(const IndicatorsQuote& r,
                                                           const std::string& code) {
    setText(at(1, 2), big(r.turnover));
    writeOpenHighLow(r, code);
    std::string volume = big(r.shares);
    // The unit is appended for language 1 only; other languages show the bare number.
    if (m_context.lang == 1) {
        volume += localized("股");
    }
    setText(at(2, 2), volume);
    setText(at(3, 2), count(r.tickCount));
    setText(at(3, 4), price(code, r.avgPrice));
    setText(at(3, 6), returnStringWithInt(r.lot));
    // The watched number and the cell to flash are passed together, so if the trade count moves to
    // another cell, this call has to move with it.
    watchFlash(kLayerTrades, static_cast<float>(r.tickCount), at(3, 2));
    setText(at(4, 2), lb(r.lb, r.lbKnown));
    setText(at(4, 4), amp(r.shakePer));
    setText(at(4, 6), big(static_cast<double>(r.wp)));
    // Computed once, so that the text and the flash below work from the same ratio.
    const float ratio = weibiOf(r);
    setText(at(5, 2), pct(ratio));
    setText(at(5, 4), pct(r.hsl));
    setText(at(5, 6), big(static_cast<double>(r.lp)));
    watchFlash(kLayerRatio, ratio, at(5, 2));
    setText(at(6, 2), known(r.ssl, 2));
    setText(at(6, 4), known(r.jzc, 4));
    setText(at(6, 6), knownPrice(code, r.h52));
    setText(at(7, 2), positiveBig(r.ltTotalValue));
    setText(at(7, 4), known(r.mgsy, 4));
    setText(at(7, 6), knownPrice(code, r.l52));
    fullFillColors(r);
}

void StockDetailOfIndicatorsModel::ShowNormalData_Stock_AG(const IndicatorsQuote& r,
                                                           const std::string& code) {
    setText(at(1, 2), big(r.turnover));
    writeOpenHighLow(r, code);
    const bool star = ReportBase::isKeChuang(code);
    // Volume is shown in lots of 100 shares, except for isKeChuang codes, which stay in shares:
    // 1,250,000 shares become 12,500 with 手, or remain 1,250,000 with 股. The division applies in
    // every language, the unit only in language 1.
    const float divisor = star ? 1.0f : 100.0f;
    std::string volume = big(r.shares / static_cast<double>(divisor));
    if (m_context.lang == 1) {
        volume += localized(star ? "股" : "手");
    }
    setText(at(2, 2), volume);
    setText(at(3, 2), lb(r.lb, r.lbKnown));
    setText(at(3, 4), amp(r.shakePer));
    setText(at(3, 6), knownPrice(code, r.fZtjg));
    setText(at(4, 2), pct(weibiOf(r)));
    setText(at(4, 4), pct(r.hsl));
    setText(at(4, 6), knownPrice(code, r.fDtjg));
    setText(at(5, 2), big(static_cast<double>(r.lp)));
    setText(at(5, 4), big(static_cast<double>(r.wp)));
    setText(at(5, 6), known(r.jzc, 4));
    setText(at(6, 2), big(r.ltgb));
    setText(at(6, 4), positiveBig(r.ltTotalValue));
    setText(at(6, 6), known(r.ssl, 2));
    setText(at(7, 2), big(r.zgb));
    setText(at(7, 4), big(r.totalValue));
    setText(at(7, 6), known(r.mgsy, 4));
    fullFillColors(r);
}

// Writes no text, so the layout's placeholders stand in for the figures. It resets the seven cells
// that any fill in this class colours, so that a placeholder doesn't keep the rise or fall colour
// of the previous security.
void StockDetailOfIndicatorsModel::ShowNormalData_Stock_limit() {
    for (const int rc : {32, 62, 36, 66, 14, 16, 26}) {
        setColor(at(rc / 10, rc % 10), kColorApp);
    }
}

void StockDetailOfIndicatorsModel::ShowNormalData_Stock_BMPUS(const IndicatorsQuote& r,
                                                              const std::string& code) {
    // The previous close is the one figure shown without US real-time rights; the other cells keep
    // their placeholders.
    setText(at(2, 4), price(code, r.prevclose));
}

void StockDetailOfIndicatorsModel::ShowNormalData_Stock_US(const IndicatorsQuote& r,
                                                           const std::string& code) {
    setText(at(1, 2), big(r.turnover));
    writeOpenHighLow(r, code);
    setText(at(2, 2), big(r.shares));
    setText(at(3, 2), count(r.tickCount));
    setText(at(3, 4), amp(r.shakePer));
    setText(at(3, 6), knownPrice(code, r.h52));
    setText(at(4, 2), lb(r.lb, r.lbKnown));
    setText(at(4, 4), pct(r.hsl));
    setText(at(4, 6), knownPrice(code, r.l52));
    setText(at(5, 2), pct(weibiOf(r)));
    setText(at(5, 4), big(static_cast<double>(r.lp)));
    setText(at(5, 6), big(static_cast<double>(r.wp)));
    setText(at(6, 2), big(r.ltgb));
    setText(at(6, 4), big(r.zgb));
    setText(at(6, 6), positiveBig(r.ltTotalValue));
    setText(at(7, 2), known(r.ssl, 2));
    setText(at(7, 4), known(r.mgsy, 4));
    setText(at(7, 6), known(r.jzc, 4));
    fullFillColors(r);
}

void StockDetailOfIndicatorsModel::ShowNormalData_ZhiShu(const IndicatorsQuote& r, const std::string& code) {
    setText(at(1, 2), big(r.turnover));
    setText(at(1, 4), price(code, r.open));
    setText(at(1, 6), price(code, r.high));
    std::string volume = big(r.shares);
    // The unit is added to r.shares as it arrives, with no division by 100 as in the A-share fill.
    if (ReportBase::isChinaMarket(code) && m_context.lang == 1) {
        volume += localized("手");
    }
    setText(at(2, 2), volume);
    setText(at(2, 4), price(code, r.prevclose));
    setText(at(2, 6), price(code, r.low));
    setText(at(3, 2), count(r.csz));
    setText(at(3, 4), count(r.cpp));
    setText(at(3, 6), count(r.cxd));
    // The counts of rising and falling members get fixed colours, whatever their size; the
    // unchanged count in between gets none.
    setColor(at(3, 2), riseKey());
    setColor(at(3, 6), fallKey());
    const float prevclose = r.prevclose;
    setColor(at(1, 4), colorWithValue(r.open - prevclose));
    setColor(at(1, 6), colorWithValue(r.high - prevclose));
    setColor(at(2, 6), colorWithValue(r.low - prevclose));
}

void StockDetailOfIndicatorsModel::ShowData_HangSengZhiShu(const IndicatorsQuote& r,
                                                           const std::string& code) {
    setText(at(1, 2), big(r.turnover));
    setText(at(1, 4), price(code, r.open));
    setText(at(1, 6), price(code, r.high));
    setText(at(2, 2), big(static_cast<double>(r.nzongbi)));
    setText(at(2, 4), price(code, r.prevclose));
    setText(at(2, 6), price(code, r.low));
    setText(at(3, 2), count(r.csz));
    setText(at(3, 4), count(r.cpp));
    setText(at(3, 6), count(r.cxd));
    // Values resume at row 5, because row 4 lies under the title band.
    setText(at(5, 2), known(r.ssl, 2));
    setText(at(5, 4), price(code, r.fshijinglv));
    setText(at(5, 6), big(r.totalValue));
    // A second set of counts, from the hk_ fields, separate from the csz, cpp and cxd shown in row
    // 3. Both sets are coloured alike below.
    setText(at(6, 2), count(r.hk_csz));
    setText(at(6, 4), count(r.hk_cpp));
    setText(at(6, 6), count(r.hk_cxd));
    setColor(at(3, 2), riseKey());
    setColor(at(6, 2), riseKey());
    setColor(at(3, 6), fallKey());
    setColor(at(6, 6), fallKey());
    const float prevclose = r.prevclose;
    setColor(at(1, 4), colorWithValue(r.open - prevclose));
    setColor(at(1, 6), colorWithValue(r.high - prevclose));
    setColor(at(2, 6), colorWithValue(r.low - prevclose));
}

void StockDetailOfIndicatorsModel::fillWarrantTerms(const IndicatorsQuote& r, const std::string& code,
                                                    bool warrant) {
    setText(at(1, 2), big(r.turnover));
    writeOpenHighLow(r, code);
    setText(at(2, 2), big(r.shares));
    setText(at(3, 2), count(r.tickCount));
    setText(at(3, 4), amp(r.shakePer));
    // The terms arrive as finished text and are shown unchanged, apart from the percent sign added
    // to outOfMarketPer: "12.5" becomes "12.5%".
    const IndicatorsQuote::WarrantTexts& info = r.warrant;
    setText(at(3, 6), info.premium);
    // Has to agree with the title writeWarrantLayout chose for (4, 1): 引伸波幅 for a warrant, 收回价
    // otherwise.
    setText(at(4, 2), warrant ? info.impliedVolatility : info.callPrice);
    setText(at(4, 4), info.equivalentPrice);
    setText(at(4, 6), info.outOfMarketPer + "%");
    setText(at(5, 2), info.subscriptionPrice);
    setText(at(5, 4), info.hgbl);
    setText(at(5, 6), returnStringWithInt(r.lot));
    setText(at(6, 2), info.ggbl);
    setText(at(6, 4), info.expiryDate);
    setText(at(6, 6), {});
    setText(at(7, 2), info.delta);
    setText(at(7, 4), info.lastTradeDate);
    fullFillColors(r);
}

void StockDetailOfIndicatorsModel::ShowNormalData_NiuXiong(const IndicatorsQuote& r,
                                                           const std::string& code) {
    fillWarrantTerms(r, code, false);
}

void StockDetailOfIndicatorsModel::ShowNormalData_WoLun(const IndicatorsQuote& r, const std::string& code) {
    fillWarrantTerms(r, code, true);
}

void StockDetailOfIndicatorsModel::ShowNormalData_QiHuo(const IndicatorsQuote& r, const std::string& code) {
    // Futures use the shared quote fields in their own places: r.shares goes under 总张 in row 1,
    // and r.turnover under 未平 in (3, 6).
    setText(at(1, 2), big0(r.shares));
    writeOpenHighLow(r, code);
    setText(at(2, 2), count(r.tickCount));
    setText(at(3, 2), big(static_cast<double>(r.wp)));
    setText(at(3, 4), amp(r.shakePer));
    setText(at(3, 6), big(r.turnover));
    setText(at(4, 2), big(static_cast<double>(r.lp)));
    fullFillColors(r);
}

// Writes into the futures layout from two sources: prices, totals and open interest come from the
// night response, while wp, lp and shakePer come from the ordinary quote.
void StockDetailOfIndicatorsModel::fillNight(const RDSTTFRAME_DATA_NIGHTTRADEResponse* night,
                                             const IndicatorsQuote& r) {
    const std::string& code = r.code;
    const RDSTTFRAME_DATA_NIGHTTRADEResponse zero;
    // With no night response, a default-constructed one takes its place, so the lines below need
    // no null checks. `zero` is a local of the whole method, so the reference stays valid to the
    // end.
    const RDSTTFRAME_DATA_NIGHTTRADEResponse& n = night ? *night : zero;
    const auto marked = [](double value, const std::string& text) {
        // Values from the night response carry the night mark. A value of 0 shows the mark alone,
        // so a missing open doesn't appear as a price of zero.
        return value == 0 ? std::string(kNightMark) : std::string(kNightMark) + text;
    };
    setText(at(1, 2), marked(n.fTurnover(), big0(n.fTurnover())));
    setText(at(1, 4), marked(n.fOpen(), price(code, n.fOpen())));
    setText(at(1, 6), marked(n.fHigh(), price(code, n.fHigh())));
    setText(at(2, 2), marked(n.nTickCount(), big0(n.nTickCount())));
    setText(at(2, 4), marked(n.fPreClose(), price(code, n.fPreClose())));
    setText(at(2, 6), marked(n.fLow(), price(code, n.fLow())));
    setText(at(3, 2), big(static_cast<double>(r.wp)));
    setText(at(3, 4), amp(r.shakePer));
    setText(at(3, 6), marked(n.fOI(), big(n.fOI())));
    setText(at(4, 2), big(static_cast<double>(r.lp)));
    for (const int rc : {32, 62, 36, 66}) {
        setColor(at(rc / 10, rc % 10), kColorApp);
    }
    // Night prices are compared with the night response's own previous close, not with
    // r.prevclose.
    setColor(at(1, 4), colorWithValue(n.fOpen() - n.fPreClose()));
    setColor(at(1, 6), colorWithValue(n.fHigh() - n.fPreClose()));
    setColor(at(2, 6), colorWithValue(n.fLow() - n.fPreClose()));
}

}  // namespace kq
