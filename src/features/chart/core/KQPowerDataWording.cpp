/*
 * Builds the text of ex-rights records in simplified Chinese and, as the last step, converts the
 * whole of it when the app language is Traditional Chinese. Two record types each get a multi-line
 * and a single-line form. The first type adds a phrase for each positive amount, while the Hong
 * Kong type picks one pattern by its event kind.
 */
#include "features/chart/core/KQPowerDataWording.h"

#include "foundation/AppSetting.h"
#include "foundation/DateUtils.h"
#include "foundation/OBCConvertor.h"
#include "marketdata/model/records/THongKongPowerClass.h"
#include "marketdata/model/records/VQPowerDataClass.h"

#include <cstdio>
#include <string_view>

namespace kq {

namespace {

constexpr std::string_view kComma = "，";

template <typename... Args>
std::string format(const char* pattern, Args... values) {
    // snprintf cuts the result at 159 bytes, and a Chinese character takes several of them in
    // UTF-8. The values must match the pattern's conversions, which in this code all take a
    // double.
    char text[160];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

uint64_t language() {
    return AppSetting::defaultSetting().lang();
}

std::string inLanguage(std::string text) {
    return language() == AppSetting::kLangTraditionalChinese ? OBCConvertor::getInstance().s2t(text) : text;
}

std::string longDate(int64_t date) {
    return DateUtils::convertDateToStringWithIntValue(static_cast<int32_t>(date), "yyyyMMdd",
                                                      "yyyy年MM月dd日");
}

// A date of 20240614 reads 06/14/2024 in English and 2024-06-14 otherwise.
std::string shortDate(int64_t date) {
    const bool english = language() == AppSetting::kLangEnglish;
    return DateUtils::convertDateToStringWithIntValue(static_cast<int32_t>(date), "yyyyMMdd",
                                                      english ? "MM/dd/yyyy" : "yyyy-MM-dd");
}

}  // namespace

std::optional<std::string> KQPowerDataWording::powerDataInfo(const VQPowerDataClass& record) {
    if (record.m_time <= 0) {
        return std::nullopt;
    }
    std::string text = "除权信息：\n" + longDate(record.m_time);
    // Amounts per share are scaled to 10 shares, so 0.3 reads 每10股送3股. A phrase is left out when
    // its amount is 0 or less, so the text may be just the heading and the date.
    if (record.m_fGive > 0) {
        text += format("\n每10股送%.0f股", record.m_fGive * 10.0);
    }
    if (record.m_fPei > 0) {
        text += format("\n每10股配%.0f股，配股价：%.2f元", record.m_fPei * 10.0, double{record.m_fPeiPrice});
    }
    if (record.m_fProfit > 0) {
        text += format("\n每10股派息%.2f元", record.m_fProfit * 10.0);
    }
    return inLanguage(std::move(text));
}

std::optional<std::string> KQPowerDataWording::singleLinepowerDataInfo(const VQPowerDataClass& record) {
    if (record.m_time <= 0) {
        return std::nullopt;
    }
    std::string text = shortDate(record.m_time) + "   ";
    if (record.m_fGive > 0) {
        text += format("每10股送%.0f股，", record.m_fGive * 10.0);
    }
    if (record.m_fPei > 0) {
        text += format("每10股配%.0f股，配股价：%.2f元，", record.m_fPei * 10.0, double{record.m_fPeiPrice});
    }
    if (record.m_fProfit > 0) {
        text += format("每10股派息%.2f元，", record.m_fProfit * 10.0);
    }
    // Each phrase ends in a comma, so the last one has to go. The comma takes several bytes in
    // UTF-8, hence the comparison and the cut by its full size and not by one char.
    while (text.size() >= kComma.size() &&
           text.compare(text.size() - kComma.size(), kComma.size(), kComma) == 0) {
        text.resize(text.size() - kComma.size());
    }
    while (text.compare(0, kComma.size(), kComma) == 0) {
        text.erase(0, kComma.size());
    }
    return inLanguage(std::move(text));
}

std::string KQPowerDataWording::eventText(const THongKongPowerClass& record) {
    const double p1 = record.parm1;
    const double p2 = record.parm2;
    const double p3 = record.parm3;
    // The parameters change meaning with the kind. Kind 2 with parm1 = 1 and parm2 = 10 reads
    // 每10股送1股, while kind 3 uses parm1 for the cash and takes the share counts from parm2 and
    // parm3.
    switch (record.sign) {
    case 1:
        return format("每股派息%.2f元", p1);
    case 2:
        return format("每%.0f股送%.0f股", p2, p1);
    case 3:
        return format("每股派息%.2f元，每%.0f股送%.0f股", p1, p3, p2);
    case 4:
        return format("每%.0f股供%.0f股，供股价%.2f", p2, p1, p3);
    case 5:
        return format("供股率%.2f%%，供股价%.2f", p1, p2);
    case 6:
        return format("%.0f股合1股", p1);
    case 7:
        return format("1股拆%.0f股", p1);
    default:
        return {};
    }
}

std::optional<std::string> KQPowerDataWording::powerDataInfo(const THongKongPowerClass& record) {
    if (record.todt <= 0) {
        return std::nullopt;
    }
    // A kind without a pattern yields empty text, which leaves the heading, the date and a line
    // break.
    return inLanguage("除权：" + longDate(record.todt) + "\n" + eventText(record));
}

std::optional<std::string> KQPowerDataWording::singleLinepowerDataInfo(const THongKongPowerClass& record) {
    if (record.todt <= 0) {
        return std::nullopt;
    }
    return inLanguage(shortDate(record.todt) + "   " + eventText(record));
}

}  // namespace kq
