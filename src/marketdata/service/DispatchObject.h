#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace kq {

// One channel subscription: who holds it, for which security and which channel. The holder is not kept
// alive by its records; a record whose holder has gone equals no record, yet still counts as a holder of
// its channel until the records are cleaned.
class DispatchObject {
public:
    static DispatchObject objectWithSender(std::weak_ptr<void> sender, std::string stockCode,
                                           int16_t protocolType);

    // Same live holder, same code, same type.
    bool isEqual(const DispatchObject& other) const;
    bool isEqualTo(const DispatchObject& other) const { return isEqual(other); }

    int16_t protocolType() const { return m_protocolType; }
    const std::string& stockCode() const { return m_stockCode; }
    std::shared_ptr<void> sender() const { return m_sender.lock(); }

private:
    int16_t m_protocolType = 0;
    std::string m_stockCode;
    std::weak_ptr<void> m_sender;
};

}  // namespace kq
