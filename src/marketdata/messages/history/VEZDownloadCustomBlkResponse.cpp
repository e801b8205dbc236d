#include "marketdata/messages/history/VEZDownloadCustomBlkResponse.h"

#include "marketdata/messages/history/CustomBlkFrame.h"
#include "net/MarketDataFrame.h"
#include "platform/ByteReader.h"

#include <algorithm>

namespace kq {

std::shared_ptr<VEZDownloadCustomBlkResponse> VEZDownloadCustomBlkResponse::objectWithData(ByteView) {
    return nullptr;
}

bool VEZDownloadCustomBlkResponse::appendData(ByteView frame) {
    const auto head = MarketDataFrame::readHead(frame);
    if (!head || head->length < 0 || frame.size() < static_cast<size_t>(head->length)) {
        return false;
    }
    switch (head->type) {
    case kBeginType:
        return appendBegin(frame);
    case kGroupType:
        return appendGroup(frame);
    default:
        return false;
    }
}

bool VEZDownloadCustomBlkResponse::appendBegin(ByteView frame) {
    if (frame.size() < kBeginSize) {
        return false;
    }
    ByteReader reader(frame);
    reader.skip(CustomBlkFrame::kHeadSize);
    m_maxNumGroups = reader.readInt16();
    // A second begin packet restarts the count; the groups already in stay.
    m_groupsCount = 0;
    return reader.ok();
}

bool VEZDownloadCustomBlkResponse::appendGroup(ByteView frame) {
    if (frame.size() < kGroupSize) {
        return false;
    }
    ByteReader reader(frame);
    reader.skip(CustomBlkFrame::kHeadSize + 2);
    auto group = std::make_shared<CustomBlk>();
    group->setGroupName(reader.readOptionalFixedText(CustomBlkFrame::kGroupNameWidth, TextEncoding::UTF8));
    const int16_t count = reader.readInt16();
    if (!reader.ok()) {
        return false;
    }
    if (count > 0) {
        const ByteView rest = frame.subspan(kGroupSize);
        const ByteView text(rest.begin(), std::find(rest.begin(), rest.end(), uint8_t{0}));
        // The count is not compared with the codes: the text alone says what the group holds.
        if (const auto codes = TextCodec::decode(text, TextEncoding::UTF8); codes && !codes->empty()) {
            group->setZxgArray(CustomBlkFrame::splitCodes(*codes));
        }
    }
    m_zxgArray.push_back(std::move(group));
    m_groupsCount = static_cast<int16_t>(m_groupsCount + 1);
    if (m_groupsCount == m_maxNumGroups) {
        setFinished(true);
    }
    return true;
}

}  // namespace kq
