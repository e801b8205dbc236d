/*
 * Joins several requests into one that is queued under its first part's types.
 */
#include "marketdata/messages/base/VEZRequestGroup.h"

#include <algorithm>
#include <utility>

namespace kq {

VEZRequestGroup::VEZRequestGroup(std::vector<std::shared_ptr<VEZBaseRequest>> parts)
    : m_parts(std::move(parts)) {
    // Nulls go first because front() and toData dereference parts unchecked; with none left, both
    // types stay -1.
    std::erase(m_parts, nullptr);
    if (!m_parts.empty()) {
        setType(m_parts.front()->type());
        setResponseType(m_parts.front()->responseType());
    }
}

Bytes VEZRequestGroup::toData() const {
    Bytes data;
    for (const auto& part : m_parts) {
        const Bytes frame = part->toData();
        data.insert(data.end(), frame.begin(), frame.end());
    }
    return data;
}

}  // namespace kq
