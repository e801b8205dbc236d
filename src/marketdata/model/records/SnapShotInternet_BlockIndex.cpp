#include "marketdata/model/records/SnapShotInternet_BlockIndex.h"

#include "marketdata/model/records/BidAskLadder.h"
#include "marketdata/model/records/PackedRecord.h"
#include "platform/ByteReader.h"

namespace kq {

namespace {

std::string utf8Field(ByteReader& reader, size_t width) {
    return PackedRecord::fixedText(reader.readView(width), TextEncoding::UTF8).value_or(std::string());
}

}  // namespace

std::shared_ptr<SnapShotInternet_BlockIndex> SnapShotInternet_BlockIndex::objectWithSnapShotInternet(
    ByteView row, ByteView breadth, ByteView moneyFlow) {
    if (row.size() < kSnapShotInternetSize || breadth.size() < kBreadthSize ||
        moneyFlow.size() < kMoneyFlowSize) {
        return nullptr;
    }
    auto block = std::make_shared<SnapShotInternet_BlockIndex>();
    ByteReader rowReader(row);
    block->readSnapShotInternet(rowReader);
    block->caculateZdf();
    block->caculateWeiBi();

    ByteReader breadthReader(breadth);
    block->m_fBidAsk1 = breadthReader.readFloat();
    block->m_fBidAsk2 = breadthReader.readFloat();
    block->m_fBidAsk3 = breadthReader.readFloat();
    block->m_fBidAsk4 = breadthReader.readFloat();
    block->m_fBidAsk5 = breadthReader.readFloat();

    ByteReader flow(moneyFlow);
    block->m_blockName = utf8Field(flow, kBlockNameSize);
    flow.skip(sizeof(float));
    block->m_avgChgPer = flow.readFloat();
    block->m_inFlow = flow.readFloat();
    block->m_outFlow = flow.readFloat();
    block->m_netInflow = flow.readFloat();
    block->m_netInflowPer = flow.readFloat();
    block->m_szItemCode = utf8Field(flow, BidAskLadder::kCodeSize);
    block->m_itemPrice = flow.readFloat();
    block->m_itemChgPer = flow.readFloat();
    return block;
}

}  // namespace kq
