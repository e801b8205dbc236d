/*
 * Decodes money-flow rows of two widths. Each factory checks the row length, lets readCommon fill
 * the shared start, then opens a second reader at byte 35 for the fields that differ.
 */
#include "marketdata/messages/history/MoneyFlowItemHistory.h"

#include "marketdata/model/records/PackedRecord.h"
#include "platform/ByteReader.h"

namespace kq {
namespace {

// Offset of the first field after the net inflow percentage.
constexpr size_t kItemHistoryTailOffset = 35;

}  // namespace

// Does no length check of its own, so callers test kRowSize first. It covers 11 + 2 + 2 + 5 × 4 =
// 35 bytes, which kItemHistoryTailOffset must match.
void MoneyFlowItemHistory::readCommon(ByteView row) {
    ByteReader reader(row);
    m_itemCode = PackedRecord::fixedText(reader.readView(kItemCodeSize), TextEncoding::UTF8);
    m_totalDays = reader.readInt16();
    m_inflowDays = reader.readInt16();
    m_inflow = reader.readFloat();
    m_outflow = reader.readFloat();
    m_netInflow = reader.readFloat();
    // Without this skip the percentage would come from bytes 27 to 30 instead of 31 to 34.
    reader.skip(sizeof(float));  // the amount traded, which the screens take from the quote instead
    m_netInflowPer = reader.readFloat();
}

std::shared_ptr<MoneyFlowItemHistory> MoneyFlowItemHistory::objectWithData(ByteView row) {
    if (row.size() < kRowSize) {
        return nullptr;
    }
    auto history = std::make_shared<MoneyFlowItemHistory>();
    history->readCommon(row);
    // The four floats fill bytes 35 to 50; anything past the row size is ignored.
    ByteReader reader(row.subspan(kItemHistoryTailOffset, kRowSize - kItemHistoryTailOffset));
    history->m_phaseChgPer = reader.readFloat();
    history->m_phaseHSL = reader.readFloat();
    history->m_price = reader.readFloat();
    history->m_chgPer = reader.readFloat();
    return history;
}

std::shared_ptr<MoneyFlowItemHistoryExt> MoneyFlowItemHistoryExt::objectWithData(ByteView row) {
    if (row.size() < kRowSize) {
        return nullptr;
    }
    auto history = std::make_shared<MoneyFlowItemHistoryExt>();
    history->readCommon(row);
    ByteReader reader(row.subspan(kItemHistoryTailOffset, kRowSize - kItemHistoryTailOffset));
    // The two extra floats sit at 35 and 39, which moves the period change to 43.
    history->m_netInflow_zl = reader.readFloat();
    history->m_netInflow_sh = reader.readFloat();
    // The remaining fields are private to the base class, hence the setters.
    history->setPhaseChgPer(reader.readFloat());
    history->setPhaseHSL(reader.readFloat());
    history->setPrice(reader.readFloat());
    history->setChgPer(reader.readFloat());
    return history;
}

}  // namespace kq
