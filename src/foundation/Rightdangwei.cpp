/*
 * Archives the two depth numbers under fixed keys and reads them back as stored, without checking
 * that they are among the permitted level counts.
 */
#include "foundation/Rightdangwei.h"

#include "platform/KeyedArchiver.h"
#include "platform/KeyedUnarchiver.h"

namespace kq {

void Rightdangwei::encodeWithCoder(KeyedArchiver& coder) const {
    coder.encodeInt32(m_nowDangwei, "nowDangwei");
    coder.encodeInt32(m_newDangwei, "newDangwei");
}

bool Rightdangwei::initWithCoder(const KeyedUnarchiver& coder) {
    m_nowDangwei = coder.decodeInt32("nowDangwei");
    m_newDangwei = coder.decodeInt32("newDangwei");
    return true;
}

}  // namespace kq
