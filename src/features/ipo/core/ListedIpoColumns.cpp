/*
 * Works out the columns, sizes and cell contents of the three tables of listed stocks. A column id
 * has meaning only together with its list: "column6" is the subscription field for Hong Kong and
 * the last price for the US. Three constant tables hold each id's title key, width and alignment,
 * and listedColumn() is the lookup behind titleKey(), width(), align() and cell(). cell() fills
 * number, code and name itself and hands the rest to the list's own filler, so a new column needs
 * a table entry, a place in columnSet() and a branch in the filler.
 */
#include "features/ipo/core/ListedIpoColumns.h"

#include "features/ipo/core/IpoTextNumbers.h"
#include "marketdata/model/records/ReportBase.h"

#include <fmt/format.h>

#include <array>

namespace kq {
namespace {

using List = ListedIpoColumns::List;
using Align = ListedIpoColumns::Align;
using Tone = ListedIpoColumns::Tone;

struct ListedColumn {
    std::string_view id;
    std::string_view titleKey;
    int width;
    Align align;
};

// For columns 3 to 9 width() has its own figures, so a changed width here takes effect only for
// columns 1, 2 and 10.
constexpr std::array<ListedColumn, 10> kListedHongKongColumns = {{
    {"column1", "序号", 30, Align::Centre},
    {"column2", "股票代码", 80, Align::Centre},
    {"column3", "股票名称", 100, Align::Left},
    {"column4", "Market_zuixinjia", 70, Align::Right},
    {"column5", "NewStock_shangshiri", 100, Align::Right},
    {"column6", "NewStock_rengoubei", 70, Align::Right},
    {"column7", "NewStock_apzf", 80, Align::Right},
    {"column8", "NewStock_srzf", 80, Align::Right},
    {"column9", "NewStock_ljzf", 80, Align::Right},
    {"column10", "行业", 90, Align::Right},
}};

constexpr std::array<ListedColumn, 10> kListedAShareColumns = {{
    {"column1", "序号", 30, Align::Centre},
    {"column2", "股票代码", 80, Align::Centre},
    {"column3", "股票名称", 100, Align::Left},
    {"column4", "Market_zuixinjia", 70, Align::Right},
    {"column5", "NewStock_srkpj", 80, Align::Right},
    {"column6", "NewStock_ljzdf", 80, Align::Right},
    {"column7", "Stock_ssrq", 100, Align::Right},
    {"column8", "Stock_fxjg", 80, Align::Right},
    {"column9", "NewStock_fxsyl", 80, Align::Right},
    {"column10", "NewStock_zhongqianlv", 60, Align::Right},
}};

constexpr std::array<ListedColumn, 7> kListedUSColumns = {{
    {"column1", "序号", 30, Align::Centre},
    {"column2", "股票代码", 80, Align::Centre},
    {"column3", "股票名称", 120, Align::Left},
    {"column4", "Stock_fxjg", 100, Align::Right},
    {"column5", "NewStock_shangshiri", 100, Align::Right},
    {"column6", "Market_zuixinjia", 100, Align::Right},
    {"column7", "NewStock_ljzdf", 100, Align::Right},
}};

const ListedColumn* listedColumn(List list, std::string_view id) {
    // A generic lambda, as the arrays differ in length and so in type; the pointer it returns
    // stays valid because the tables are static.
    const auto find = [id](const auto& columns) -> const ListedColumn* {
        for (const auto& column : columns) {
            if (column.id == id) return &column;
        }
        return nullptr;
    };
    switch (list) {
    case List::HongKong:
        return find(kListedHongKongColumns);
    case List::AShares:
        return find(kListedAShareColumns);
    case List::US:
        return find(kListedUSColumns);
    }
    return nullptr;
}

std::string listedText(const std::optional<std::string>& text) {
    return text && !text->empty() ? *text : std::string("--");
}

// The sign is appended to the text as sent, without parsing, so "12.30" shows as "12.30%".
std::string percent(const std::optional<std::string>& text) {
    return text && !text->empty() ? *text + "%" : std::string("--");
}

std::string listedDay(const std::optional<std::string>& date) {
    return date && !date->empty() ? IpoListColumns::shortDate(date) : std::string("--");
}

// Compares the parsed values, so "10.0" against "10.00" is no change; the difference from the
// previous close alone decides the colour, with no flat band as in signTone().
Tone priceTone(const ListedStocksDataModel& model) {
    const float difference =
        IpoTextNumbers::leadingFloat(model.lastprice) - IpoTextNumbers::leadingFloat(model.prevclose);
    return difference > 0 ? Tone::Rise : difference < 0 ? Tone::Fall : Tone::Default;
}

// The text stays as sent while the colour comes from its parsed value, so rounding in
// leadingFloat() never alters what is shown.
void signedPercent(ListedIpoColumns::Cell& cell, const std::optional<std::string>& field) {
    cell.text = percent(field);
    cell.tone = ListedIpoColumns::signTone(IpoTextNumbers::leadingFloat(field));
}

// Columns 4 and 7 to 9 carry a colour; the others leave the tone as cell() passed it.
void hongKongCell(ListedIpoColumns::Cell& cell, const ListedStocksDataModel& model, std::string_view id) {
    if (id == "column4") {
        cell.text = listedText(model.lastprice);
        cell.tone = priceTone(model);
    } else if (id == "column5") {
        cell.text = listedDay(model.listeddate);
    } else if (id == "column6") {
        cell.text = listedText(model.subscribed);
    } else if (id == "column7") {
        signedPercent(cell, model.graypricechg);
    } else if (id == "column8") {
        signedPercent(cell, model.fistdaychg);
    } else if (id == "column9") {
        signedPercent(cell, model.cumulativechg);
    } else if (id == "column10") {
        cell.text = listedText(model.industry);
    }
}

void aShareCell(ListedIpoColumns::Cell& cell, const ListedStocksDataModel& model, std::string_view id) {
    if (id == "column4") {
        cell.text = listedText(model.lastprice);
        cell.tone = priceTone(model);
    } else if (id == "column5") {
        cell.text = listedText(model.openingprice);
    } else if (id == "column6") {
        signedPercent(cell, model.cumulativechg);
    } else if (id == "column7") {
        cell.text = listedDay(model.listdate);
    } else if (id == "column8") {
        cell.text = listedText(model.issueprice);
    } else if (id == "column9") {
        cell.text = listedText(model.pe);
    } else if (id == "column10") {
        cell.text = percent(model.allocationrate);
    }
}

// leadingFloat() returns 0 both for "0" and for text without a number; this tells them apart.
// "-.5" passes, while "--", "n/a" and an empty text do not.
bool beginsWithNumber(const std::optional<std::string>& text) {
    if (!text) return false;
    std::string_view rest = *text;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) rest.remove_prefix(1);
    if (!rest.empty() && rest.front() == '.') rest.remove_prefix(1);
    return !rest.empty() && rest.front() >= '0' && rest.front() <= '9';
}

// The change since listing is measured from the issue price: without one the server's figure means
// nothing. The figure comes with as many digits as the server's arithmetic gave it; it reads as every other
// change in per cent does.
std::string usSinceListing(const ListedStocksDataModel& model) {
    // A missing or unreadable issue price parses as 0 and so ends here as well.
    if (IpoTextNumbers::leadingFloat(model.issueprice) <= 0 || !beginsWithNumber(model.cumulativechg)) {
        return "--";
    }
    const std::string text = fmt::format("{:.2f}%", IpoTextNumbers::leadingFloat(model.cumulativechg));
    // A small fall such as "-0.004" rounds to "-0.00%"; the sign is dropped because nothing is
    // left of the change.
    return text == "-0.00%" ? std::string("0.00%") : text;
}

// Sets text only, in every branch, so the tone is the one cell() started with.
void usCell(ListedIpoColumns::Cell& cell, const ListedStocksDataModel& model, std::string_view id) {
    if (id == "column4") {
        cell.text = listedText(model.issueprice);
    } else if (id == "column5") {
        cell.text = listedDay(model.listeddate);
    } else if (id == "column6") {
        // The server writes the last price to three places; the market's, and the issue price's, are two.
        cell.text = beginsWithNumber(model.lastprice)
                        ? ReportBase::formatPrice(model.code.value_or(std::string()),
                                                  IpoTextNumbers::leadingFloat(model.lastprice))
                        : listedText(model.lastprice);
    } else if (id == "column7") {
        cell.text = usSinceListing(model);
    }
}

}  // namespace

const std::vector<std::string_view>& ListedIpoColumns::columnSet(List list) {
    // The ids are not in numeric order: column9 follows column4 here, while each id keeps its
    // field. Built once, so the returned reference stays valid.
    static const std::vector<std::string_view> kHongKong = {"column1", "column2", "column3", "column4",
                                                            "column9", "column5", "column7", "column8",
                                                            "column6", "column10"};
    static const std::vector<std::string_view> kAShares = {"column1", "column2", "column3", "column4",
                                                           "column5", "column6", "column7", "column8",
                                                           "column9", "column10"};
    static const std::vector<std::string_view> kUS = {"column1", "column2", "column3", "column4",
                                                      "column5", "column6", "column7"};
    return list == List::HongKong ? kHongKong : list == List::AShares ? kAShares : kUS;
}

int ListedIpoColumns::elasticity(List list, const Layout& layout) {
    return list != List::US && layout.english ? kElasticityEnglish : kElasticity;
}

std::optional<std::string_view> ListedIpoColumns::titleKey(List list, std::string_view id) {
    const auto* column = listedColumn(list, id);
    if (!column) return std::nullopt;
    return column->titleKey;
}

int ListedIpoColumns::width(List list, std::string_view id, const Layout& layout) {
    const auto* column = listedColumn(list, id);
    if (!column) return 0;
    // The other two lists keep their table widths in either language and layout.
    if (list != List::HongKong) return column->width;
    const bool en = layout.english;
    const bool compact = layout.compact;
    if (id == "column3") return compact ? 90 : 100;
    // English is tested first and outranks the compact layout: column4 is 85 wide in compact
    // English and 50 in compact otherwise. column9 works the same way.
    if (id == "column4") return en ? 85 : compact ? 50 : 70;
    if (id == "column5") return compact ? 80 : 100;
    if (id == "column6") return en ? 135 : 70;
    if (id == "column7") return en ? 125 : 80;
    if (id == "column8") return en ? 100 : 80;
    if (id == "column9") return en ? 120 : compact ? 70 : 80;
    return column->width;
}

ListedIpoColumns::Align ListedIpoColumns::align(List list, std::string_view id) {
    const auto* column = listedColumn(list, id);
    return column ? column->align : Align::Right;
}

// Values inside the band, both edges included, take Default, so a tiny change is not coloured. A
// missing field arrives here as 0.
ListedIpoColumns::Tone ListedIpoColumns::signTone(float value) {
    return value > kFlatBand ? Tone::Rise : value < -kFlatBand ? Tone::Fall : Tone::Default;
}

ListedIpoColumns::Cell ListedIpoColumns::cell(List list, const ListedStocksDataModel& model,
                                              std::string_view id, int row,
                                              const std::optional<std::string>& englishName) {
    Cell cell;
    // Ends here for an id the list lacks, such as "column8" for the US, so the fillers see only
    // ids from their table.
    if (!listedColumn(list, id)) return cell;
    cell.align = align(list, id);
    const std::string code = model.code.value_or(std::string());
    // The first three columns mean the same in every list, so they are settled before the lists
    // part.
    if (id == "column1") {
        // Rows count from 0 and show from 1.
        cell.text = std::to_string(row + 1);
    } else if (id == "column2") {
        cell.tone = Tone::Yellow;
        cell.text = ReportBase::getStockTypeWithCode(code);
    } else if (id == "column3") {
        cell.tone = Tone::Yellow;
        // An English name wins even when empty; without one a missing name leaves the cell blank,
        // not "--" as in other columns.
        cell.text = englishName ? *englishName : model.name.value_or(std::string());
    } else if (list == List::HongKong) {
        hongKongCell(cell, model, id);
    } else if (list == List::AShares) {
        aShareCell(cell, model, id);
    } else {
        usCell(cell, model, id);
    }
    return cell;
}

}  // namespace kq
