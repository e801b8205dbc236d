/*
 * Decides which columns the new-stock list has and what each cell says. modeOf() picks one of
 * three modes, columnSet() gives that mode's column ids, column() finds an id's entry in the
 * table, and cell() turns a stock and an id into text, alignment and tone. The ids tie these
 * together: one added to a set also needs a table entry and a branch in cell(), or its cells stay
 * blank.
 */
#include "features/ipo/core/IpoListColumns.h"

#include "features/ipo/core/IpoJsonFields.h"
#include "foundation/DateUtils.h"
#include "marketdata/model/records/ReportBase.h"
#include "platform/Bundle.h"

#include <fmt/format.h>

#include <array>

namespace kq {
namespace {

using Align = IpoListColumns::Align;
using Tone = IpoListColumns::Tone;

// The size is part of the type, so a further entry must raise it. The ids skip "column12", so a
// position cannot be worked out from the number; column() searches by id instead.
constexpr std::array<IpoListColumns::Column, 12> kIpoColumns = {{
    {"column1", "序号", 30, 30, Align::Centre, Align::Centre},
    {"column2", "代码", 100, 100, Align::Centre, Align::Centre},
    {"column3", "名称", 120, 120, Align::Left, Align::Left},
    {"column4", "发行价", 80, 80, Align::Centre, Align::Centre},
    {"column5", "NewStock_ruchangfei", 100, 100, Align::Right, Align::Right},
    {"column6", "NewStock_ssrq", 100, 100, Align::Right, Align::Right},
    {"column7", "NewStock_sgjzhs", 80, 180, Align::Right, Align::Right},
    {"column8", "NewStock_zhaogujia", 100, 100, Align::Right, Align::Right},
    {"column9", "Stock_jiguogongburi", 100, 121, Align::Right, Align::Right},
    {"column10", "现价", 80, 91, Align::Right, Align::Right},
    {"column11", "认购倍数", 100, 100, Align::Right, Align::Right},
    {"column13", "NewStock_ljzf", 80, 93, Align::Right, Align::Right},
}};

std::string rangeEnd(const std::optional<double>& value) {
    return value ? IpoJsonFields::numberText(*value) : std::string();
}

// Zero is neither a rise nor a fall and keeps the default tone.
Tone signedTone(double value) {
    return value > 0 ? Tone::Rise : value < 0 ? Tone::Fall : Tone::Default;
}

// Missing and unreadable text both count as 0, so "1,200" gives 0 as well.
double textNumber(const std::optional<std::string>& text) {
    if (!text) return 0;
    return IpoJsonFields::parseNumber(*text).value_or(0);
}

}  // namespace

IpoListColumns::Mode IpoListColumns::modeOf(bool isHiddenLaftDay, bool isAleardDay) {
    // The first flag wins: when it is set, isAleardDay is not looked at.
    if (isHiddenLaftDay) return Mode::Apply;
    return isAleardDay ? Mode::Listing : Mode::Listed;
}

const std::vector<std::string_view>& IpoListColumns::columnSet(Mode mode) {
    // The sets are static because the function returns a reference, which must outlive the call.
    static const std::vector<std::string_view> kApply = {"column1", "column2", "column3", "column8",
                                                         "column5", "column9", "column7"};
    static const std::vector<std::string_view> kListing = {"column1", "column2", "column3", "column4",
                                                           "column8", "column5", "column9"};
    static const std::vector<std::string_view> kListed = {"column1",  "column2",  "column3", "column10",
                                                          "column13", "column11", "column6"};
    return mode == Mode::Apply ? kApply : mode == Mode::Listing ? kListing : kListed;
}

const IpoListColumns::Column* IpoListColumns::column(std::string_view id) {
    for (const auto& column : kIpoColumns) {
        // The pointer leads into the constant table, so it stays valid and the caller does not own
        // it.
        if (column.id == id) return &column;
    }
    return nullptr;
}

bool IpoListColumns::isGated(std::string_view id) {
    // These three ids open each of the column sets, so a row still tells which stock it is when
    // the rest is withheld.
    return id != "column1" && id != "column2" && id != "column3";
}

std::string IpoListColumns::shortDate(const std::optional<std::string>& date) {
    if (!date) return {};
    // A date that does not convert is shown as it came rather than hidden.
    return DateUtils::convertDateToString(*date, "yyyy-MM-dd HH:mm:ss", "yyyy/MM/dd").value_or(*date);
}

IpoListColumns::Cell IpoListColumns::cell(const ListedstocksModel& model, std::string_view id, int row,
                                          bool hasRight, const std::optional<std::string>& englishName) {
    Cell cell;
    // Tested before a model value is read, so a withheld cell carries no figure, only "--" and the
    // flag.
    if (isGated(id) && !hasRight) {
        cell.text = "--";
        cell.withheld = true;
        return cell;
    }
    if (id == "column1") {
        cell.align = Align::Centre;
        // `row` counts from 0, the shown number from 1.
        cell.text = std::to_string(row + 1);
    } else if (id == "column2") {
        cell.align = Align::Centre;
        cell.tone = Tone::Yellow;
        cell.text = ReportBase::getStockTypeWithCode(model.codeText());
        cell.greySign = model.hasGreyMarket();
    } else if (id == "column3") {
        cell.align = Align::Left;
        cell.tone = Tone::Yellow;
        // A supplied English name replaces the model's own name.
        cell.text = englishName ? *englishName : model.name.value_or(std::string());
    } else if (id == "column4") {
        cell.align = Align::Centre;
        cell.text = model.ipopricing.value_or(std::string());
        // A missing end of the offer range goes into the band as 0. The price is read back from
        // the cell's own text, and the band decides both the tone and the tip.
        const float floor =
            model.ipoprice && model.ipoprice->floor ? static_cast<float>(*model.ipoprice->floor) : 0;
        const float ceiling =
            model.ipoprice && model.ipoprice->ceiling ? static_cast<float>(*model.ipoprice->ceiling) : 0;
        const auto band = OfferPriceBand::of(floor, ceiling, OfferPriceBand::priceOf(cell.text));
        cell.tone = band.tone == OfferPriceBand::Tone::Fall   ? Tone::Fall
                    : band.tone == OfferPriceBand::Tone::Rise ? Tone::Rise
                                                              : Tone::Default;
        cell.tipKey = band.tipKey;
    } else if (id == "column5") {
        cell.text = model.minimumcapital ? IpoJsonFields::numberText(*model.minimumcapital) : std::string();
    } else if (id == "column6") {
        cell.text = shortDate(model.listeddate);
    } else if (id == "column7") {
        cell.tone = Tone::Red;
        cell.text = model.leftdays.value_or(std::string()) + " " + LocalizedString("天");
    } else if (id == "column8") {
        const auto& range = model.ipoprice;
        // 3 and 3.5 give "3--3.5"; with both ends missing only "--" is left.
        cell.text = rangeEnd(range ? range->floor : std::nullopt) + "--" +
                    rangeEnd(range ? range->ceiling : std::nullopt);
    } else if (id == "column9") {
        cell.text = shortDate(model.resultdate);
    } else if (id == "column10") {
        // Both prices are narrowed to float alike before they are compared. Missing text reads as
        // 0, and equal prices, two zeros included, get Flat rather than Default.
        const auto price = static_cast<float>(textNumber(model.prices));
        const auto previous = static_cast<float>(textNumber(model.prevclose));
        cell.tone = price > previous ? Tone::Rise : price < previous ? Tone::Fall : Tone::Flat;
        cell.text = ReportBase::formatPrice(static_cast<double>(price), model.codeText());
    } else if (id == "column11") {
        cell.text = fmt::format("{:.2f}", textNumber(model.subscribed));
    } else if (id == "column13") {
        const double change = textNumber(model.cumulativechg);
        cell.tone = signedTone(change);
        // The format writes only a minus by itself, so the plus is added here: 5.2 gives "+5.20%",
        // -5.2 gives "-5.20%" and 0 gives "0.00%".
        cell.text = change > 0 ? fmt::format("+{:.2f}%", change) : fmt::format("{:.2f}%", change);
    }
    return cell;
}

}  // namespace kq
