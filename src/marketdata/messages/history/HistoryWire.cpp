#include "marketdata/messages/history/HistoryWire.h"

#include "marketdata/model/records/PackedRecord.h"
#include "platform/ByteWriter.h"

#include <algorithm>

namespace kq {

void HistoryWire::writeItemCode(ByteWriter& writer, std::string_view code) {
    // Cut by bytes, not by characters: the server reads a fixed 11-byte field.
    writer.writeFixedBytes(asBytes(code), kItemCodeSize);
}

std::optional<std::string> HistoryWire::readItemCode(ByteView field) {
    return PackedRecord::fixedText(field.first(std::min(field.size(), kItemCodeSize)), TextEncoding::UTF8);
}

bool HistoryWire::holds(ByteView data, size_t head, int64_t count, size_t recordSize) {
    const uint64_t records = count > 0 ? static_cast<uint64_t>(count) : 0;
    if (data.size() < head) {
        return false;
    }
    const uint64_t room = data.size() - head;
    return recordSize == 0 || records <= room / recordSize;
}

}  // namespace kq
