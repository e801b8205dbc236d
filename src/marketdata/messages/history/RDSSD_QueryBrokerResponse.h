#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "marketdata/messages/base/VEZBaseResponse.h"
#include "marketdata/messages/history/VEZ_QueryBroker_BrokerHolder.h"

namespace kq {

// Brokers' holdings (replies 12103, 12105, 12107, 12119 to RDSSD_QueryBrokerRequest): a 33-byte head that
// echoes the question, then a small GB 18030 XML document, <body> with one <row> per holding.
class RDSSD_QueryBrokerResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "RDSSD_QueryBrokerResponse";
    static constexpr size_t kHeadSize = 33;
    // The market-wide holding-change list, whose rows name the broker in "st" rather than "sn".
    static constexpr int16_t kHoldingChangesType = 12119;
    // The securities one broker holds, the brokers holding one security, one broker in one security.
    static constexpr int16_t kByBrokerType = 12103;
    static constexpr int16_t kByStockType = 12105;
    static constexpr int16_t kBrokerInStockType = 12107;
    // The rows are three elements deep (<body><row><hs>); the bound leaves room to spare and keeps a hostile
    // reply from costing the parser and the tree walk more than a fixed depth.
    static constexpr size_t kMaxDocumentDepth = 32;

    using HolderArray = std::vector<std::shared_ptr<VEZ_QueryBroker_BrokerHolder>>;

    // Null under 33 bytes. A body after the head is read for the four holdings types only.
    static std::shared_ptr<RDSSD_QueryBrokerResponse> objectWithData(ByteView frame);
    // The holders of an XML body, in document order. A body that does not decode or parse, whose root is not
    // <body>, or that nests deeper than kMaxDocumentDepth elements, gives none. Bare "&" is allowed in names;
    // nothing is fetched and no entity is expanded.
    static HolderArray parseData(ByteView body, int16_t type);
    // Whether `type` is one of the four holdings reply types.
    static bool isHoldingsType(int16_t type);

    // Absent when the echoed bytes do not decode.
    const std::optional<std::string>& stockCode() const { return m_stockCode; }
    void setStockCode(std::optional<std::string> stockCode) { m_stockCode = std::move(stockCode); }
    const std::optional<std::string>& brokerCode() const { return m_brokerCode; }
    void setBrokerCode(std::optional<std::string> brokerCode) { m_brokerCode = std::move(brokerCode); }
    // Absent when the frame has no body.
    const std::optional<HolderArray>& holderArray() const { return m_holderArray; }
    void setHolderArray(std::optional<HolderArray> holders) { m_holderArray = std::move(holders); }

    std::string description() const;

private:
    std::optional<std::string> m_stockCode;
    std::optional<std::string> m_brokerCode;
    std::optional<HolderArray> m_holderArray;
};

}  // namespace kq
