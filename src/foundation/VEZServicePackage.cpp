#include "foundation/VEZServicePackage.h"

#include "foundation/AppSetting.h"
#include "foundation/DateUtils.h"
#include "platform/Bundle.h"
#include "platform/ByteReader.h"
#include "platform/KeyedArchiver.h"
#include "platform/KeyedUnarchiver.h"
#include "platform/MarketClock.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>
#include <spdlog/fmt/fmt.h>

namespace kq {
namespace {

constexpr uint64_t kLanguageSimplifiedChinese = 1;
constexpr uint64_t kLanguageEnglish = 3;
constexpr double kPackageSecondsPerDay = 86400.0;

std::shared_ptr<VEZServicePackage> fromRecord(ByteView record, bool extended) {
    ByteReader reader(record);
    const int32_t packID = reader.readInt32();
    const int32_t expireDate = reader.readInt32();
    const int32_t days = reader.readInt32();
    const int8_t chinaLimited = extended ? reader.readInt8() : int8_t{0};
    if (!reader.ok()) {
        return nullptr;
    }
    auto package = std::make_shared<VEZServicePackage>(packID, expireDate, std::max<int64_t>(days, 0));
    package->setCChinaLimited(chinaLimited);
    return package;
}

// JSON numbers may arrive as text.
int64_t integerOf(const nlohmann::json& value) {
    if (value.is_number()) {
        return value.get<int64_t>();
    }
    if (value.is_string()) {
        try {
            return std::stoll(value.get<std::string>());
        } catch (...) {
            return 0;
        }
    }
    return 0;
}

}  // namespace

VEZServicePackage::VEZServicePackage(int32_t packID, int64_t expireDate, int64_t days)
    : m_packID(packID), m_expireDate(expireDate), m_days(days) {}

std::shared_ptr<VEZServicePackage> VEZServicePackage::objectWithSERVICEPACKAGE(ByteView record) {
    return fromRecord(record, false);
}

std::shared_ptr<VEZServicePackage> VEZServicePackage::objectWithSERVICEPACKAGEEX(ByteView record) {
    return fromRecord(record, true);
}

std::shared_ptr<VEZServicePackage> VEZServicePackage::objectWithData(ByteView data) {
    std::array<uint8_t, kRecordSize> record{};
    std::copy_n(data.begin(), std::min(data.size(), record.size()), record.begin());
    return fromRecord(record, false);
}

std::shared_ptr<VEZServicePackage> VEZServicePackage::objectWithDictionary(const nlohmann::json& dictionary) {
    return objectWithDictionary(dictionary, AppSetting::defaultSetting().lang(), MarketClock::now());
}

std::shared_ptr<VEZServicePackage>
VEZServicePackage::objectWithDictionary(const nlohmann::json& dictionary, uint64_t language,
                                        std::chrono::system_clock::time_point now) {
    auto package = std::make_shared<VEZServicePackage>();
    if (!dictionary.is_object()) {
        return package;
    }
    if (const auto id = dictionary.find("id"); id != dictionary.end()) {
        package->setPackID(static_cast<int32_t>(integerOf(*id)));
    }
    const auto date = dictionary.find("date");
    if (date == dictionary.end() || !date->is_string()) {
        return package;
    }
    const std::string text = date->get<std::string>();
    const std::string_view format =
        language == kLanguageSimplifiedChinese ? "yyyy-MM-dd HH:mm:ss" : "dd-MM-yyyy HH:mm:ss";
    if (const auto day = DateUtils::convertDateToString(text, format, "yyyyMMdd")) {
        package->setExpireDate(integerOf(*day));
    }
    if (const auto midnight = DateUtils::convertDateFromString(text, format, "yyyyMMdd")) {
        const double seconds = std::chrono::duration<double>(*midnight - now).count();
        const double days = std::ceil(seconds / kPackageSecondsPerDay);
        package->setDays(days > 0 ? static_cast<int64_t>(days) : 0);
    }
    return package;
}

std::string VEZServicePackage::serviceName() const {
    std::string_view key;
    switch (m_packID) {
    case kPackHKStandard:
        key = "港股(标准版)";
        break;
    case kPackHKInstitutional:
        key = "港股(机构版)";
        break;
    case kPackHKProfessional:
        key = "港股(专业版)";
        break;
    case kPackHKMainlandApp:
        key = "港股内地APP行情包";
        break;
    case kPackHKTrial:
    case kPackHKTrialCandidate:
        key = "港股(体验版)";
        break;
    case kPackUSStandard:
        key = "美股(标准版)";
        break;
    case kPackUSTrial:
        key = "美股(体验版)";
        break;
    case kPackUSProfessional:
        key = "美股(专业版)";
        break;
    case kPackGreyMarket:
        key = "暗盘服务包";
        break;
    case kPackHKIndex:
        key = "港股指数服务包";
        break;
    case kPackHK7DayTrial:
        key = "港股7天体验版";
        break;
    default:
        return {};
    }
    return LocalizedString(key);
}

std::string VEZServicePackage::strDays() const {
    return fmt::format("{}", m_days);
}

std::string VEZServicePackage::strExpireDate() const {
    return strExpireDate(AppSetting::defaultSetting().lang());
}

std::string VEZServicePackage::strExpireDate(uint64_t language) const {
    if (m_expireDate < INT32_MIN || m_expireDate > INT32_MAX) {
        return std::string(DateUtils::kUnreadable);
    }
    return DateUtils::convertDateToStringWithIntValue(static_cast<int32_t>(m_expireDate), "yyyyMMdd",
                                                      language == kLanguageEnglish ? "MM/dd/yyyy"
                                                                                   : "yyyy-MM-dd");
}

std::string VEZServicePackage::description() const {
    return fmt::format("{{{} {} {} {}}}", m_packID, strDays(), strExpireDate(),
                       static_cast<char>(m_cChinaLimited));
}

void VEZServicePackage::encodeWithCoder(KeyedArchiver& coder) const {
    coder.encodeInt32(m_packID, "packID");
    coder.encodeInt64(m_expireDate, "expireDate");
    coder.encodeInt64(m_days, "days");
}

bool VEZServicePackage::initWithCoder(const KeyedUnarchiver& coder) {
    m_packID = coder.decodeInt32("packID");
    m_expireDate = coder.decodeInt64("expireDate");
    m_days = coder.decodeInt64("days");
    m_cChinaLimited = 0;
    return true;
}

}  // namespace kq
