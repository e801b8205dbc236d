/*
 * Converts the page-snapshot head between packed bytes and struct. Both directions walk the fields
 * in the same order and widths, so a change to one must be made in the other and in kSize.
 */
#include "marketdata/messages/quote/tagPAGESNAPSHOT.h"

#include "marketdata/model/records/PackedRecord.h"
#include "platform/ByteReader.h"

#include <algorithm>

namespace kq {

tagPAGESNAPSHOT tagPAGESNAPSHOT::fromBytes(ByteView data) {
    // Padding first lets a short frame go through the same reads: of 12 bytes, pageFirst gets its
    // low byte and pageCount reads 0.
    const Bytes whole = PackedRecord::zeroFilled(data, kSize);
    ByteReader reader(whole);
    tagPAGESNAPSHOT head;
    head.pkgSize = reader.readInt32();
    head.type = reader.readInt16();
    head.sortID = reader.readInt32();
    head.cSort = reader.readInt8();
    head.pageFirst = reader.readInt16();
    head.pageCount = reader.readInt16();
    head.byType = reader.readUInt8();
    const ByteView opt = reader.readView(kClassifyOptSize);
    std::copy(opt.begin(), opt.end(), head.itemClassifyOpt.begin());
    return head;
}

void tagPAGESNAPSHOT::writeTo(ByteWriter& writer) const {
    writer.writeInt32(pkgSize);
    writer.writeInt16(type);
    writer.writeInt32(sortID);
    writer.writeInt8(cSort);
    writer.writeInt16(pageFirst);
    writer.writeInt16(pageCount);
    writer.writeUInt8(byType);
    writer.writeBytes(itemClassifyOpt);
}

}  // namespace kq
