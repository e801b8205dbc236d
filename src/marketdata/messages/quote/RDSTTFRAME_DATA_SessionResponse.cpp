/*
 * Reads the fields both auction-session messages share, after the status lead has been consumed.
 */
#include "marketdata/messages/quote/RDSTTFRAME_DATA_SessionResponse.h"

namespace kq {

void RDSTTFRAME_DATA_SessionResponse::readSession(ByteReader& reader) {
    // Starts at offset 23; 1 + 1 + 12 + 1 + 8 bytes end at 46.
    m_cFlag = static_cast<char>(reader.readInt8());
    m_cTrigger = static_cast<char>(reader.readInt8());
    m_fRefPrice = reader.readFloat();
    m_fLowerPrice = reader.readFloat();
    m_fUpperPrice = reader.readFloat();
    m_cOIDirection = static_cast<char>(reader.readInt8());
    m_dOIQuantity = reader.readDouble();
}

}  // namespace kq
