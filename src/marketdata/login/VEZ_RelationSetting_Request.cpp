/*
 * Packs the request that ties a relative id to a user id into one fixed-size record. The
 * constructor sets both message types, the factory fills in the ids and the operation, and toData
 * writes the fields in wire order.
 */
#include "marketdata/login/VEZ_RelationSetting_Request.h"

#include "marketdata/transport/FixedTextField.h"
#include "platform/ByteWriter.h"

namespace kq {
namespace {

constexpr size_t kIDWidth = 30;
constexpr size_t kTerminalWidth = 10;
constexpr std::string_view kTerminalKind = "MAC";

}  // namespace

VEZ_RelationSetting_Request::VEZ_RelationSetting_Request() {
    setType(kType);
    setResponseType(kResponseType);
}

std::shared_ptr<VEZ_RelationSetting_Request>
VEZ_RelationSetting_Request::requestWithOperate(int16_t operate, std::string relativeID, std::string userID) {
    // The relative type is not a parameter: it stays 0 unless set before toData.
    auto request = std::make_shared<VEZ_RelationSetting_Request>();
    request->setOperate(operate);
    request->setRelativeID(std::move(relativeID));
    request->setUserID(std::move(userID));
    return request;
}

Bytes VEZ_RelationSetting_Request::toData() const {
    // 4 + 2 + 4 + 2 + 2 + 30 + 30 + 10 = 84, the length written first.
    ByteWriter writer(kRecordSize);
    writer.writeInt32(static_cast<int32_t>(kRecordSize));
    writer.writeInt16(type());
    writer.writeInt32(sessionNumber(sessionID()));
    writer.writeInt16(m_operate);
    writer.writeInt16(m_relativeType);
    FixedTextField::write(writer, m_relativeID, kIDWidth);
    FixedTextField::write(writer, m_userID, kIDWidth);
    FixedTextField::write(writer, std::string(kTerminalKind), kTerminalWidth);
    return writer.take();
}

}  // namespace kq
