/*
 * Packs the passport log-in fields into one fixed-size record. The constructor sets the request
 * and reply types, the setters fill the fields, and toData() writes them strictly in wire order,
 * since the record has no tags and each field is found by its offset alone.
 */
#include "marketdata/transport/RDSUAP_VerifyAccountRequest.h"

#include "marketdata/transport/FixedTextField.h"
#include "platform/ByteWriter.h"
#include "platform/Crypto.h"

namespace kq {
namespace {

constexpr size_t kClientIPWidth = 30;
constexpr size_t kPassportWidth = 48;
constexpr size_t kUnionidWidth = 48;
constexpr size_t kTerminalWidth = 20;
constexpr size_t kHashWidth = 48;

}  // namespace

RDSUAP_VerifyAccountRequest::RDSUAP_VerifyAccountRequest() {
    setType(kType);
    setResponseType(kResponseType);
}

Bytes RDSUAP_VerifyAccountRequest::toData() const {
    ByteWriter writer(kRecordSize);
    // The length is written before the fields, so their widths must add up to it: 4 + 2 + 4 + 30 +
    // 2 + 48 + 48 + 20 + 48 = 206.
    writer.writeInt32(static_cast<int32_t>(kRecordSize));
    writer.writeInt16(type());
    writer.writeInt32(sessionNumber(sessionID()));
    FixedTextField::write(writer, m_clientIP, kClientIPWidth);
    writer.writeInt16(m_passPortType);
    FixedTextField::write(writer, m_userPassport, kPassportWidth,
                          m_passPortType == kPassPortTypeAccount ? TextEncoding::GB18030
                                                                 : TextEncoding::UTF8);
    FixedTextField::write(writer, m_unionid, kUnionidWidth);
    FixedTextField::write(writer, m_termialType, kTerminalWidth);
    if (m_passPortType == kPassPortTypeNoPassword || m_userPassword.empty()) {
        // The zeros keep the record at full size when there is no hash.
        writer.writeZeros(kHashWidth);
    } else {
        writer.writeFixedBytes(asBytes(Crypto::md5Hex(asBytes(m_userPassword))), kHashWidth);
    }
    return writer.take();
}

}  // namespace kq
