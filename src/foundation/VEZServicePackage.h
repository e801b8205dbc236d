#pragma once

#include "platform/KeyedCoding.h"

#include <cstdint>
#include <string>

namespace kq {

// One market-data service package granted at login. The user record reads its id and days left to derive
// the quote rights; the login replies fill it.
class VEZServicePackage : public KeyedCoding {
public:
    VEZServicePackage() = default;
    VEZServicePackage(int32_t packID, int64_t expireDate, int64_t days);

    int32_t packID() const { return m_packID; }
    void setPackID(int32_t value) { m_packID = value; }
    // yyyyMMdd.
    int64_t expireDate() const { return m_expireDate; }
    void setExpireDate(int64_t value) { m_expireDate = value; }
    // Whole days left.
    int64_t days() const { return m_days; }
    void setDays(int64_t value) { m_days = value; }
    // Not archived: reads back as NO.
    bool cChinaLimited() const { return m_cChinaLimited; }
    void setCChinaLimited(bool value) { m_cChinaLimited = value; }
    // The localized display name of the package id; empty for an id the terminal does not sell.
    std::string serviceName() const;
    // `days` as decimal text.
    std::string strDays() const { return std::to_string(m_days); }

    std::string classNameForCoder() const override { return "VEZServicePackage"; }
    void encodeWithCoder(KeyedArchiver& coder) const override;
    bool initWithCoder(const KeyedUnarchiver& coder) override;

private:
    int32_t m_packID = 0;
    int64_t m_expireDate = 0;
    int64_t m_days = 0;
    bool m_cChinaLimited = false;
};

}  // namespace kq
