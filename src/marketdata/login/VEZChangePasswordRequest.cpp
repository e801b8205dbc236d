/*
 * Builds the change-password request as one fixed-size record: the constructor stamps type, answer
 * type and session id, and toData() writes the fields in wire order, both passwords only as salted
 * hashes.
 */
#include "marketdata/login/VEZChangePasswordRequest.h"

#include "marketdata/transport/FixedTextField.h"
#include "marketdata/transport/VEZLoginRequest.h"
#include "platform/ByteWriter.h"

namespace kq {
namespace {

constexpr size_t kPasswordFieldWidth = 30;
constexpr size_t kHashWidth = 33;

}  // namespace

VEZChangePasswordRequest::VEZChangePasswordRequest() {
    setType(kType);
    setResponseType(kResponseType);
    setSessionID(std::string(kDefaultSessionID));
}

Bytes VEZChangePasswordRequest::toData() const {
    // 4 + 2 + 4 + 30 + 33 + 33 = 106: a change to a field width must change kRecordSize with it,
    // since that number also goes out as the length.
    ByteWriter writer(kRecordSize);
    writer.writeInt32(static_cast<int32_t>(kRecordSize));
    writer.writeInt16(type());
    writer.writeInt32(sessionNumber(sessionID()));
    FixedTextField::write(writer, m_userName, kPasswordFieldWidth);
    // An empty password is hashed too: the salt alone.
    writer.writeFixedBytes(asBytes(VEZLoginRequest::saltedPasswordHash(m_oldPassword)), kHashWidth);
    writer.writeFixedBytes(asBytes(VEZLoginRequest::saltedPasswordHash(m_newpassword)), kHashWidth);
    return writer.take();
}

}  // namespace kq
