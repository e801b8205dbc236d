/*
 * States as data how the street record maps to its reply: three fields with keys of their own, and
 * the record type of the rows in m_data.
 */
#include "features/marketoverview/core/ResponseNiuXiongStreet.h"

namespace kq {

ResponseNiuXiongStreet::KeyMap ResponseNiuXiongStreet::replacedKeyFromPropertyName() {
    return {{"m_msg", "msg"}, {"m_result", "result"}, {"m_data", "data"}};
}

ResponseNiuXiongStreet::KeyMap ResponseNiuXiongStreet::objectClassInArray() {
    return {{"m_data", "NiuXiongStreetList"}};
}

}  // namespace kq
