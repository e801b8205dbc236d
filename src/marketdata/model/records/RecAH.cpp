/*
 * Decodes one fixed-width A+H record into a row and formats the row's premium for display. The
 * input is first padded to the record size, then a single reader moves through it field by field,
 * so the order of the reads is the record layout.
 */
#include "marketdata/model/records/RecAH.h"

#include "marketdata/model/records/FloatText.h"
#include "marketdata/model/records/PackedRecord.h"
#include "platform/ByteReader.h"

#include <cmath>

namespace kq {

namespace {

// A field for which fixedText() yields nothing becomes an empty text; the reader has still moved
// on by the full width.
std::string utf8Field(ByteReader& reader, size_t width) {
    return PackedRecord::fixedText(reader.readView(width), TextEncoding::UTF8).value_or(std::string());
}

}  // namespace

std::shared_ptr<RecAH> RecAH::objectWithData(ByteView data) {
    const Bytes record = PackedRecord::zeroFilled(data, kRecordSize);
    ByteReader reader(record);
    auto row = std::make_shared<RecAH>();
    // The widths must add up to kRecordSize: 30 + 9 + 9 text bytes and nine 4-byte floats make 84.
    row->m_companyName = utf8Field(reader, kCompanyNameSize);
    row->m_itemCode_H = utf8Field(reader, kItemCodeSize);
    row->m_itemCode_A = utf8Field(reader, kItemCodeSize);
    row->m_prvclose_H = reader.readFloat();
    row->m_nominal_H = reader.readFloat();
    row->m_bid_H = reader.readFloat();
    row->m_ask_H = reader.readFloat();
    row->m_prvclose_A = reader.readFloat();
    row->m_nominal_A = reader.readFloat();
    row->m_bid_A = reader.readFloat();
    row->m_ask_A = reader.readFloat();
    row->m_premiumPerc = reader.readFloat();
    return row;
}

std::string RecAH::premiumText() const {
    // "%+.2f%%": the sign comes from the sign bit, so -0 keeps its minus as the C library writes it.
    const std::string digits = FloatText::fixed(m_premiumPerc, 2);
    return (std::signbit(m_premiumPerc) ? digits : "+" + digits) + "%";
}

}  // namespace kq
