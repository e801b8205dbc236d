#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "marketdata/messages/base/VEZBaseRequest.h"
#include "marketdata/messages/quote/WarrantsAnlyOpt.h"

namespace kq {

// Warrant or CBBC search on one underlying, 18007, answered by 18008. The 113-byte frame: head, the
// underlying's code (9 bytes), the issuer in GB18030 (5 bytes, all zero for no issuer condition) and the
// 93-byte conditions record.
class VEZ_WarrantSearch_Request : public VEZBaseRequest {
public:
    static constexpr int16_t kType = 18007;
    static constexpr int16_t kResponseType = 18008;
    static constexpr size_t kSize = 113;
    static constexpr size_t kItemCodeSize = 9;
    static constexpr size_t kIssueSize = 5;
    static constexpr char kCTypeWarrant = 'W';
    static constexpr char kCTypeCBBC = 'N';

    VEZ_WarrantSearch_Request();
    static std::shared_ptr<VEZ_WarrantSearch_Request> requestWithStockCode(std::string itemCode);

    // Every condition off; the record's kind and call/put choice from the properties.
    void initWAOpt();
    // Copies the whole record, its kind and call/put choice included; null changes nothing.
    void setWarrantsAnlyOpt(const WarrantsAnlyOpt* opt);
    const WarrantsAnlyOpt& warrantsAnlyOpt() const { return m_WAOpt; }

    const std::string& itemCode() const { return m_itemCode; }
    void setItemCode(std::string itemCode) { m_itemCode = std::move(itemCode); }
    // Empty: no issuer condition.
    const std::string& issue() const { return m_issue; }
    void setIssue(std::string issue) { m_issue = std::move(issue); }
    char cType() const { return m_cType; }
    // Also the record's kind.
    void setCType(char cType);
    int32_t flagCallPut() const { return m_flagCallPut; }
    // Also the record's call/put choice.
    void setFlagCallPut(int32_t flagCallPut);

    // The server knows issuers by their simplified names: under the traditional-Chinese interface the
    // issuer is converted for the frame (the request itself keeps what the caller set). The code is cut at
    // its field's last byte, the issuer by whole characters.
    Bytes toData() const override;

private:
    std::string m_itemCode;
    std::string m_issue;
    char m_cType = kCTypeWarrant;
    int32_t m_flagCallPut = 0;
    WarrantsAnlyOpt m_WAOpt;
};

}  // namespace kq
