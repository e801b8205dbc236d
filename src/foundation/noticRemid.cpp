#include "foundation/noticRemid.h"

#include "platform/KeyedArchiver.h"
#include "platform/KeyedUnarchiver.h"

namespace kq {

void noticRemid::encodeWithCoder(KeyedArchiver& coder) const {
    coder.encodeFloat(m_numberUPTO, "numberUPTO");
    coder.encodeFloat(m_numberDownTO, "numberDownTO");
    coder.encodeFloat(m_numberDayZF, "numberDayZF");
    coder.encodeBool(m_notice, "notice");
}

bool noticRemid::initWithCoder(const KeyedUnarchiver& coder) {
    m_numberUPTO = coder.decodeFloat("numberUPTO");
    m_numberDownTO = coder.decodeFloat("numberDownTO");
    m_numberDayZF = coder.decodeFloat("numberDayZF");
    m_notice = coder.decodeBool("notice");
    return true;
}

}  // namespace kq
