#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_5_EXTResponse.h"

#include <algorithm>

namespace kq {

namespace {

template <typename T, size_t N>
void readArray(ByteReader& reader, std::array<T, N>& values) {
    for (T& value : values) {
        value = reader.read<T>();
    }
}

}  // namespace

BidAskLadder5 BidAskLadder5::readFrom(ByteReader& reader) {
    if (reader.failed() || reader.remaining() < kSize) {
        reader.skip(kSize);  // marks the reader failed
        return {};
    }
    BidAskLadder5 ladder;
    ladder.date = reader.readInt32();
    ladder.time = reader.readInt32();
    const ByteView code = reader.readView(kCodeSize);
    std::copy(code.begin(), code.end(), ladder.ItemCode.begin());
    readArray(reader, ladder.bid);
    readArray(reader, ladder.BidQunlity);
    readArray(reader, ladder.ask);
    readArray(reader, ladder.AskQunlity);
    readArray(reader, ladder.BidBrokerSize);
    readArray(reader, ladder.AskBrokerSize);
    return ladder;
}

}  // namespace kq
