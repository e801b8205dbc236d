/*
 * Builds one waiting handle and compares two of them; the whole-handle test joins the three part
 * tests, so a handle without a sender or a code does not even equal itself.
 */
#include "marketdata/service/older/HandleResult.h"

namespace kq {

HandleResult::HandleResult(std::shared_ptr<void> sender, Selector selector,
                           std::optional<std::string> itemCode, Completion completion)
    : m_sender(std::move(sender)),
      m_selector(selector),
      m_itemCode(std::move(itemCode)),
      m_completion(std::move(completion)) {}

bool HandleResult::isEqualToSender(const HandleResult& other) const {
    // Compares addresses, not contents: two senders with the same state still differ.
    return m_sender && m_sender == other.m_sender;
}

bool HandleResult::isEqualToItemCode(const HandleResult& other) const {
    return m_itemCode && other.m_itemCode && *m_itemCode == *other.m_itemCode;
}

bool HandleResult::isEqualToHandle(const HandleResult& other) const {
    return isEqualToSender(other) && isEqualToSelector(other) && isEqualToItemCode(other);
}

}  // namespace kq
