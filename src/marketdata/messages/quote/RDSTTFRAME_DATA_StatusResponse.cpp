/*
 * Reads the common lead, leaving the reader at offset 23 for the subclass's fields.
 */
#include "marketdata/messages/quote/RDSTTFRAME_DATA_StatusResponse.h"

namespace kq {

void RDSTTFRAME_DATA_StatusResponse::readLead(ByteReader& reader) {
    m_date = reader.readInt32();
    // The unsigned read keeps times above 32767 positive in the int32 member.
    m_time = reader.readUInt16();
    m_ItemCode = reader.readOptionalFixedText(kCodeSize, TextEncoding::UTF8);
}

}  // namespace kq
