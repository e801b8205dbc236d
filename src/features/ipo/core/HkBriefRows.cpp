/*
 * Turns the parsed brief of a Hong Kong listing into one flat list of name and value rows. rows()
 * takes the four parts of the reply in a fixed order and appends the section of each part that is
 * present; the section builders put their own heading row first. Row names are localized here, and
 * IpoDetailRowKinds recognizes link lists and the use-of-proceeds row by comparing the same
 * localized names, so a key changed here must change there too.
 */
#include "features/ipo/core/HkBriefRows.h"

#include "features/ipo/core/IpoJsonFields.h"
#include "foundation/DateUtils.h"
#include "marketdata/model/records/ReportBase.h"
#include "platform/Bundle.h"

namespace kq {
namespace {

constexpr std::string_view kReplyDateFormat = "yyyy-MM-dd HH:mm:ss";
constexpr std::string_view kShownDateFormat = "yyyy/MM/dd";

// The shown name is looked up from `key`; a missing value is passed on as missing, so callers need
// no placeholder of their own.
ANewStockInstitutioninfoModel briefRow(std::string_view key, std::optional<std::string> value,
                                       bool isButton = false) {
    ANewStockInstitutioninfoModel row;
    row.name = LocalizedString(key);
    row.value = std::move(value);
    row.isButton = isButton;
    return row;
}

// Keeps absent apart from zero: no value gives no text, while 0 gives "0".
std::optional<std::string> numberOf(const std::optional<double>& value) {
    if (!value) return std::nullopt;
    return IpoJsonFields::numberText(*value);
}

}  // namespace

std::string HkBriefRows::periodText(const std::optional<IpodateBriefModel>& period) {
    // Both ends must be there and both must convert; one good date alone gives an empty text
    // rather than half a period.
    if (!period || !period->start || !period->end) return {};
    const auto start = DateUtils::convertDateToString(*period->start, kReplyDateFormat, kShownDateFormat);
    const auto end = DateUtils::convertDateToString(*period->end, kReplyDateFormat, kShownDateFormat);
    if (!start || !end) return {};
    return *start + "-" + *end;
}

std::vector<ANewStockInstitutioninfoModel> HkBriefRows::issuanceRows(const IssuanceinfoModel& info) {
    const std::string yuan = LocalizedString("元");
    std::vector<ANewStockInstitutioninfoModel> rows;
    rows.push_back(ANewStockInstitutioninfoModel::heading(LocalizedString("NewStock_fxzl")));
    // The code goes through getStockTypeWithCode only when there is one, so a missing code stays a
    // missing value.
    rows.push_back(briefRow("NewStock_gpdm", info.code
                                                 ? std::optional(ReportBase::getStockTypeWithCode(*info.code))
                                                 : std::nullopt));
    rows.push_back(briefRow("NewStock_gpmc", info.fullname));
    auto industry = briefRow("NewStock_hangye", info.industry, true);
    // The industry's name is in `value`, so its code travels beside it in `three`.
    industry.three = info.industrycode;
    rows.push_back(std::move(industry));
    // These three names are the ones IpoDetailRowKinds::listType maps to "0", "2" and "1"; under
    // another key the row would no longer count as a link list.
    rows.push_back(briefRow("NewStock_baojianren", info.sponsors, true));
    rows.push_back(briefRow("账簿管理人", info.bookrunners, true));
    rows.push_back(briefRow("NewStock_chengxiaotuan", info.leadagent, true));
    std::string range;
    // Both ends are needed: 3.0 and 3.5 give "3-3.5" followed by the unit, while a floor alone
    // leaves the range empty.
    if (info.ipoprice && info.ipoprice->floor && info.ipoprice->ceiling) {
        range = IpoJsonFields::numberText(*info.ipoprice->floor) + "-" +
                IpoJsonFields::numberText(*info.ipoprice->ceiling) + yuan;
    }
    rows.push_back(briefRow("NewStock_zhaogujia", range));
    rows.push_back(briefRow("每手股数", numberOf(info.shares)));
    rows.push_back(briefRow("NewStock_zgrq", periodText(info.ipodate)));
    rows.push_back(briefRow(
        "NewStock_ruchangfei",
        info.minimumcapital ? IpoJsonFields::numberText(*info.minimumcapital) + yuan : std::string()));
    rows.push_back(briefRow("NewStock_mzbs", numberOf(info.subscribed)));
    rows.push_back(briefRow("NewStock_shizhi", info.marketcap));
    rows.push_back(briefRow("NewStock_shiyinglv", info.pe));
    // The rate is already text, so the sign is simply appended; without a rate no lone "%"
    // appears.
    rows.push_back(briefRow("NewStock_1szql", info.codesrate ? *info.codesrate + "%" : std::string()));
    rows.push_back(briefRow("NewStock_zgsms", info.link));
    rows.push_back(briefRow("NewStock_qqfsgs", info.issuenumber));
    rows.push_back(briefRow("NewStock_xgfsgs", info.issuenumberhK));
    rows.push_back(briefRow("NewStock_gjfsgs", info.issuenumberother));
    rows.push_back(briefRow("NewStock_mjzjyt", info.use));
    return rows;
}

std::vector<ANewStockInstitutioninfoModel> HkBriefRows::companyRows(const InstitutioninfoModel& info) {
    return {ANewStockInstitutioninfoModel::heading(LocalizedString("NewStock_gsgk")),
            briefRow("Stock_gsdz", info.principaloffice),
            briefRow("NewStock_guohuchu", info.registrars),
            briefRow("NewStock_ghcdh", info.registrarstel),
            briefRow("NewStock_dsjzx", info.chairman),
            briefRow("NewStock_gsms", info.secretary),
            briefRow("NewStock_dianhua", info.telephone),
            briefRow("NewStock_zygd", info.substantialshareholders),
            briefRow("NewStock_zyyw", info.principalactivities)};
}

std::vector<ANewStockInstitutioninfoModel> HkBriefRows::managerRows(
    const std::vector<ManagerinfoModel>& list) {
    // The emptiness test must come first, since front() on an empty vector is undefined. The
    // isOpen flag of the first entry alone decides for the whole list: when it is set the section
    // has no rows, not even a heading.
    if (list.empty() || list.front().isOpen) return {};
    std::vector<ANewStockInstitutioninfoModel> rows;
    rows.push_back(ANewStockInstitutioninfoModel::heading(LocalizedString("NewStock_ggjs")));
    for (const auto& manager : list) {
        ANewStockInstitutioninfoModel row;
        row.name = manager.managername;
        row.value = manager.post;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<ANewStockInstitutioninfoModel> HkBriefRows::investorRows(
    const std::vector<InvestorinfoModel>& list) {
    if (list.empty() || list.front().isOpen) return {};
    std::vector<ANewStockInstitutioninfoModel> rows;
    rows.push_back(ANewStockInstitutioninfoModel::heading(LocalizedString("NewStock_jstzz")));
    // The column titles travel as a row of their own: name, value and three must keep the order
    // used by the investor rows below, and isJiShi marks both kinds alike.
    ANewStockInstitutioninfoModel header;
    header.name = LocalizedString("NewStock_tzzmc");
    header.value = LocalizedString("NewStock_rengushu");
    header.three = LocalizedString("NewStock_zhanbi");
    header.isJiShi = true;
    rows.push_back(std::move(header));
    for (const auto& investor : list) {
        ANewStockInstitutioninfoModel row;
        row.name = investor.institutionname;
        row.value = investor.shareholding;
        // 12.5 gives "12.5%"; a missing percentage gives an empty text.
        row.three =
            investor.percentage ? IpoJsonFields::numberText(*investor.percentage) + "%" : std::string();
        row.isJiShi = true;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<ANewStockInstitutioninfoModel> HkBriefRows::rows(const NewStockBriefDataModel& data) {
    std::vector<ANewStockInstitutioninfoModel> rows;
    // The section is taken by value, so its rows can be moved out without touching anything the
    // caller keeps.
    const auto append = [&rows](std::vector<ANewStockInstitutioninfoModel> section) {
        rows.insert(rows.end(), std::make_move_iterator(section.begin()),
                    std::make_move_iterator(section.end()));
    };
    if (data.issuanceinfo) append(issuanceRows(*data.issuanceinfo));
    if (data.institutioninfo) append(companyRows(*data.institutioninfo));
    if (data.managerinfo) append(managerRows(*data.managerinfo));
    if (data.investorinfo) append(investorRows(*data.investorinfo));
    return rows;
}

}  // namespace kq
