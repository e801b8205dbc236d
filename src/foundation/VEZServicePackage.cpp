#include "foundation/VEZServicePackage.h"

#include "platform/Bundle.h"
#include "platform/KeyedArchiver.h"
#include "platform/KeyedUnarchiver.h"

#include <array>
#include <string_view>
#include <utility>

namespace kq {

namespace {

constexpr std::array<std::pair<int32_t, std::string_view>, 12> kServiceNames{{
    {30000, "港股(标准版)"},
    {30100, "港股(机构版)"},
    {30200, "港股(专业版)"},
    {30300, "港股内地APP行情包"},
    {30900, "港股(体验版)"},
    {30901, "港股(体验版)"},
    {30700, "美股(标准版)"},
    {30710, "美股(体验版)"},
    {30720, "美股(专业版)"},
    {30220, "暗盘服务包"},
    {30210, "港股指数服务包"},
    {7, "港股7天体验版"},
}};

}  // namespace

std::string VEZServicePackage::serviceName() const {
    for (const auto& [id, name] : kServiceNames) {
        if (id == m_packID) {
            return LocalizedString(name);
        }
    }
    return {};
}

VEZServicePackage::VEZServicePackage(int32_t packID, int64_t expireDate, int64_t days)
    : m_packID(packID), m_expireDate(expireDate), m_days(days) {}

void VEZServicePackage::encodeWithCoder(KeyedArchiver& coder) const {
    coder.encodeInt32(m_packID, "packID");
    coder.encodeInt64(m_expireDate, "expireDate");
    coder.encodeInt64(m_days, "days");
}

bool VEZServicePackage::initWithCoder(const KeyedUnarchiver& coder) {
    m_packID = coder.decodeInt32("packID");
    m_expireDate = coder.decodeInt64("expireDate");
    m_days = coder.decodeInt64("days");
    m_cChinaLimited = false;
    return true;
}

}  // namespace kq
