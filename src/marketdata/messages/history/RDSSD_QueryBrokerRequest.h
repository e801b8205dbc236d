#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "marketdata/messages/base/VEZBaseRequest.h"

namespace kq {

// Asks for brokers' holdings in one of four forms, chosen by `reqType`:
//   0 → 12102/12103  the securities one broker holds (`brokerCode`)
//   1 → 12104/12105  the brokers holding one security (`itemCode`)
//   2 → 12106/12107  one broker's holding in one security (both)
//   3 → 12118/12119  the market-wide list of holding changes (neither)
// The holdings server does not take the log-in's session: every request carries a fixed session id of its
// own, a setting that new requests read when they are made.
class RDSSD_QueryBrokerRequest : public VEZBaseRequest {
public:
    static constexpr std::string_view kDefaultFixedSessionID = "7052";
    static constexpr size_t kFrameSize = 33;

    RDSSD_QueryBrokerRequest() : RDSSD_QueryBrokerRequest(0) {}
    explicit RDSSD_QueryBrokerRequest(int64_t reqType);
    static std::shared_ptr<RDSSD_QueryBrokerRequest> requestWithType(int64_t reqType);

    // The session id new requests carry ("7052" unless configured otherwise).
    static std::string fixedSessionID();
    static void setFixedSessionID(std::string sessionID);

    int64_t reqType() const { return m_reqType; }
    // Also sets the message and reply types; a form outside 0…3 leaves them as they are.
    void setReqType(int64_t reqType);
    const std::string& itemCode() const { return m_itemCode; }
    void setItemCode(std::string itemCode) { m_itemCode = std::move(itemCode); }
    // A broker code or short name as the server names it; at most 12 bytes in GB 18030 go out.
    const std::string& brokerCode() const { return m_brokerCode; }
    void setBrokerCode(std::string brokerCode) { m_brokerCode = std::move(brokerCode); }

    // 33 bytes: head, the session id's decimal value, at most 8 bytes of the code in an 11-byte field, the
    // broker in a 12-byte GB 18030 field (a character that would cross its end is left out whole).
    Bytes toData() const override;

private:
    void initRequestType();

    int64_t m_reqType = 0;
    std::string m_itemCode;
    std::string m_brokerCode;
};

}  // namespace kq
