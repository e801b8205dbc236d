/*
 * Converts the packed head to and from its fields. Reader and writer use the same order and
 * widths, 4 + 2 + 2 + 4 + 1 + 2 + 2 = 17 bytes, so a change to one needs the same change in the
 * other.
 */
#include "marketdata/messages/quote/PageSnapShotAHHead.h"

#include "marketdata/model/records/PackedRecord.h"
#include "platform/ByteReader.h"

namespace kq {

PageSnapShotAHHead PageSnapShotAHHead::fromBytes(ByteView data) {
    const Bytes whole = PackedRecord::zeroFilled(data, kSize);
    ByteReader reader(whole);
    PageSnapShotAHHead head;
    head.pkgSize = reader.readInt32();
    head.type = reader.readInt16();
    head.LangType = reader.readInt16();
    head.sortID = reader.readInt32();
    head.cSort = reader.readInt8();
    head.pageFirst = reader.readInt16();
    head.pageCount = reader.readInt16();
    return head;
}

void PageSnapShotAHHead::writeTo(ByteWriter& writer) const {
    writer.writeInt32(pkgSize);
    writer.writeInt16(type);
    writer.writeInt16(LangType);
    writer.writeInt32(sortID);
    writer.writeInt8(cSort);
    writer.writeInt16(pageFirst);
    writer.writeInt16(pageCount);
}

}  // namespace kq
