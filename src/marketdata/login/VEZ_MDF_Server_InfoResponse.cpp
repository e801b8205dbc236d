/*
 * Turns a 32002 frame into a reply: the head is checked, the base class makes the object and sets
 * its type, then one reader takes the fields in wire order.
 */
#include "marketdata/login/VEZ_MDF_Server_InfoResponse.h"

#include "marketdata/transport/FixedTextField.h"
#include "net/MarketDataFrame.h"
#include "platform/ByteReader.h"

namespace kq {
namespace {

constexpr size_t kNameOffset = 10;
constexpr size_t kReplyNameWidth = 20;

}  // namespace

std::shared_ptr<VEZ_MDF_Server_InfoResponse> VEZ_MDF_Server_InfoResponse::objectWithData(ByteView frame) {
    const auto head = MarketDataFrame::readHead(frame);
    // The minimum covers all fields up to the click count: 10 + 20 + 1 + 1 + 4 = 36.
    if (!head || frame.size() < kMinimumSize || head->type != kType) {
        return nullptr;
    }
    auto reply = VEZBaseResponse::objectWithData<VEZ_MDF_Server_InfoResponse>(frame);
    if (!reply) {
        return nullptr;
    }
    ByteReader reader(frame.subspan(kNameOffset));
    reply->setUserName(
        FixedTextField::read(reader.readView(kReplyNameWidth), TextEncoding::GB18030).value_or(""));
    // The flag is compared with the character, so a binary 1 reads as false.
    reply->setService_Stream(reader.readUInt8() == '1');
    reply->setService_ClickReport(reader.readUInt8() == '1');
    reply->setClickCount(reader.readInt32());
    if (frame.size() >= kSizeWithTotal) {
        reply->setTotalCount(reader.readInt32());
    }
    return reply;
}

}  // namespace kq
