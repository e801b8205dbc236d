/*
 * Builds one sector row from three byte records: the inherited parser reads the quote row, the
 * five breadth floats are taken in sequence, and the money-flow record is decoded by its own type
 * and copied across.
 */
#include "marketdata/model/records/SnapShotInternet_BlockIndex.h"

#include "marketdata/model/records/tagMONEYFLOW_BLOCK.h"
#include "platform/ByteReader.h"

namespace kq {

std::shared_ptr<SnapShotInternet_BlockIndex> SnapShotInternet_BlockIndex::objectWithSnapShotInternet(
    ByteView row, ByteView breadth, ByteView moneyFlow) {
    // All three sizes are checked before anything is created, so the caller gets a row filled from
    // all three records or null.
    if (row.size() < kSnapShotInternetSize || breadth.size() < kBreadthSize ||
        moneyFlow.size() < kMoneyFlowSize) {
        return nullptr;
    }
    auto block = std::make_shared<SnapShotInternet_BlockIndex>();
    ByteReader rowReader(row);
    block->readSnapShotInternet(rowReader);
    // The derived quote figures come after the row is read, because they take no arguments and
    // work from the object itself.
    block->caculateZdf();
    block->caculateWeiBi();

    ByteReader breadthReader(breadth);
    block->m_fBidAsk1 = breadthReader.readFloat();
    block->m_fBidAsk2 = breadthReader.readFloat();
    block->m_fBidAsk3 = breadthReader.readFloat();
    block->m_fBidAsk4 = breadthReader.readFloat();
    block->m_fBidAsk5 = breadthReader.readFloat();

    const auto flow = tagMONEYFLOW_BLOCK::fromBytes(moneyFlow);
    // A missing text becomes an empty string.
    block->m_blockName = flow->blockName.value_or(std::string());
    block->m_avgChgPer = flow->avgChgPer;
    block->m_inFlow = flow->inFlow;
    block->m_outFlow = flow->outFlow;
    block->m_netInflow = flow->netInflow;
    block->m_netInflowPer = flow->netInflowPer;
    block->m_szItemCode = flow->szItemCode.value_or(std::string());
    block->m_itemPrice = flow->itemPrice;
    block->m_itemChgPer = flow->itemChgPer;
    return block;
}

}  // namespace kq
