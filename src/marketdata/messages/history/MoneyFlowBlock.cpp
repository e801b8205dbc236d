#include "marketdata/messages/history/MoneyFlowBlock.h"

#include "marketdata/model/records/tagMONEYFLOW_BLOCK.h"

namespace kq {

std::shared_ptr<MoneyFlowBlock> MoneyFlowBlock::objectWithData(ByteView row) {
    const auto record = tagMONEYFLOW_BLOCK::fromBytes(row);
    if (!record) {
        return nullptr;
    }
    auto block = std::make_shared<MoneyFlowBlock>();
    block->m_blockName = record->blockName;
    block->m_avgChgPer = record->avgChgPer;
    block->m_inFlow = record->inFlow;
    block->m_outFlow = record->outFlow;
    block->m_netInflow = record->netInflow;
    block->m_netInflowPer = record->netInflowPer;
    block->m_szItemCode = record->szItemCode;
    block->m_itemPrice = record->itemPrice;
    block->m_itemChgPer = record->itemChgPer;
    return block;
}

}  // namespace kq
