/*
 * Builds the pair by moving both by-value texts into the members.
 */
#include "marketdata/messages/quote/PropsObject.h"

#include <utility>

namespace kq {

PropsObject::PropsObject(std::string propsName, std::string propsVal)
    : m_propsName(std::move(propsName)), m_propsVal(std::move(propsVal)) {}

}  // namespace kq
