/*
 * Turns one quote row and a column identifier into the text, alignment and colour a quote table
 * paints. Both public routes end in columnValue, which applies its checks in a fixed order:
 * rights, then a missing code, then a missing last price, then the column's own text function.
 * updateQuartzCell adds the look on top and replaces the text of "id" by the row number. The flash
 * runs apart from this: flashStep moves the mark kept in the row, so each call changes what the
 * next one answers.
 */
#include "features/quotecolumns/QuoteCellValues.h"

#include "features/quotecolumns/MarketColumnRegistry.h"
#include "foundation/AppUser.h"
#include "foundation/Preferences.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/quotes/MarketDataRights.h"

namespace kq {

namespace {

bool isCodeOrName(std::string_view identifier) {
    return identifier == "code" || identifier == "name";
}

// Without a rights object every row is allowed. Otherwise market and channel permission must both
// hold; a code whose type is unknown, or a context without a type look-up, is asked about with an
// empty type.
bool isAllowed(SnapShotInternet& row, int64_t marketType, const QuoteCellValues::Context& context) {
    if (!context.rights) {
        return true;
    }
    const std::string& code = row.itemCode();
    const auto type = context.securityType ? context.securityType(code) : std::nullopt;
    const bool market = context.rights->marketHasPermission(code, marketType);
    const bool channel = context.rights->hasChannelPermission(code, type.value_or(""));
    return market && channel;
}

// Only these three market types have a service that can be withdrawn; for others, and when no user
// is given, the answer is false and the rights alone decide.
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

// The text of a cell of `column`, the registry's column of `identifier` (null: none).
std::optional<std::string> columnValue(std::string_view identifier,
                                       const MarketColumnRegistry::Column* column, SnapShotInternet& row,
                                       bool showsValues, const QuoteCellValues::Context& context) {
    using Values = QuoteCellValues;
    // Comes before the blank-row test, so a row without rights shows "--" even when it has no
    // code, while its code and name cells go on to the tests below.
    if (!isCodeOrName(identifier) && !showsValues) {
        return std::string(Values::kNoValue);
    }
    if (row.itemCode().empty() || row.itemCode() == Values::kNoValue) {
        return std::string();
    }
    // Exactly 0: a price that is not a number is shown as it is.
    if (row.nominal() == 0 && !(column && column->showsWithoutLastPrice)) {
        return std::string(Values::kNoValue);
    }
    // An identifier without a column has no rule and no text.
    auto text = column && column->text ? column->text(row) : std::string();
    // Only an absent text asks the security master; an empty string from the column counts as a
    // text and stays empty.
    if (!text && identifier == "name" && context.securityMasterName) {
        // A row of a list that shows its codes only, or one whose page has not come, holds no name yet.
        text = context.securityMasterName(row.itemCode());
    }
    return text;
}

}  // namespace

std::optional<std::string> QuoteCellValues::GetListtableColumnValue(std::string_view identifier,
                                                                    SnapShotInternet& row, int64_t marketType,
                                                                    const Context& context) const {
    return columnValue(identifier, m_columns.column(identifier), row,
                       rowShowsValues(row, marketType, context), context);
}

bool QuoteCellValues::showsWithoutRights(std::string_view identifier) {
    return isCodeOrName(identifier);
}

bool QuoteCellValues::rowShowsValues(SnapShotInternet& row, int64_t marketType, const Context& context) {
    // Asked again at every fill, as the rights may change between two reloads.
    return isAllowed(row, marketType, context) && !isWithdrawn(marketType, context.user);
}

QuoteCellValues::Cell QuoteCellValues::updateQuartzCell(std::string_view identifier, SnapShotInternet& row,
                                                        int64_t rowIndex, bool show, int64_t marketType,
                                                        const Context& context) const {
    // The code and the name short-circuit here, so no rights are asked for them.
    return updateQuartzCell(identifier, row, rowIndex, show, context,
                            isCodeOrName(identifier) || rowShowsValues(row, marketType, context));
}

// Takes the rights answer from the caller, who asks rowShowsValues once for a whole row. Passing
// false for the code or the name hides nothing, since columnValue exempts them itself.
QuoteCellValues::Cell QuoteCellValues::updateQuartzCell(std::string_view identifier, SnapShotInternet& row,
                                                        int64_t rowIndex, bool show, const Context& context,
                                                        bool showsValues) const {
    Cell cell;
    const auto* column = m_columns.column(identifier);
    auto text = columnValue(identifier, column, row, showsValues, context);
    cell.alignment = kAlignmentRight;
    cell.colorKey = std::string(ThemeColor::kAppColor);
    const auto watchlistOrOther = [&] {
        const bool watched = context.isInPortfolio && context.isInPortfolio(row.itemCode());
        if (watched) {
            // Key and fixed colour exclude each other: the key is emptied so that a reader of the
            // cell takes the fixed colour.
            cell.colorKey.clear();
            cell.fixedColor = ThemeColor::fromRGB(kWatchlistRed, kWatchlistGreen, kWatchlistBlue);
        } else {
            cell.colorKey = std::string(kOtherSecurityColorKey);
        }
    };
    if (identifier == "id") {
        // The row number replaces whatever columnValue gave, so it shows without rights or a last
        // price too. Index 0 gives "1"; a row without a code stays blank.
        text = row.itemCode().empty() ? std::string() : std::to_string(rowIndex + 1);
        cell.alignment = kAlignmentCenter;
    } else if (identifier == "name") {
        cell.alignment = kAlignmentLeft;
        watchlistOrOther();
    } else if (identifier == "code") {
        cell.alignment = kAlignmentLeft;
        cell.delay = show;
        watchlistOrOther();
    } else if (column) {
        switch (column->textColor) {
        case MarketColumnRegistry::TextColor::kByChange:
            // A last price of 10.5 against a previous close of 10.0 gives 0.5 and the rise colour;
            // equal prices give the app colour.
            cell.colorKey = std::string(colorKeyWithValue(row.nominal() - row.prvClose()));
            break;
        case MarketColumnRegistry::TextColor::kFall:
            cell.colorKey = std::string(Preferences::fallColorKey());
            break;
        case MarketColumnRegistry::TextColor::kRise:
            cell.colorKey = std::string(Preferences::riseColorKey());
            break;
        case MarketColumnRegistry::TextColor::kApp:
            break;
        }
    }
    cell.text = text ? std::move(*text) : std::string(kNoValue);
    return cell;
}

bool QuoteCellValues::isFlashColumn(std::string_view identifier) {
    return identifier == "nowprice" || identifier == "spreadprice" || identifier == "turnover";
}

// The sign of the mark is the direction and its size the progress. A mark of 1 goes 1, 2, 3 and
// then 0, answering true three times, once for each of the three columns isFlashColumn names; -1
// runs the same way downwards. A fourth call finds 0 and answers nothing, so call it once per
// flashing cell.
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
