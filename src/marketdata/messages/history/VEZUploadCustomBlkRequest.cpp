#include "marketdata/messages/history/VEZUploadCustomBlkRequest.h"

#include "marketdata/messages/history/CustomBlkFrame.h"
#include "platform/ByteWriter.h"

namespace kq {

VEZUploadCustomBlkRequest::VEZUploadCustomBlkRequest() {
    setType(kEndType);
    setResponseType(kResponseType);
    setTimeOut(kUploadTimeOut);
}

Bytes VEZUploadCustomBlkRequest::uploadBegin() const {
    return headFrame(kBeginType);
}

std::vector<Bytes> VEZUploadCustomBlkRequest::uploadData() const {
    const int32_t session = VEZBaseRequest::sessionNumber(sessionID());
    std::vector<Bytes> frames;
    for (const auto& group : m_zxgGroups) {
        if (!group || !group->groupName() || group->groupName()->empty() || !group->zxgArray()) {
            continue;
        }
        const auto& codes = *group->zxgArray();
        const std::string text = CustomBlkFrame::joinCodes(codes);
        ByteWriter body(CustomBlkFrame::kGroupNameWidth + 2 + text.size());
        body.writeFixedText(*group->groupName(), CustomBlkFrame::kGroupNameWidth, TextEncoding::UTF8);
        // The count field holds the low 16 bits; the server splits the text itself.
        body.writeUInt16(static_cast<uint16_t>(codes.size()));
        body.writeBytes(asBytes(text));
        frames.push_back(CustomBlkFrame::frame(kDataType, session, m_userPassport, body.data()));
    }
    return frames;
}

Bytes VEZUploadCustomBlkRequest::uploadEnd() const {
    return headFrame(kEndType);
}

Bytes VEZUploadCustomBlkRequest::toData() const {
    return uploadEnd();
}

Bytes VEZUploadCustomBlkRequest::headFrame(int16_t type) const {
    return CustomBlkFrame::frame(type, VEZBaseRequest::sessionNumber(sessionID()), m_userPassport);
}

}  // namespace kq
