/*
 * Decodes one packed sector row by reading its fields in wire order, each read starting where the
 * previous one ended.
 */
#include "marketdata/model/records/tagMONEYFLOW_BLOCK.h"

#include "marketdata/model/records/PackedRecord.h"
#include "platform/ByteReader.h"
#include "platform/TextCodec.h"

namespace kq {

std::optional<tagMONEYFLOW_BLOCK> tagMONEYFLOW_BLOCK::fromBytes(ByteView data) {
    if (data.size() < kSize) {
        return std::nullopt;
    }
    // Bytes beyond the record are allowed in the input but kept out of the reader.
    ByteReader reader(data.first(kSize));
    tagMONEYFLOW_BLOCK record;
    record.blockName = PackedRecord::fixedText(reader.readView(kBlockNameSize), TextEncoding::UTF8);
    // Without this step avgChgPer would be read from offset 16 and each later field four bytes
    // early.
    reader.skip(sizeof(float));
    record.avgChgPer = reader.readFloat();
    record.inFlow = reader.readFloat();
    record.outFlow = reader.readFloat();
    record.netInflow = reader.readFloat();
    record.netInflowPer = reader.readFloat();
    record.szItemCode = PackedRecord::fixedText(reader.readView(kItemCodeSize), TextEncoding::UTF8);
    record.itemPrice = reader.readFloat();
    record.itemChgPer = reader.readFloat();
    return record;
}

}  // namespace kq
