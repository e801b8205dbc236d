/*
 * Builds the fixed-size account query, whose message type and expected reply type both follow from
 * the account type.
 */
#include "marketdata/transport/VEZAccountInfoRequest.h"

#include "marketdata/transport/FixedTextField.h"
#include "platform/ByteWriter.h"

namespace kq {
namespace {

constexpr size_t kAccountPassportWidth = 30;

}  // namespace

void VEZAccountInfoRequest::setAccountType(int64_t accountType) {
    m_accountType = accountType;
    int16_t type = 0;
    switch (accountType) {
    case 0:
    case 1:
        type = kTypeAccount;
        break;
    case 2:
        type = kTypeAccount2;
        break;
    case 3:
        type = kTypeAccount3;
        break;
    default:
        // m_accountType has already taken the new value: after 0 and then 7, accountType() gives 7
        // while the request still goes out as 30009.
        return;
    }
    setType(type);
    setResponseType(static_cast<int16_t>(type + 1));
}

Bytes VEZAccountInfoRequest::toData() const {
    ByteWriter writer(kRecordSize);
    writer.writeInt32(static_cast<int32_t>(kRecordSize));
    writer.writeInt16(type());
    // 4 + 2 + 4 + 30 makes up the 40 bytes announced above.
    writer.writeZeros(4);
    FixedTextField::write(writer, m_userPassport, kAccountPassportWidth);
    return writer.take();
}

}  // namespace kq
