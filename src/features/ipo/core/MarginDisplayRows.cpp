#include "features/ipo/core/MarginDisplayRows.h"

#include "features/ipo/core/IpoJsonFields.h"
#include "foundation/AppSetting.h"
#include "foundation/DateUtils.h"
#include "marketdata/model/records/ReportBase.h"
#include "platform/Bundle.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace kq {
namespace {

std::optional<std::string> marginEntryText(const nlohmann::json& entry, std::string_view key) {
    return IpoJsonFields::text(entry, key);
}

KQ_MaZaiShowBlokerModel brokerRowOf(const nlohmann::json& entry, double scale, std::string_view color) {
    KQ_MaZaiShowBlokerModel row;
    row.name = marginEntryText(entry, MarginDisplayRows::kKeyName);
    row.latedmargin = marginEntryText(entry, MarginDisplayRows::kKeyMargin);
    row.rate = marginEntryText(entry, MarginDisplayRows::kKeyRate);
    row.ChangeMargin = marginEntryText(entry, MarginDisplayRows::kKeyChange);
    row.perFloat = scale > 0 ? static_cast<float>(MarginDisplayRows::marginOf(entry) / scale) : 0.0f;
    row.color = std::string(color);
    return row;
}

bool isMarginGroup(const nlohmann::json& entry) {
    return entry.is_object() && entry.contains(MarginDisplayRows::kKeyGroup);
}

}  // namespace

double MarginDisplayRows::marginOf(const nlohmann::json& entry) {
    const double value = IpoJsonFields::number(entry, kKeyMargin).value_or(0);
    return std::isfinite(value) ? value : 0;
}

nlohmann::json MarginDisplayRows::sortedBrokers(const nlohmann::json& list) {
    nlohmann::json sorted = nlohmann::json::array();
    if (!list.is_array()) return sorted;
    std::vector<const nlohmann::json*> entries;
    for (const auto& entry : list) {
        if (entry.is_object()) entries.push_back(&entry);
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto* a, const auto* b) { return marginOf(*a) > marginOf(*b); });
    for (const auto* entry : entries)
        sorted.push_back(*entry);
    return sorted;
}

double MarginDisplayRows::getbigWithIns(const nlohmann::json& list) {
    double largest = 0;
    if (!list.is_array()) return largest;
    for (const auto& entry : list)
        largest = std::max(largest, marginOf(entry));
    return largest;
}

std::vector<KQ_MaZaiShowBlokerModel> MarginDisplayRows::getBlokerDataWithIns(const nlohmann::json& list) {
    std::vector<KQ_MaZaiShowBlokerModel> rows;
    if (!list.is_array() || list.empty()) return rows;
    const double scale = 1.2 * getbigWithIns(list);
    const nlohmann::json* group = nullptr;
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& entry = list[i];
        if (!entry.is_object()) continue;
        if (isMarginGroup(entry)) {
            group = &entry;
            continue;
        }
        rows.push_back(brokerRowOf(entry, scale, sliceColor(i)));
    }
    if (group) {
        const auto& members = (*group)[kKeyGroup];
        if (members.is_array()) {
            for (const auto& member : members) {
                if (member.is_object()) rows.push_back(brokerRowOf(member, scale, kGroupMemberColor));
            }
        }
    }
    return rows;
}

bool MarginDisplayRows::letterUnits(const AppSetting& setting) {
    const uint64_t lang = setting.lang();
    return lang == AppSetting::kLangTraditionalChinese || lang == AppSetting::kLangEnglish;
}

std::string MarginDisplayRows::hundredMillionsText(const std::string& text, std::string_view separator,
                                                   const AppSetting& setting) {
    if (letterUnits(setting)) {
        // The traditional and English interfaces write big numbers in their own letter units (1.25B), not
        // the Chinese hundred million turned word for word.
        if (const auto value = IpoJsonFields::parseNumber(text); value && std::isfinite(*value))
            return ReportBase::g_formatBigInt(*value * 1e8);
    }
    return text + std::string(separator) + LocalizedString("亿");
}

std::vector<ANewStockInstitutioninfoModel> MarginDisplayRows::changeWithIns(const ResponseMaZhanInfo* reply,
                                                                            const AppSetting& setting) {
    std::vector<ANewStockInstitutioninfoModel> rows;
    if (!reply) return rows;
    const auto row = [&rows](std::string_view key, std::string value) {
        ANewStockInstitutioninfoModel model;
        model.name = LocalizedString(key);
        model.value = std::move(value);
        rows.push_back(std::move(model));
    };
    row("NewStock_mzzjzj",
        reply->totalmargin() ? hundredMillionsText(*reply->totalmargin(), " ", setting) : std::string());
    row("NewStock_jizie",
        reply->raisemoney() ? hundredMillionsText(*reply->raisemoney(), " ", setting) : std::string());
    float subscribed = 0;
    if (reply->subscribed()) {
        const auto value = IpoJsonFields::parseNumber(*reply->subscribed());
        if (value && std::abs(*value) < 1e30) subscribed = static_cast<float>(*value);
    }
    row("NewStock_rengou", fmt::format("{:.2f}", subscribed) + LocalizedString("NewStock_bei"));
    std::string time;
    if (reply->modifytime()) {
        time = DateUtils::dateFromString(*reply->modifytime(), "yyyy-MM-dd HH:mm:ss", "yyyy/MM/dd HH:mm")
                   .value_or(std::string());
    }
    row("NewStock_sjgxrq", std::move(time));
    return rows;
}

MarginDisplayRows::PieSlices MarginDisplayRows::pieSlices(const nlohmann::json& list) {
    PieSlices slices;
    if (!list.is_array()) return slices;
    double total = 0;
    std::vector<double> margins;
    for (const auto& entry : list) {
        if (!entry.is_object()) continue;
        slices.names.push_back(marginEntryText(entry, kKeyName).value_or(std::string()));
        // A negative margin has no share of the pie.
        margins.push_back(std::max(marginOf(entry), 0.0));
        total += margins.back();
    }
    if (!(total > 0) || !std::isfinite(total)) return {};
    // The fraction first: it never passes 1, where the product taken first could round past the whole.
    for (const double margin : margins)
        slices.values.push_back(margin / total * 1000);
    return slices;
}

int MarginDisplayRows::tableHeight(size_t rows) {
    const int shown = static_cast<int>(std::min(rows, kRowsWithoutScrolling));
    return kRowHeight * shown - (rows > kRowsWithoutScrolling ? 6 : 0);
}

std::string MarginDisplayRows::headerText(size_t rows, const AppSetting& setting) {
    if (setting.lang() == AppSetting::kLangEnglish) {
        return fmt::format("{} |  {}: {}", LocalizedString("NewStock_qsmzzjfb"),
                           LocalizedString("NewStock_jqsmzsj"), rows);
    }
    return fmt::format("{} |  {}：{}家", LocalizedString("NewStock_qsmzzjfb"),
                       LocalizedString("NewStock_jqsmzsj"), rows);
}

double MarginDisplayRows::barLength(float fraction) {
    const double length = 100.0 * static_cast<double>(fraction);
    return std::isnan(length) || length < 1 ? 1 : std::min(length, 1e4);
}

std::string MarginDisplayRows::marginText(const std::optional<std::string>& margin) {
    const auto value = margin ? IpoJsonFields::parseNumber(*margin) : std::nullopt;
    return value ? fmt::format("{:.4f}", *value) : std::string("--");
}

std::string MarginDisplayRows::rateText(const std::optional<std::string>& rate) {
    const auto value = rate ? IpoJsonFields::parseNumber(*rate) : std::nullopt;
    return value ? fmt::format("({:.2f}%)", *value) : std::string("--");
}

MarginDisplayRows::Change MarginDisplayRows::changeOf(const std::optional<std::string>& change) {
    const double value = change ? IpoJsonFields::parseNumber(*change).value_or(0) : 0;
    if (value == 0) return {};
    return {fmt::format("{:.4f}", value), value > 0 ? 1 : -1};
}

}  // namespace kq
