#include "marketdata/messages/quote/VEZ_ComboSeries_QueryItemSnapshot_Response.h"

#include "marketdata/model/records/BidAskLadder.h"
#include "marketdata/model/records/QuoteReport.h"
#include "marketdata/model/records/ReportBase.h"
#include "platform/ByteReader.h"
#include "platform/TextCodec.h"

#include <spdlog/fmt/fmt.h>

#include <cmath>
#include <limits>

namespace kq {

namespace {

// Toward zero, held to the int32 range; NaN gives 0.
int32_t truncatedInt32(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    constexpr double kMin = std::numeric_limits<int32_t>::min();
    constexpr double kMax = std::numeric_limits<int32_t>::max();
    if (value <= kMin) {
        return std::numeric_limits<int32_t>::min();
    }
    if (value >= kMax) {
        return std::numeric_limits<int32_t>::max();
    }
    return static_cast<int32_t>(value);
}

std::string priceWithQuantity(float price, int32_t quantity) {
    return fmt::format("{}({:{}d})", ReportBase::g_formatPrice(price), quantity,
                       VEZ_ComboSeries_QueryItemSnapshot_Response::kQuantityWidth);
}

}  // namespace

std::shared_ptr<VEZ_ComboSeries_QueryItemSnapshot_Response>
VEZ_ComboSeries_QueryItemSnapshot_Response::objectWithData(ByteView frame) {
    if (frame.size() < kFrameSize) {
        return nullptr;
    }
    ByteReader reader(frame.first(kFrameSize));
    reader.skip(kItemCodeOffset);
    auto code = reader.readOptionalFixedText(kItemCodeSize - 1, TextEncoding::UTF8);
    reader.skip(1);
    Item item;
    item.fAsk = reader.readFloat();
    item.fBid = reader.readFloat();
    item.fOpen = reader.readFloat();
    item.fHigh = reader.readFloat();
    item.fLow = reader.readFloat();
    item.fLast = reader.readFloat();
    item.lAskQty = reader.readInt32();
    item.lBidQty = reader.readInt32();
    item.lTurnover = reader.readInt32();
    item.lLastQty = reader.readInt32();
    if (reader.failed()) {
        return nullptr;
    }
    auto reply = VEZBaseResponse::objectWithData<VEZ_ComboSeries_QueryItemSnapshot_Response>(frame);
    if (!reply) {
        return nullptr;
    }
    reply->m_itemCode = std::move(code);
    reply->m_item = item;
    return reply;
}

void VEZ_ComboSeries_QueryItemSnapshot_Response::setItemWithVAZFrame_PushItemData(
    const VEZ_VAZFrame_PushItemData* push) {
    if (!push || !m_itemCode || push->itemCode() != m_itemCode) {
        return;
    }
    const auto& flags = push->getRecFrame();
    const auto& values = push->getItem();
    if (flags.sAsk()) {
        m_item.fAsk = values.fAsk;
    }
    if (flags.sBid()) {
        m_item.fBid = values.fBid;
    }
    if (flags.sAskQty()) {
        m_item.lAskQty = values.lAskQty;
    }
    if (flags.sBidQty()) {
        m_item.lBidQty = values.lBidQty;
    }
    if (flags.sOpen()) {
        m_item.fOpen = values.fOpen;
    }
    if (flags.sHigh()) {
        m_item.fHigh = values.fHigh;
    }
    if (flags.sLow()) {
        m_item.fLow = values.fLow;
    }
    if (flags.sLast()) {
        m_item.fLast = values.fLast;
    }
    if (flags.sLastQty()) {
        m_item.lLastQty = values.lLastQty;
    }
    if (flags.sTurnover()) {
        m_item.lTurnover = values.lTurnover;
    }
}

void VEZ_ComboSeries_QueryItemSnapshot_Response::setItemWithReportData(const QuoteReport& report) {
    BidAskLadder ladder;
    report.copyBid_Ask(&ladder);
    m_item.fBid = ladder.bid[0];
    m_item.lBidQty = truncatedInt32(ladder.BidQunlity[0]);
    m_item.fAsk = ladder.ask[0];
    m_item.lAskQty = truncatedInt32(ladder.AskQunlity[0]);
    m_item.fOpen = report.open();
    m_item.fHigh = report.high();
    m_item.fLow = report.low();
    // The board shows the previous close in the last-price place until the first push arrives.
    m_item.fLast = report.prevclose();
    m_item.lLastQty = truncatedInt32(report.shares());
    m_item.lTurnover = truncatedInt32(report.turnover());
}

std::string VEZ_ComboSeries_QueryItemSnapshot_Response::strPrevClose() const {
    return {};
}

std::string VEZ_ComboSeries_QueryItemSnapshot_Response::strNomaiol() const {
    if (m_item.fLast == 0) {
        return {};
    }
    return ReportBase::g_formatPrice(m_item.fLast) + "(" +
           ReportBase::ZXG_alloc_bigFloatPrecision_2(m_item.lLastQty, 0, kQuantityWidth) + ")";
}

std::string VEZ_ComboSeries_QueryItemSnapshot_Response::strBid() const {
    if (m_item.fBid == 0 && m_item.lBidQty == 0) {
        return {};
    }
    return priceWithQuantity(m_item.fBid, m_item.lBidQty);
}

std::string VEZ_ComboSeries_QueryItemSnapshot_Response::strAsk() const {
    if (m_item.fAsk == 0 && m_item.lAskQty == 0) {
        return {};
    }
    return priceWithQuantity(m_item.fAsk, m_item.lAskQty);
}

std::string VEZ_ComboSeries_QueryItemSnapshot_Response::strZd() const {
    return {};
}

std::string VEZ_ComboSeries_QueryItemSnapshot_Response::strZdf() const {
    return {};
}

std::string VEZ_ComboSeries_QueryItemSnapshot_Response::strTurnover() const {
    if (m_item.lLastQty == 0) {
        return {};
    }
    return std::to_string(m_item.lLastQty);
}

std::string VEZ_ComboSeries_QueryItemSnapshot_Response::strHigh() const {
    return m_item.fHigh == 0 ? std::string() : ReportBase::g_formatPrice(m_item.fHigh);
}

std::string VEZ_ComboSeries_QueryItemSnapshot_Response::strLow() const {
    return m_item.fLow == 0 ? std::string() : ReportBase::g_formatPrice(m_item.fLow);
}

ThemeColor VEZ_ComboSeries_QueryItemSnapshot_Response::BidColor() const {
    return ThemeColor::colorWithValue(m_item.fBid);
}

ThemeColor VEZ_ComboSeries_QueryItemSnapshot_Response::AskColor() const {
    return ThemeColor::colorWithValue(m_item.fAsk);
}

ThemeColor VEZ_ComboSeries_QueryItemSnapshot_Response::highColor() const {
    return ThemeColor::colorWithValue(m_item.fHigh);
}

ThemeColor VEZ_ComboSeries_QueryItemSnapshot_Response::lowColor() const {
    return ThemeColor::colorWithValue(m_item.fLow);
}

ThemeColor VEZ_ComboSeries_QueryItemSnapshot_Response::zdfColor() const {
    return ThemeColor::colorWithValue(m_item.fLast);
}

}  // namespace kq
