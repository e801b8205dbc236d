#include "marketdata/messages/quote/RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response.h"

#include "platform/ByteReader.h"

#include <spdlog/fmt/fmt.h>

namespace kq {

namespace {

constexpr size_t kDateOffset = 10;
constexpr size_t kL10CodeSize = 11;
constexpr size_t kUnreadAfterRatio = 26;

template <typename T, size_t N>
void readArray(ByteReader& reader, std::array<T, N>& values) {
    for (T& value : values) {
        value = reader.read<T>();
    }
}

char upper(uint8_t byte) {
    return (byte >= 'a' && byte <= 'z') ? static_cast<char>(byte - 'a' + 'A') : static_cast<char>(byte);
}

}  // namespace

std::shared_ptr<RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response>
RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response::objectWithData(ByteView frame) {
    if (frame.size() < kFrameSize) {
        return nullptr;
    }
    auto reply = VEZBaseResponse::objectWithData<RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response>(frame);
    if (!reply) {
        return nullptr;
    }
    ByteReader reader(frame.first(kFrameSize));
    reader.skip(kDateOffset);
    reply->setDate(reader.readInt32());
    reply->setTime(reader.readInt32());
    reply->setItemCode(reader.readOptionalFixedText(kL10CodeSize, TextEncoding::UTF8));
    // The value after the tag is the volume ratio only when the tag says so ("LB", in either case).
    const uint8_t tag0 = reader.readUInt8();
    const uint8_t tag1 = reader.readUInt8();
    const float taggedValue = reader.readFloat();
    if (upper(tag0) == 'L' && upper(tag1) == 'B') {
        reply->setLb(taggedValue);
    }
    reader.skip(kUnreadAfterRatio);
    reply->setPrvClose(reader.readFloat());
    reply->setOpen(reader.readFloat());
    reply->setHigh(reader.readFloat());
    reply->setLow(reader.readFloat());
    reply->setNominal(reader.readFloat());
    reply->setShare(reader.readFloat());
    reply->setTurnover(reader.readFloat());

    BidAskLadder item;
    item.date = reply->date();
    item.time = reply->time();
    readArray(reader, item.bid);
    readArray(reader, item.BidQunlity);
    readArray(reader, item.ask);
    readArray(reader, item.AskQunlity);
    readArray(reader, item.BidBrokerSize);
    readArray(reader, item.AskBrokerSize);
    reply->setItem(item);
    reply->setTickCount(reader.readInt32());
    return reader.ok() ? reply : nullptr;
}

std::string RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response::description() const {
    return fmt::format("昨收{:f}  今开{:f}\n最高{:f}  最低{:f}\n现价{:f} \n成交量{:f}   成交金额{:f}",
                       m_prvClose, m_open, m_high, m_low, m_nominal, m_share, m_turnover);
}

}  // namespace kq
