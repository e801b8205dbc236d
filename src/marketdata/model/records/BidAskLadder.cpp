/*
 * Decodes the order-book record field by field and gives its code as text. readFrom() consumes one
 * record from a reader and signals a short one through the reader's state; fromBytes() wraps it
 * for a standalone buffer and turns that state into an empty optional.
 */
#include "marketdata/model/records/BidAskLadder.h"

#include "marketdata/model/records/PackedRecord.h"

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

BidAskLadder BidAskLadder::readFrom(ByteReader& reader) {
    // Checked up front, so a short record is not half decoded: with 218 bytes left of the 219
    // needed, the result is all zeros.
    if (reader.failed() || reader.remaining() < kSize) {
        reader.skip(kSize);  // marks the reader failed
        return {};
    }
    BidAskLadder ladder;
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

std::optional<BidAskLadder> BidAskLadder::fromBytes(ByteView data) {
    ByteReader reader(data);
    BidAskLadder ladder = readFrom(reader);
    if (!reader.ok()) {
        return std::nullopt;
    }
    return ladder;
}

std::string BidAskLadder::itemCode() const {
    return PackedRecord::fixedText(ItemCode, TextEncoding::UTF8).value_or(std::string());
}

}  // namespace kq
