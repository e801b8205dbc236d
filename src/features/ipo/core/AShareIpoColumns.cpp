#include "features/ipo/core/AShareIpoColumns.h"

#include "features/ipo/core/IpoTextNumbers.h"
#include "marketdata/model/records/ReportBase.h"

#include <fmt/format.h>

#include <array>

namespace kq {
namespace {

using Align = AShareIpoColumns::Align;
using Tone = AShareIpoColumns::Tone;

constexpr std::array<AShareIpoColumns::Column, 10> kAShareColumns = {{
    {"column1", "序号", 30, Align::Centre, Align::Centre},
    {"column2", "代码", 80, Align::Centre, Align::Centre},
    {"column3", "名称", 100, Align::Left, Align::Left},
    {"column4", "NewStock_faxingjia", 100, Align::Centre, Align::Centre},
    {"column5", "NewStock_fxsyl", 100, Align::Centre, Align::Centre},
    {"column6", "NewStock_ssrq", 100, Align::Centre, Align::Centre},
    {"column7", "NewStock_zhongqianlv", 80, Align::Centre, Align::Centre},
    {"column8", "NewStock_ljzdf", 80, Align::Right, Align::Centre},
    {"column14", "NewStock_sgsx", 80, Align::Centre, Align::Centre},
    {"column15", "申购日期", 100, Align::Centre, Align::Centre},
}};

std::string asReceived(const std::optional<std::string>& text) {
    return text ? *text : std::string();
}

}  // namespace

const std::vector<std::string_view>& AShareIpoColumns::columnSet(uint32_t kind) {
    static const std::vector<std::string_view> kApply = {"column1", "column2", "column3",
                                                         "column4", "column5", "column14"};
    static const std::vector<std::string_view> kListingToday = {"column1", "column2", "column3",
                                                                "column4", "column5", "column7"};
    static const std::vector<std::string_view> kUpcoming = {"column1", "column2", "column3",
                                                            "column4", "column5", "column15"};
    static const std::vector<std::string_view> kAwaiting = {"column1", "column2", "column3",
                                                            "column4", "column7", "column6"};
    static const std::vector<std::string_view> kListed = {"column1", "column2", "column3",
                                                          "column4", "column8", "column6"};
    static const std::vector<std::string_view> kNone;
    switch (kind) {
    case kKindApply:
        return kApply;
    case kKindAwaiting:
        return kAwaiting;
    case kKindListed:
        return kListed;
    case kKindUpcoming:
        return kUpcoming;
    case kKindListingToday:
        return kListingToday;
    default:
        return kNone;
    }
}

const AShareIpoColumns::Column* AShareIpoColumns::column(std::string_view id) {
    for (const auto& column : kAShareColumns) {
        if (column.id == id) return &column;
    }
    return nullptr;
}

std::string AShareIpoColumns::dayOf(const std::optional<std::string>& date) {
    if (!date || IpoTextNumbers::characterCount(*date) <= 9) return "--";
    return IpoTextNumbers::firstCharacters(*date, 10);
}

AShareIpoColumns::Cell AShareIpoColumns::cell(const ListedstocksModel& model, std::string_view id, int row,
                                              const std::optional<std::string>& englishName) {
    Cell cell;
    const auto* spec = column(id);
    if (!spec) return cell;
    cell.align = spec->cellAlign;
    if (id == "column1") {
        cell.text = std::to_string(row + 1);
    } else if (id == "column2") {
        cell.tone = Tone::Yellow;
        cell.text = ReportBase::getStockTypeWithCode(model.codeText());
    } else if (id == "column3") {
        cell.tone = Tone::Yellow;
        cell.text = englishName ? *englishName : asReceived(model.name);
    } else if (id == "column4") {
        cell.text = asReceived(model.issueprice);
    } else if (id == "column5") {
        cell.text = asReceived(model.pe);
    } else if (id == "column6") {
        cell.text = dayOf(model.listdate);
    } else if (id == "column7") {
        const float rate = IpoTextNumbers::leadingFloat(model.allocationrate);
        cell.text = model.allocationrate && rate > 0 ? *model.allocationrate + "%" : "--";
    } else if (id == "column8") {
        const float change = IpoTextNumbers::leadingFloat(model.cumulativechg);
        cell.text = change > 0 ? fmt::format("+{:.2f}%", change) : fmt::format("{:.2f}%", change);
        cell.tone = change > 0 ? Tone::Rise : change < 0 ? Tone::Fall : Tone::Default;
    } else if (id == "column14") {
        cell.text = asReceived(model.purchaselimit);
    } else if (id == "column15") {
        cell.text = dayOf(model.purchasedate);
    }
    return cell;
}

}  // namespace kq
