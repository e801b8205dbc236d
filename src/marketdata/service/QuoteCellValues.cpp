/*
 * Turns one quote row into the text, colour and alignment of a table cell, and steps the row's
 * price flash. updateQuartzCell takes the text from GetListtableColumnValue, which checks rights,
 * then the code, then the last price, and only then lets columnText pick the field and its format
 * by column identifier. Colour and alignment are set afterwards from the identifier alone or from
 * the row's move against its previous close. Nothing is kept between calls: rights, user and
 * lookups arrive in the context, and flashStep stores its progress in the row.
 */
#include "marketdata/service/QuoteCellValues.h"

#include "foundation/AppUser.h"
#include "foundation/Preferences.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/service/MarketDataRights.h"

#include <cstdio>

namespace kq {

namespace {

// The pattern must take exactly one double. Longer results are cut at 63 characters, as snprintf
// keeps the last byte for the terminator.
std::string format(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// The value is already in percent and is not scaled: 1.234 gives "1.23%".
std::string percent(float value) {
    return format("%.2f%%", value);
}

std::string priceText(double value, const std::string& code) {
    return ReportBase::formatPrice(value, code);
}

std::string wholeBigNumber(double value) {
    return ReportBase::ZXG_alloc_bigFloatPrecision_2(value, 0);
}

bool isCodeOrName(std::string_view identifier) {
    return identifier == "code" || identifier == "name";
}

// The columns that still show a value on a row without a last price.
bool showsWithoutLastPrice(std::string_view identifier) {
    return isCodeOrName(identifier) || identifier == "closeprice" || identifier == "syl" ||
           identifier == "marketvalue" || identifier == "jzc";
}

// Without a rights object every row is allowed; with one, the market and the channel must both
// permit the code.
bool isAllowed(SnapShotInternet& row, int64_t marketType, const QuoteCellValues::Context& context) {
    if (!context.rights) {
        return true;
    }
    const std::string& code = row.itemCode();
    // A missing lookup and a lookup that finds nothing end alike: the channel check gets an empty
    // type.
    const auto type = context.securityType ? context.securityType(code) : std::nullopt;
    // Both are asked for every cell, as the rights may change between two reloads.
    const bool market = context.rights->marketHasPermission(code, marketType);
    const bool channel = context.rights->hasChannelPermission(code, type.value_or(""));
    return market && channel;
}

// Without a user, or for a market type other than these three, nothing counts as withdrawn.
bool isWithdrawn(int64_t marketType, const AppUser* user) {
    if (!user) {
        return false;
    }
    switch (marketType) {
    case MarketDataRights::kMarketTypeAShare:
        return user->isRemoveAService();
    case MarketDataRights::kMarketTypeShanghaiConnect:
        return user->isRemoveHGTService();
    case MarketDataRights::kMarketTypeShenzhenConnect:
        return user->isRemoveSGTervice();
    default:
        return false;
    }
}

// Gives null only for a row without a name, which updateQuartzCell turns into kNoValue. An empty
// string is a real result and leaves the cell blank, as for an unknown identifier.
std::optional<std::string> columnText(std::string_view id, SnapShotInternet& row) {
    const std::string& code = row.itemCode();
    if (id == "code") {
        return ReportBase::getRemovePrefixStockCode(code);
    }
    if (id == "name") {
        const std::string& name = row.stockName();
        return name.empty() ? std::nullopt : std::optional<std::string>(name);
    }
    if (id == "nowprice") {
        // The previous close stands in for a price that is not above zero. GetListtableColumnValue
        // has already answered a price of exactly 0 with kNoValue, so from there only a negative
        // one gets this far.
        return priceText(row.nominal() <= 0 ? row.prvClose() : row.nominal(), code);
    }
    if (id == "turnover") return percent(row.zdf());
    if (id == "spreadprice") return priceText(row.nominal() - row.prvClose(), code);
    if (id == "lb") return format("%.2f", row.liangBi());
    if (id == "closeprice") return priceText(row.prvClose(), code);
    if (id == "openprice") return priceText(row.open(), code);
    if (id == "hightprice") return priceText(row.high(), code);
    if (id == "lowprice") return priceText(row.low(), code);
    if (id == "trademoney") return ReportBase::ZXG_alloc_bigFloatPrecision_2(row.turnover());
    if (id == "zl") return wholeBigNumber(row.share());
    if (id == "bs") return wholeBigNumber(row.tickCount());
    if (id == "jj") {
        // The average is money over shares: 1,000,000 over 50,000 gives 20. Without shares the
        // cell stays blank instead of dividing by zero.
        if (row.share() > 0) {
            return priceText(static_cast<double>(row.turnover()) / static_cast<double>(row.share()), code);
        }
        return std::string();
    }
    if (id == "zf") {
        // The day's range is measured against the previous close: high 10.5, low 10 and close 10
        // give 5.00%. Both prices must be above zero, which also keeps the divisor valid.
        if (row.nominal() > 0 && row.prvClose() > 0) {
            const float amplitude = 100.0f * (row.high() - row.low()) / row.prvClose();
            return percent(amplitude);
        }
        return std::string(QuoteCellValues::kNoAmplitude);
    }
    if (id == "wb") return percent(row.weibi());
    if (id == "wc") return wholeBigNumber(row.weicha());
    if (id == "bl") return wholeBigNumber(row.buyVolume1());
    if (id == "sl") return wholeBigNumber(row.sellVolume1());
    if (id == "buyprice") return priceText(row.buyPrice1(), code);
    if (id == "sellprice") return priceText(row.sellPrice1(), code);
    if (id == "np") return wholeBigNumber(row.neiPan());
    if (id == "wp") return wholeBigNumber(row.waiPan());
    if (id == "zdsb") return percent(row.zhangSu());
    if (id == "hsl") return percent(row.fin_HSL());
    if (id == "marketvalue") return ReportBase::ZXG_alloc_bigFloatPrecision_2(row.fin_capital());
    if (id == "jzc") return format("%.4f", row.fin_NTA());
    if (id == "syl") return format("%.2f", row.fin_PE());
    if (id == "gx") return priceText(row.fin_CashPS(), code);
    if (id == "zxl") return percent(row.fin_CashPSPer());
    // "id" among them: no rule, no text.
    return std::string();
}

// These columns share one colour, taken from the last price against the previous close and not
// from their own value. With a close of 10, a last price of 9 and an open of 11, the open still
// gets the fall colour.
bool isPriceColoured(std::string_view id) {
    return id == "nowprice" || id == "turnover" || id == "spreadprice" || id == "openprice" ||
           id == "hightprice" || id == "lowprice" || id == "jj" || id == "buyprice" || id == "sellprice";
}

}  // namespace

// The order of the checks decides what a row shows: one without rights gives kNoValue even if it
// has no code, and one without a code is blank even if it has no price.
std::optional<std::string> QuoteCellValues::GetListtableColumnValue(std::string_view identifier,
                                                                    SnapShotInternet& row, int64_t marketType,
                                                                    const Context& context) {
    const bool codeOrName = isCodeOrName(identifier);
    const bool allowed = isAllowed(row, marketType, context);
    // Code and name stay readable without rights, so that a row can still be recognised.
    if (!codeOrName && (!allowed || isWithdrawn(marketType, context.user))) {
        return std::string(kNoValue);
    }
    // A row without a code, or with the placeholder as its code, has no security behind it and
    // stays blank in every column that passed the rights check.
    if (row.itemCode().empty() || row.itemCode() == kNoValue) {
        return std::string();
    }
    // Exactly 0: a price that is not a number is shown as it is.
    if (row.nominal() == 0 && !showsWithoutLastPrice(identifier)) {
        return std::string(kNoValue);
    }
    return columnText(identifier, row);
}

// Starts from right-aligned text in the default colour; the branches below change only what
// differs for a column.
QuoteCellValues::Cell QuoteCellValues::updateQuartzCell(std::string_view identifier, SnapShotInternet& row,
                                                        int64_t rowIndex, bool show, int64_t marketType,
                                                        const Context& context) {
    Cell cell;
    auto text = GetListtableColumnValue(identifier, row, marketType, context);
    cell.alignment = kAlignmentRight;
    cell.colorKey = std::string(ThemeColor::kAppColor);
    const auto watchlistOrOther = [&] {
        const bool watched = context.isInPortfolio && context.isInPortfolio(row.itemCode());
        if (watched) {
            // A watched security carries a fixed colour and an empty key, any other one only a
            // key, so the two never compete.
            cell.colorKey.clear();
            cell.fixedColor = ThemeColor::fromRGB(kWatchlistRed, kWatchlistGreen, kWatchlistBlue);
        } else {
            cell.colorKey = std::string(kOtherSecurityColorKey);
        }
    };
    if (identifier == "id") {
        // The row number replaces whatever text came back, so it shows whatever the rights or the
        // price. Rows count from 0, so index 0 reads "1".
        text = row.itemCode().empty() ? std::string() : std::to_string(rowIndex + 1);
        cell.alignment = kAlignmentCenter;
    } else if (identifier == "name") {
        cell.alignment = kAlignmentLeft;
        watchlistOrOther();
    } else if (identifier == "code") {
        cell.alignment = kAlignmentLeft;
        cell.delay = show;
        watchlistOrOther();
    } else if (isPriceColoured(identifier)) {
        cell.colorKey = std::string(colorKeyWithValue(row.nominal() - row.prvClose()));
    } else if (identifier == "np") {
        cell.colorKey = std::string(Preferences::fallColorKey());
    } else if (identifier == "wp") {
        cell.colorKey = std::string(Preferences::riseColorKey());
    }
    cell.text = text ? std::move(*text) : std::string(kNoValue);
    return cell;
}

bool QuoteCellValues::isFlashColumn(std::string_view identifier) {
    return identifier == "nowprice" || identifier == "spreadprice" || identifier == "turnover";
}

// The sign of the row's rise is the direction and its size the step reached. If kFlashSteps were
// 3, a rise of 1 would go to 2 and then to 0, giving two coloured steps. The result is the
// direction of the step just taken, true for up, even when that step ends the flash; null means
// there is none.
std::optional<bool> QuoteCellValues::flashStep(SnapShotInternet& row) {
    const int16_t rise = row.rise();
    if (rise >= 1) {
        const int16_t next = static_cast<int16_t>(rise + 1);
        row.setRise(next >= kFlashSteps ? 0 : next);
        return true;
    }
    if (rise <= -1) {
        const int16_t next = static_cast<int16_t>(rise - 1);
        row.setRise(next <= -kFlashSteps ? 0 : next);
        return false;
    }
    return std::nullopt;
}

// A change of 0, or one that is not a number, fails both comparisons and gets the neutral colour.
std::string_view QuoteCellValues::colorKeyWithValue(float change) {
    if (change > 0) {
        return Preferences::riseColorKey();
    }
    if (change < 0) {
        return Preferences::fallColorKey();
    }
    return ThemeColor::kAppColor;
}

}  // namespace kq
