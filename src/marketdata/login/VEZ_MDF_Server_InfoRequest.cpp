/*
 * Builds an account's click-quote query and packs it into one fixed-size frame. setReqType picks
 * the message type, and toData writes the type and name held at that moment.
 */
#include "marketdata/login/VEZ_MDF_Server_InfoRequest.h"

#include "marketdata/transport/FixedTextField.h"
#include "platform/ByteWriter.h"

namespace kq {
namespace {

constexpr size_t kServerNameWidth = 20;

}  // namespace

std::shared_ptr<VEZ_MDF_Server_InfoRequest>
VEZ_MDF_Server_InfoRequest::objectWithReqType(int16_t reqType, std::string userName) {
    auto request = std::make_shared<VEZ_MDF_Server_InfoRequest>();
    request->setReqType(reqType);
    request->setUserName(std::move(userName));
    return request;
}

void VEZ_MDF_Server_InfoRequest::setReqType(int16_t reqType) {
    m_reqType = reqType;
    // After the constructor's kind 0, setting kind 5 stores 5 but the frame still goes out as
    // 32001.
    if (reqType == 0 || reqType == 1) {
        setType(reqType == 0 ? 32001 : 32010);
        setResponseType(kResponseType);
    }
}

Bytes VEZ_MDF_Server_InfoRequest::toData() const {
    // The fields add up to kRecordSize: 4 + 2 + 4 + 20 = 30.
    ByteWriter writer(kRecordSize);
    writer.writeInt32(static_cast<int32_t>(kRecordSize));
    writer.writeInt16(type());
    writer.writeZeros(4);
    FixedTextField::write(writer, m_userName, kServerNameWidth, TextEncoding::GB18030);
    return writer.take();
}

}  // namespace kq
