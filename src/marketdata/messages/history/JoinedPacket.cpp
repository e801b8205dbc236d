#include "marketdata/messages/history/JoinedPacket.h"

#include "marketdata/messages/history/HistoryWire.h"
#include "marketdata/model/records/PackedRecord.h"
#include "platform/ByteReader.h"

namespace kq {

namespace {

constexpr size_t kTypeOffset = 4;
constexpr size_t kHeaderCodeOffset = 6;

}  // namespace

JoinedPacket::JoinedPacket(ByteView frame, size_t headerSize)
    : m_frame(frame), m_header(PackedRecord::zeroFilled(frame, headerSize)) {}

int16_t JoinedPacket::type() const {
    ByteReader reader(m_header);
    reader.skip(kTypeOffset);
    return reader.readInt16();
}

std::optional<std::string> JoinedPacket::itemCode() const {
    return HistoryWire::readItemCode(ByteView(m_header).subspan(kHeaderCodeOffset, HistoryWire::kItemCodeSize));
}

ByteView JoinedPacket::headerFields() const {
    return ByteView(m_header).subspan(kHeaderCodeOffset + HistoryWire::kItemCodeSize);
}

std::optional<bool> JoinedPacket::isLast() const {
    if (m_frame.size() <= flagOffset()) {
        return std::nullopt;
    }
    return m_frame[flagOffset()] != 0;
}

std::optional<int32_t> JoinedPacket::count() const {
    if (m_frame.size() < bodyOffset()) {
        return std::nullopt;
    }
    ByteReader reader(m_frame.subspan(flagOffset() + 1, sizeof(int32_t)));
    return reader.readInt32();
}

ByteView JoinedPacket::body() const {
    return m_frame.size() < bodyOffset() ? ByteView() : m_frame.subspan(bodyOffset());
}

std::optional<std::vector<ByteView>> JoinedPacket::records(size_t recordSize) const {
    const auto counted = count();
    if (!counted || !HistoryWire::holds(body(), 0, *counted, recordSize)) {
        return std::nullopt;
    }
    std::vector<ByteView> records;
    records.reserve(*counted > 0 ? static_cast<size_t>(*counted) : 0);
    for (int32_t i = 0; i < *counted; ++i) {
        records.push_back(body().subspan(static_cast<size_t>(i) * recordSize, recordSize));
    }
    return records;
}

}  // namespace kq
