#include "features/ipo/core/DishRoadTexts.h"

#include "foundation/AppSetting.h"
#include "platform/Bundle.h"

#include <fmt/format.h>

#include <algorithm>

namespace kq {

std::vector<std::string> DishRoadTexts::dealWithSponsersStr(const std::optional<std::string>& text) {
    std::vector<std::string> names;
    if (!text) return names;
    static constexpr std::string_view kFullWidthComma = "，";
    const std::string_view all(*text);
    size_t start = 0;
    const auto take = [&](size_t end) {
        std::string piece(all.substr(start, end - start));
        if (!piece.empty() && std::find(names.begin(), names.end(), piece) == names.end())
            names.push_back(std::move(piece));
    };
    for (size_t i = 0; i < all.size();) {
        if (all[i] == ',') {
            take(i);
            start = ++i;
        } else if (all.substr(i, kFullWidthComma.size()) == kFullWidthComma) {
            take(i);
            i += kFullWidthComma.size();
            start = i;
        } else {
            ++i;
        }
    }
    take(all.size());
    return names;
}

DishRoadTexts::FormTexts DishRoadTexts::formTexts(const HKNSDishRoadModel* tally,
                                                  const std::optional<std::string>& deadline, int64_t total,
                                                  const AppSetting& setting) {
    if (!tally) return {LocalizedString("截止\n(共0只)"), {"0", "0", "0", std::string(kNoDataRate)}};
    // English counts the listings in its own words, as the table's "As of\n(0 in all)" does.
    const bool english = setting.lang() == AppSetting::kLangEnglish;
    return {
        LocalizedString("截止") +
            (english ? fmt::format("{}\n({} in all)", deadline.value_or(std::string()), total)
                     : fmt::format("{}\n(共{}只)", deadline.value_or(std::string()), total)),
        {std::to_string(tally->up), std::to_string(tally->down), std::to_string(tally->flat), tally->pofa}};
}

int64_t DishRoadTexts::numberOfItems(int64_t items) {
    const int64_t count = std::max<int64_t>(items, 0);
    return std::max<int64_t>(count - count % kCellsPerColumn + kCellsPerColumn, kMinimumCells);
}

DishRoadTexts::Trend DishRoadTexts::trendOf(double change) {
    if (change > 0) return Trend::Up;
    if (change < 0) return Trend::Down;
    return Trend::Flat;
}

std::string_view DishRoadTexts::trendKey(Trend trend) {
    switch (trend) {
    case Trend::Up:
        return "涨";
    case Trend::Down:
        return "跌";
    case Trend::Flat:
        break;
    }
    return "平";
}

std::string_view DishRoadTexts::trendImage(Trend trend) {
    switch (trend) {
    case Trend::Up:
        return "ns.analysis.up";
    case Trend::Down:
        return "ns.analysis.down";
    case Trend::Flat:
        break;
    }
    return "ns.analysis.flat";
}

DishRoadTexts::MonthPair DishRoadTexts::monthPair(const std::vector<std::string>& yearMonths,
                                                  int64_t currentIndex, const AppSetting& setting) {
    MonthPair pair;
    const bool english = setting.lang() == AppSetting::kLangEnglish;
    const auto count = static_cast<int64_t>(yearMonths.size());
    for (int64_t k = currentIndex - 1; k <= currentIndex; ++k) {
        if (k < 0 || k >= count) continue;
        const std::string& month = yearMonths[static_cast<size_t>(k)];
        pair.months.push_back(month);
        const size_t hyphen = month.find('-');
        const std::string year = month.substr(0, hyphen);
        const std::string part = hyphen == std::string::npos ? std::string() : month.substr(hyphen + 1);
        // English writes the pair as 2026/11, 12; Chinese as 2026年11月、12月.
        if (english) {
            pair.title += k == currentIndex - 1 ? year + "/" : std::string(", ");
            pair.title += part;
        } else {
            pair.title += k == currentIndex - 1 ? year + "年" : std::string("、");
            pair.title += part + "月";
        }
    }
    pair.rightEnabled = count - currentIndex > 1;
    pair.leftEnabled = currentIndex > 1;
    return pair;
}

std::string DishRoadTexts::changeText(const std::optional<std::string>& change) {
    if (!change || change->empty() || *change == kNoValue) return std::string(kNoValue);
    return fmt::format("{:.2f}%", HKNSDishRoadCellModel::floatValue(change));
}

std::string DishRoadTexts::dateText(const std::optional<std::string>& date) {
    if (!date) return std::string(kNoValue);
    std::string shown = HKNSDishRoadModel::prefixChars(*date, kDateLength);
    if (shown == *date) return shown;
    std::replace(shown.begin(), shown.end(), '-', '/');
    return shown;
}

std::string DishRoadTexts::valueText(const std::optional<std::string>& value) {
    return value ? *value : std::string(kNoValue);
}

}  // namespace kq
