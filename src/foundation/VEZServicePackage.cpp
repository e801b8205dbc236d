#include "foundation/VEZServicePackage.h"

#include "platform/KeyedArchiver.h"
#include "platform/KeyedUnarchiver.h"

namespace kq {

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
