#pragma once

#include "platform/Bytes.h"
#include "platform/KeyedCoding.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace kq {

// One market-data service package granted at login: which package, until which date, how many days are left
// and whether it is limited to mainland China. The user record reads its id and days left to derive the quote
// rights; the market-data account replies fill it from their package records, the HTTP API from JSON.
//
// Package records (little-endian, packed): 12 bytes int32 id, int32 expiry yyyyMMdd, int32 days left; the
// extended 13-byte form adds an int8 China-limited flag.
class VEZServicePackage : public KeyedCoding {
public:
    static constexpr size_t kRecordSize = 12;
    static constexpr size_t kRecordExSize = 13;
    // The package ids the service names know.
    static constexpr int32_t kPackHKStandard = 30000;
    static constexpr int32_t kPackHKInstitutional = 30100;
    static constexpr int32_t kPackHKProfessional = 30200;
    static constexpr int32_t kPackHKIndex = 30210;
    static constexpr int32_t kPackGreyMarket = 30220;
    static constexpr int32_t kPackHKMainlandApp = 30300;
    static constexpr int32_t kPackUSStandard = 30700;
    static constexpr int32_t kPackUSTrial = 30710;
    static constexpr int32_t kPackUSProfessional = 30720;
    static constexpr int32_t kPackHKTrial = 30900;
    static constexpr int32_t kPackHKTrialCandidate = 30901;
    static constexpr int32_t kPackHK7DayTrial = 7;

    VEZServicePackage() = default;
    VEZServicePackage(int32_t packID, int64_t expireDate, int64_t days);

    // From a whole record; days below 0 read as 0. Null when `record` is shorter than the record.
    static std::shared_ptr<VEZServicePackage> objectWithSERVICEPACKAGE(ByteView record);
    static std::shared_ptr<VEZServicePackage> objectWithSERVICEPACKAGEEX(ByteView record);
    // Up to 12 bytes read as a 12-byte record whose missing bytes are zero.
    static std::shared_ptr<VEZServicePackage> objectWithData(ByteView data);
    // From the HTTP API: "id", and "date" as "yyyy-MM-dd HH:mm:ss" in simplified Chinese (language 1) or
    // "dd-MM-yyyy HH:mm:ss" otherwise; days left are counted from `now` to the expiry day's local midnight,
    // rounded up.
    static std::shared_ptr<VEZServicePackage> objectWithDictionary(const nlohmann::json& dictionary);
    static std::shared_ptr<VEZServicePackage> objectWithDictionary(const nlohmann::json& dictionary,
                                                                   uint64_t language,
                                                                   std::chrono::system_clock::time_point now);

    int32_t packID() const { return m_packID; }
    void setPackID(int32_t value) { m_packID = value; }
    // yyyyMMdd.
    int64_t expireDate() const { return m_expireDate; }
    void setExpireDate(int64_t value) { m_expireDate = value; }
    // Whole days left.
    int64_t days() const { return m_days; }
    void setDays(int64_t value) { m_days = value; }
    // Only the extended record carries it; not archived: reads back as 0.
    int8_t cChinaLimited() const { return m_cChinaLimited; }
    void setCChinaLimited(int8_t value) { m_cChinaLimited = value; }

    // The package's name from the string table (Chinese key); empty for an id without a name.
    std::string serviceName() const;
    std::string strDays() const;
    // "yyyy-MM-dd", or "MM/dd/yyyy" in English (language 3); "--" for no valid date.
    std::string strExpireDate() const;
    std::string strExpireDate(uint64_t language) const;
    std::string description() const;
    // Packages are the same package when their ids are; expiry, days and flag do not count.
    bool isEqual(const VEZServicePackage& other) const { return m_packID == other.m_packID; }
    bool operator==(const VEZServicePackage& other) const { return isEqual(other); }

    std::string classNameForCoder() const override { return "VEZServicePackage"; }
    void encodeWithCoder(KeyedArchiver& coder) const override;
    bool initWithCoder(const KeyedUnarchiver& coder) override;

private:
    int32_t m_packID = 0;
    int64_t m_expireDate = 0;
    int64_t m_days = 0;
    int8_t m_cChinaLimited = 0;
};

}  // namespace kq
