/*
 * Defines the columns of the two quote tables and fills their cells. One static table gives each
 * identifier its title, widths, alignment and sort number; the identifier lists choose and order
 * the columns of a page, and columnWithIndentifier joins the two. Cells are filled by fill, which
 * both update methods call and which differs only by whether the cell is layer-drawn. It tries the
 * contract's own columns first, then the turnover shares, then those that read the quote row. The
 * cell is changed in place, so what a branch does not set stays as it was.
 */
#include "features/warrant/core/VQWarrantColumns.h"

#include "features/warrant/core/VQWarrantTableViewModel.h"
#include "foundation/AppSetting.h"
#include "foundation/Preferences.h"
#include "marketdata/model/records/PriceChangeText.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/model/records/VQWarrantInfo.h"
#include "platform/Bundle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>
#include <optional>

namespace kq {

namespace {

using Alignment = VQWarrantColumns::Alignment;

// The fixed data of one column. A new column needs a row in the table below and a branch in fill
// or fillWarrantText; it appears on a page once its identifier is in that page's list. Identifiers
// are matched exactly, case included: "Shj" and "shj" would be two columns.
struct WarrantColumnRow {
    std::string_view identifier;
    std::string_view titleKey;
    double englishWidth;
    double width;
    Alignment alignment;
    int32_t sortId;
};

constexpr Alignment L = Alignment::Left;
constexpr Alignment C = Alignment::Center;
constexpr Alignment R = Alignment::Right;

// clang-format off
constexpr WarrantColumnRow kWarrantColumnRows[] = {
    {"code", "warrant_code", 60, 60, C, 0},
    {"name", "名称", 134, 125, L, 1},
    {"nowprice", "现价", 90, 80, R, 6},
    {"spreadprice", "涨跌", 80, 80, R, 15},
    {"turnover", "涨幅%", 80, 80, R, 16},
    {"openprice", "开盘价", 70, 70, R, 3},
    {"hightprice", "最高价", 70, 70, R, 4},
    {"lowprice", "最低价", 70, 70, R, 5},
    {"trademoney", "成交金额", 70, 70, R, 8},
    {"zl", "成交量", 70, 70, R, 7},
    {"bl", "买入量", 70, 70, R, 10},
    {"sl", "卖出量", 70, 70, R, 12},
    {"buyprice", "买价", 70, 70, R, 9},
    {"sellprice", "卖价", 70, 70, R, 11},
    {"zf", "振幅%", 70, 70, R, 19},
    {"lsbf", "历史波幅%", 122, 80, R, 0},
    {"yspcj", "衍生品成交%", 133, 90, R, 0},
    {"relatedcj", "认股证成交%", 122, 90, R, 0},
    {"nxcj", "牛熊证成交%", 105, 90, R, 0},
    {"detail", "详细", 95, 70, C, 0},
    {"yijia", "溢价%", 70, 70, R, 60},
    {"Ggbl", "杠杆比率", 70, 70, R, 61},
    {"Yxgg", "实际杠杆", 83, 70, R, 62},
    {"Dcz", "对冲值%", 70, 70, R, 63},
    {"Ysbf", "引伸波幅%", 112, 70, R, 64},
    {"Lb", "类别", 80, 50, C, 65},
    {"Xsj", "行使价", 70, 70, R, 66},
    {"Dhj", "打和点", 82, 70, R, 67},
    {"Dqr", "到期日", 80, 80, R, 68},
    {"JLDqr", "距离到期日", 90, 70, R, 68},
    {"Shj", "收回价", 70, 70, R, 69},
    {"Shjc", "收回价差", 180, 70, R, 70},
    {"Jshj", "距收回价", 115, 70, R, 71},
    {"ConvRatio", "换股比率", 106, 70, R, 72},
    {"ShrInMarkPerc", "街货量%", 81, 70, R, 73},
    {"DTNZJZ", "内在价值", 90, 90, R, 74},
    {"ZBL", "值博率", 88, 70, R, 75},
};
// clang-format on

const WarrantColumnRow* warrantColumnRow(std::string_view identifier) {
    // A linear search, so the first row would win if an identifier stood in the table twice. The
    // ends of a plain array are pointers, which lets the result be returned as the row's address;
    // it stays valid because the table is static.
    const auto found =
        std::find_if(std::begin(kWarrantColumnRows), std::end(kWarrantColumnRows),
                     [identifier](const WarrantColumnRow& row) { return row.identifier == identifier; });
    return found == std::end(kWarrantColumnRows) ? nullptr : found;
}

// The format must take exactly one double. Text beyond 63 characters is cut off, but "%.2f" of
// even the largest float times 100 needs only about 45.
std::string warrantColumnText(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Zero takes the neutral colour, and so does NaN, since both comparisons are false for it.
std::string_view warrantValueColor(float value) {
    if (value > 0) {
        return Preferences::riseColorKey();
    }
    if (value < 0) {
        return Preferences::fallColorKey();
    }
    return VQWarrantColumns::kAppColorKey;
}

// A cell's colour is either a theme key or a fixed colour. Setting one clears the other here and
// in setWatchlistColor, so that a reused cell does not keep both.
void setKey(VQWarrantColumns::Cell& cell, std::string_view key) {
    cell.colorKey = std::string(key);
    cell.fixedColor.reset();
}

void setWatchlistColor(VQWarrantColumns::Cell& cell, const std::string& code,
                       const VQWarrantColumns::PortfolioLookup& inPortfolio) {
    // The lookup may be empty, and calling an empty std::function throws, so it is tested first.
    // Without a lookup each security counts as outside the watchlist.
    if (inPortfolio && inPortfolio(code)) {
        cell.colorKey.reset();
        cell.fixedColor =
            ThemeColor::fromRGB(VQWarrantColumns::kWatchlistRed, VQWarrantColumns::kWatchlistGreen,
                                VQWarrantColumns::kWatchlistBlue);
    } else {
        setKey(cell, VQWarrantColumns::kOtherSecurityColorKey);
    }
}

void setFlash(VQWarrantColumns::Cell& cell, const SnapShotInternet& row) {
    // Only 1 and -1 set a direction; with another value the cell's flashByRise stays as it was.
    if (row.rise() == 1) {
        cell.flashByRise = true;
    } else if (row.rise() == -1) {
        cell.flashByRise = false;
    }
}

// The figure a quote column shows, and whether a negative one is a figure at all (changes are; prices,
// volumes and amounts are not); nothing for the other columns.
struct WarrantQuoteFigure {
    double value = 0;
    bool signedFigure = false;
};

std::optional<WarrantQuoteFigure> warrantQuoteFigureOf(std::string_view id, const SnapShotInternet& row) {
    const auto amount = [](float value) { return WarrantQuoteFigure{static_cast<double>(value), false}; };
    // A change is a figure only as far as the last price it comes from is one.
    const bool lastIsPrice = std::isfinite(row.nominal()) && row.nominal() >= 0;
    // NaN serves as a mark here: the finiteness test in fill turns it into "--". With a last price
    // of -1, a change of 0.5 shows as "--"; with a last price of 0 it is passed on. The "zf"
    // column goes through here too, so it depends on the last price in the same way.
    const auto change = [lastIsPrice](float value) {
        return WarrantQuoteFigure{
            lastIsPrice ? static_cast<double>(value) : std::numeric_limits<double>::quiet_NaN(), true};
    };
    if (id == "nowprice") return amount(row.nominal());
    if (id == "spreadprice") return change(row.zde());
    if (id == "turnover") return change(row.zdf());
    if (id == "openprice") return amount(row.open());
    if (id == "hightprice") return amount(row.high());
    if (id == "lowprice") return amount(row.low());
    if (id == "trademoney") return amount(row.turnover());
    if (id == "zl") return amount(row.share());
    if (id == "bl") return amount(row.buyVolume1());
    if (id == "sl") return amount(row.sellVolume1());
    if (id == "buyprice") return amount(row.buyPrice1());
    if (id == "sellprice") return amount(row.sellPrice1());
    if (id == "zf") return change(row.shakePer());
    // Columns such as "code" and "name" have no figure to test, and fill lets them through.
    return std::nullopt;
}

// A share of the market's turnover, summed and divided in single precision as the figures arrive.
std::string turnoverShare(float part, float market) {
    // Dividing by 0 would give infinity or NaN, so without market turnover there is no share to
    // show. Otherwise 50 of 400 gives 0.125 and the text "12.50".
    if (market == 0) {
        return "--";
    }
    return warrantColumnText("%.2f", static_cast<double>(part / market) * 100);
}

std::string bidAskPriceText(VQWarrantColumns::Cell& cell, float price, const SnapShotInternet& row,
                            bool layerDrawn) {
    // A price of exactly 0 means no quote on that side. A layer-drawn cell then goes back to the
    // neutral colour; the other kind keeps the colour it has.
    if (price == 0) {
        if (layerDrawn) {
            setKey(cell, VQWarrantColumns::kAppColorKey);
        }
        return "--";
    }
    // The colour compares the quote with the previous close, not with the last price: a bid of
    // 0.52 after a close of 0.50 takes the rise colour even if the last price has since fallen.
    setKey(cell, warrantValueColor(price - row.prvClose()));
    return ReportBase::formatPrice(static_cast<double>(price), row.itemCode());
}

}  // namespace

// The list is built on the first call and returned by reference, valid for the life of the
// program. A variant is made from a copy, as corrStockIdentifiersOfPage does.
const std::vector<std::string>& VQWarrantColumns::defaultCorrStockIdentifiers() {
    static const std::vector<std::string> identifiers = {
        "code", "nowprice",   "spreadprice", "turnover", "buyprice",   "sellprice", "bl",    "sl",
        "zl",   "trademoney", "openprice",   "lowprice", "hightprice", "lsbf",      "yspcj", "relatedcj"};
    return identifiers;
}

const std::vector<std::string>& VQWarrantColumns::defaultRelatedStockIdentifiers() {
    static const std::vector<std::string> identifiers = {
        "detail",   "code",   "Lb",    "Shj",         "Jshj",     "Ggbl",     "zl",        "trademoney",
        "nowprice", "DTNZJZ", "ZBL",   "spreadprice", "turnover", "buyprice", "sellprice", "bl",
        "sl",       "zf",     "yijia", "Xsj",         "Shjc",     "Dhj",      "ConvRatio", "ShrInMarkPerc",
        "Dqr",      "JLDqr",  "name"};
    return identifiers;
}

const std::vector<std::string>& VQWarrantColumns::corrStockIdentifiersOfPage(int type) {
    static const std::vector<std::string> bullBear = [] {
        std::vector<std::string> identifiers = defaultCorrStockIdentifiers();
        // Replaces "relatedcj", which must therefore stay the last entry of the default list.
        // Appending a column there would make this page lose the new one and show both shares.
        identifiers.back() = "nxcj";
        return identifiers;
    }();
    return type == kBullBearPage ? bullBear : defaultCorrStockIdentifiers();
}

const std::vector<std::string>& VQWarrantColumns::relatedStockIdentifiersOfPage(int type) {
    // The same identifiers as the default related list, with "name" moved from the end to second
    // place.
    static const std::vector<std::string> bullBear = {
        "detail",    "name", "code",        "Lb",         "Shj",
        "Jshj",      "Ggbl", "zl",          "trademoney", "nowprice",
        "DTNZJZ",    "ZBL",  "spreadprice", "turnover",   "buyprice",
        "sellprice", "bl",   "sl",          "zf",         "yijia",
        "Xsj",       "Shjc", "Dhj",         "ConvRatio",  "ShrInMarkPerc",
        "Dqr",       "JLDqr"};
    static const std::vector<std::string> warrants = {
        "detail", "name", "code", "nowprice",   "spreadprice", "turnover",      "buyprice", "sellprice",
        "bl",     "sl",   "zl",   "trademoney", "zf",          "yijia",         "Yxgg",     "Dcz",
        "Ysbf",   "Lb",   "Xsj",  "Dhj",        "ConvRatio",   "ShrInMarkPerc", "Dqr",      "JLDqr"};
    // A type other than kBullBearPage gets the warrant list. That list leaves out the call-price
    // columns "Shj", "Jshj" and "Shjc", and has "Yxgg", "Dcz" and "Ysbf", which the other lacks.
    return type == kBullBearPage ? bullBear : warrants;
}

std::vector<VQWarrantColumns::Column> VQWarrantColumns::corrStockColumns(int64_t) {
    return corrStockColumnsOfIdentifiers(defaultCorrStockIdentifiers());
}

std::vector<VQWarrantColumns::Column> VQWarrantColumns::relatedStockColumns(int64_t) {
    return relatedStockColumnsOfIdentifiers(defaultRelatedStockIdentifiers());
}

std::vector<VQWarrantColumns::Column> VQWarrantColumns::corrStockColumnsOfIdentifiers(
    const std::vector<std::string>& identifiers) {
    std::vector<Column> columns;
    columns.reserve(identifiers.size());
    for (const auto& identifier : identifiers) {
        // An identifier without a table row is dropped silently, so the result can be shorter than
        // the list and positions in the two need not match. The order is kept, and a repeated
        // identifier gives a repeated column.
        if (auto column = columnWithIndentifier(identifier)) {
            columns.push_back(std::move(*column));
        }
    }
    return columns;
}

std::vector<VQWarrantColumns::Column> VQWarrantColumns::relatedStockColumnsOfIdentifiers(
    const std::vector<std::string>& identifiers) {
    return corrStockColumnsOfIdentifiers(identifiers);
}

std::optional<VQWarrantColumns::Column> VQWarrantColumns::columnWithIndentifier(std::string_view identifier,
                                                                                uint64_t lang) {
    const WarrantColumnRow* row = warrantColumnRow(identifier);
    if (row == nullptr) {
        return std::nullopt;
    }
    Column column;
    column.identifier = std::string(identifier);
    column.titleKey = std::string(row->titleKey);
    column.title = LocalizedString(row->titleKey);
    // The language argument chooses only the width, as some English titles need more room: "Shjc"
    // is 180 wide in English and 70 otherwise. The title itself comes from LocalizedString, which
    // is not given this argument.
    column.width = lang == kLangEnglish ? row->englishWidth : row->width;
    column.maxWidth = column.width + kWidthMargin;
    column.minWidth = column.width - kWidthMargin;
    column.headerAlignment = row->alignment;
    return column;
}

std::optional<VQWarrantColumns::Column> VQWarrantColumns::columnWithIndentifier(std::string_view identifier) {
    // The language is read at the time of the call, so columns already built keep their widths
    // when the setting changes.
    return columnWithIndentifier(identifier, AppSetting::defaultSetting().lang());
}

int32_t VQWarrantColumns::sortIDOfIdentifier(std::string_view identifier) {
    const WarrantColumnRow* row = warrantColumnRow(identifier);
    // 0 does not tell an unknown identifier from a known one: "code", "detail", "lsbf" and the
    // three turnover shares have 0 in the table as well. Nor is a number unique, since "Dqr" and
    // "JLDqr" share 68.
    return row == nullptr ? 0 : row->sortId;
}

void VQWarrantColumns::updateCellView(Cell& cell, std::string_view identifier,
                                      const VQWarrantTableViewModel& model, bool,
                                      const PortfolioLookup& inPortfolio) {
    fill(cell, identifier, model, false, inPortfolio);
}

void VQWarrantColumns::updateQuartzCellView(Cell& cell, std::string_view identifier,
                                            const VQWarrantTableViewModel& model, bool,
                                            const PortfolioLookup& inPortfolio) {
    fill(cell, identifier, model, true, inPortfolio);
}

void VQWarrantColumns::fill(Cell& cell, std::string_view id, const VQWarrantTableViewModel& model,
                            bool layerDrawn, const PortfolioLookup& inPortfolio) {
    SnapShotInternet* row = model.snapShot().get();
    VQWarrantInfo* info = model.warrantInfo().get();
    // With neither record the cell stays exactly as the caller passed it, former text and colour
    // included.
    if (row == nullptr && info == nullptr) {
        return;
    }
    // A layer-drawn cell starts from right alignment and the neutral colour, so the branches below
    // state only their exceptions. Its text is not cleared, and the other kind of cell keeps its
    // alignment and colour too.
    if (layerDrawn) {
        cell.alignment = Alignment::Right;
        setKey(cell, kAppColorKey);
    }
    // The contract's columns come first because they need no quote row. A false return means that
    // the identifier is not one of them and the search goes on below.
    if (info != nullptr && fillWarrantText(cell, id, *info, layerDrawn)) {
        return;
    }
    // Reached only without an info record, which would have handled this column above. The cell is
    // centred all the same, and its text is left alone.
    if (id == "Lb") {
        cell.alignment = Alignment::Center;
        return;
    }
    const tagREC_TurnoverInfo& turnover = *model.turnoverInfo();
    if (id == "lsbf") {
        cell.text = model.strHisVolitity();
        return;
    }
    if (id == "yspcj") {
        // The two turnovers are added before the division: 30 and 20 of a market of 400 give
        // "12.50" here, against "7.50" and "5.00" in the two columns that follow.
        cell.text = turnoverShare(turnover.WarrantTurnover + turnover.CBBC_Turnover, turnover.MarketTurnover);
        return;
    }
    if (id == "relatedcj") {
        cell.text = turnoverShare(turnover.WarrantTurnover, turnover.MarketTurnover);
        return;
    }
    if (id == "nxcj") {
        cell.text = turnoverShare(turnover.CBBC_Turnover, turnover.MarketTurnover);
        return;
    }
    if (id == "detail") {
        // Only a layer-drawn cell gets its button title from here; the other kind is left
        // untouched.
        if (layerDrawn) {
            cell.buttonTitle = LocalizedString(kDetailTitleKey);
            cell.alignment = Alignment::Center;
        }
        return;
    }
    // Every other column reads the quote row; a row without one shows nothing there.
    if (row == nullptr) {
        return;
    }
    // A server's figure that is not a number, or a negative price or amount, shows as missing.
    if (const auto figure = warrantQuoteFigureOf(id, *row);
        figure && (!std::isfinite(figure->value) || (!figure->signedFigure && figure->value < 0))) {
        // Returning here also skips the colour and the flash, so a missing figure keeps the colour
        // the cell already has. A last price of -1 ends here, while a change of -0.05 on a valid
        // price goes on and is formatted.
        cell.text = "--";
        return;
    }
    const std::string& code = row->itemCode();
    if (id == "code") {
        cell.text = ReportBase::getRemovePrefixStockCode(code);
        setWatchlistColor(cell, code, inPortfolio);
        cell.alignment = Alignment::Center;
    } else if (id == "name") {
        const std::string& name = row->stockName();
        // An empty name does not overwrite the text already in the cell.
        if (!name.empty()) {
            cell.text = name;
        }
        // Only the layer-drawn name shows by its colour whether the security is in the watchlist;
        // the code column does so for both kinds of cell.
        if (layerDrawn) {
            setWatchlistColor(cell, code, inPortfolio);
        }
        cell.alignment = layerDrawn ? Alignment::Left : Alignment::Center;
    } else if (id == "nowprice" || id == "spreadprice" || id == "turnover") {
        if (id == "nowprice") {
            cell.text = ReportBase::formatPrice(static_cast<double>(row->nominal()), code);
        } else if (id == "spreadprice") {
            // Beside the last price in the same row: with its digits, a fall as a rise.
            cell.text = PriceChangeText::of(code, static_cast<double>(row->zde()),
                                            static_cast<double>(row->nominal()));
        } else {
            cell.text = warrantColumnText("%.2f", static_cast<double>(row->zdf()));
        }
        // The three columns all take their colour from zde, the one showing zdf included, so they
        // agree within a row. They are also the only ones that set the flash.
        setKey(cell, warrantValueColor(row->zde()));
        setFlash(cell, *row);
    } else if (id == "openprice") {
        cell.text = ReportBase::formatPrice(static_cast<double>(row->open()), code);
        // Open, high and low are each coloured against the previous close, so one row can mix
        // colours: with a close of 10.0, a high of 10.2 takes the rise colour and a low of 9.9 the
        // fall colour.
        setKey(cell, warrantValueColor(row->open() - row->prvClose()));
    } else if (id == "hightprice") {
        cell.text = ReportBase::formatPrice(static_cast<double>(row->high()), code);
        setKey(cell, warrantValueColor(row->high() - row->prvClose()));
    } else if (id == "lowprice") {
        cell.text = ReportBase::formatPrice(static_cast<double>(row->low()), code);
        setKey(cell, warrantValueColor(row->low() - row->prvClose()));
    } else if (id == "trademoney") {
        cell.text = ReportBase::ZXG_alloc_bigFloatPrecision_2(static_cast<double>(row->turnover()));
    } else if (id == "zl") {
        cell.text = ReportBase::ZXG_alloc_bigFloatPrecision_2(static_cast<double>(row->share()));
    } else if (id == "bl") {
        // The bid volume is multiplied by 100 before formatting, as is the ask volume below: 25 is
        // formatted as 2500. The "zl" column passes its figure unscaled. The conversion to double
        // comes first, so the product is not rounded to single precision.
        cell.text =
            ReportBase::ZXG_alloc_bigFloatPrecision_2(static_cast<double>(row->buyVolume1()) * 100, 0);
    } else if (id == "sl") {
        cell.text =
            ReportBase::ZXG_alloc_bigFloatPrecision_2(static_cast<double>(row->sellVolume1()) * 100, 0);
    } else if (id == "buyprice") {
        cell.text = bidAskPriceText(cell, row->buyPrice1(), *row, layerDrawn);
    } else if (id == "sellprice") {
        cell.text = bidAskPriceText(cell, row->sellPrice1(), *row, layerDrawn);
    } else if (id == "zf") {
        // A swing of exactly 0 shows as missing, whereas a change of 0 in the "turnover" column is
        // printed as "0.00".
        cell.text = row->shakePer() == 0 ? std::string("--")
                                         : warrantColumnText("%.2f", static_cast<double>(row->shakePer()));
    }
}

// Writes the text of a column that depends on the contract record alone and returns whether the
// identifier was one of these. On false the cell has not been touched, which fill relies on when
// it goes on with the other columns.
bool VQWarrantColumns::fillWarrantText(Cell& cell, std::string_view id, VQWarrantInfo& info,
                                       bool layerDrawn) {
    if (id == "yijia") {
        cell.text = info.strYJ(false);
    } else if (id == "Ggbl") {
        cell.text = info.strGGBL();
    } else if (id == "Yxgg") {
        cell.text = info.strSJGG();
    } else if (id == "Dcz") {
        cell.text = info.strDelta();
    } else if (id == "Ysbf") {
        cell.text = info.strImplieVolitility();
    } else if (id == "Lb") {
        cell.text = info.strType(false);
        // The colour is set for layer-drawn cells only; the centring below applies to both kinds
        // and replaces the right alignment set in fill.
        if (layerDrawn) {
            setKey(cell, returnColor(info));
        }
        cell.alignment = Alignment::Center;
    } else if (id == "Xsj") {
        cell.text = info.strSubscripPrice();
    } else if (id == "Dhj") {
        cell.text = info.strDHJ();
    } else if (id == "Dqr") {
        cell.text = info.strExpiryDate();
    } else if (id == "JLDqr") {
        cell.text = info.strExpiryDays();
    } else if (id == "Shj") {
        cell.text = info.strSHJ();
    } else if (id == "Shjc") {
        // Easily confused with "Jshj" below: "Shjc" shows strSHJXSJC, while "Jshj" shows strSHJC
        // and takes its colour from SHJCColor.
        cell.text = info.strSHJXSJC();
    } else if (id == "Jshj") {
        cell.text = info.strSHJC();
        if (layerDrawn) {
            setKey(cell, info.SHJCColor());
        }
    } else if (id == "ConvRatio") {
        cell.text = info.strHGBL();
    } else if (id == "ShrInMarkPerc") {
        cell.text = info.strOutofMarketPer();
    } else if (id == "DTNZJZ") {
        cell.text = info.strDTNZJZ();
    } else if (id == "ZBL") {
        cell.text = info.strZBL();
    } else {
        return false;
    }
    return true;
}

std::string_view VQWarrantColumns::returnColor(const VQWarrantInfo& info) {
    // A positive sBullBear marks the contract as a CBBC, coloured by that field. With 0 or a
    // negative value the colour comes from the security type instead.
    return info.getWarrantInfo()->sBullBear > 0 ? niuxong(info) : wolun(info);
}

std::string_view VQWarrantColumns::niuxong(const VQWarrantInfo& info) {
    // 1 takes the rise colour and 2 the fall colour; a further positive value, such as 3, stays
    // neutral.
    switch (info.getWarrantInfo()->sBullBear) {
    case 1:
        return Preferences::riseColorKey();
    case 2:
        return Preferences::fallColorKey();
    default:
        return kAppColorKey;
    }
}

std::string_view VQWarrantColumns::wolun(const VQWarrantInfo& info) {
    // The second byte of the type is compared by its numeric value, not as a digit character: a
    // byte of 1 takes the rise colour, while the character '1', which is 49, would stay neutral.
    switch (static_cast<unsigned char>(info.getWarrantInfo()->szSecurityType[1])) {
    case 1:
        return Preferences::riseColorKey();
    case 2:
        return Preferences::fallColorKey();
    default:
        return kAppColorKey;
    }
}

}  // namespace kq
