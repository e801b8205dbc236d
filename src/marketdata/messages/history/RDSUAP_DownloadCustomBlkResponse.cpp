#include "marketdata/messages/history/RDSUAP_DownloadCustomBlkResponse.h"

#include "marketdata/messages/history/CustomBlkFrame.h"
#include "net/MarketDataFrame.h"
#include "platform/ByteReader.h"

#include <algorithm>

namespace kq {

std::shared_ptr<RDSUAP_DownloadCustomBlkResponse> RDSUAP_DownloadCustomBlkResponse::objectWithData(
    ByteView frame) {
    const FrameHead head = MarketDataFrame::readHeadPadded(frame);
    if (frame.empty() || head.type != kType) {
        return nullptr;
    }
    // The text runs by the length field, so a frame cut short of it, or without its count, is unusable.
    if (frame.size() < kFixedSize || head.length < 0 || frame.size() < static_cast<size_t>(head.length)) {
        return nullptr;
    }
    ByteReader reader(frame);
    reader.skip(CustomBlkFrame::kHeadSize);
    const int16_t count = reader.readInt16();
    auto reply = VEZBaseResponse::objectWithData<RDSUAP_DownloadCustomBlkResponse>(frame);
    // The frame's last byte is not part of the text.
    const size_t textEnd =
        static_cast<size_t>(head.length) > kFixedSize ? static_cast<size_t>(head.length) - 1 : 0;
    if (count > 0 && textEnd > kFixedSize) {
        const ByteView field = frame.subspan(kFixedSize, textEnd - kFixedSize);
        const ByteView text(field.begin(), std::find(field.begin(), field.end(), uint8_t{0}));
        if (const auto codes = TextCodec::decode(text, TextEncoding::UTF8); codes && !codes->empty()) {
            reply->m_portfoliosArr = CustomBlkFrame::splitCodes(*codes);
        }
    }
    return reply;
}

}  // namespace kq
