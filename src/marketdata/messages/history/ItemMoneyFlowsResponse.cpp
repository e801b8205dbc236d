#include "marketdata/messages/history/ItemMoneyFlowsResponse.h"
#include "marketdata/messages/history/HistoryWire.h"

#include "marketdata/messages/base/TransportConstants.h"

namespace kq {

namespace {


}  // namespace

ByteReader ItemMoneyFlowsResponse::readItemCode(ByteView frame) {
    ByteReader reader(frame);
    reader.skip(kFrameHeadSize);
    m_itemCode = reader.readOptionalFixedText(HistoryWire::kItemCodeSize, TextEncoding::UTF8);
    return reader;
}

bool ItemMoneyFlowsResponse::readMoneyflows(ByteReader& reader, size_t count) {
    // Checked before the rows are made, so no count from the wire can make the list outgrow the frame.
    if (!reader.ok() || reader.remaining() / MONEYFLOW_ITEM_HISTORYObject::kRowSize < count) {
        return false;
    }
    m_moneyflows.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        m_moneyflows.push_back(
            std::make_shared<MONEYFLOW_ITEM_HISTORYObject>(MONEYFLOW_ITEM_HISTORYObject::readRow(reader)));
    }
    return true;
}

}  // namespace kq
