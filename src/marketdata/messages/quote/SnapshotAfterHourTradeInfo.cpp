/*
 * Turns the packed after-hours record into an object and derives its display texts on demand.
 * objectWithData copies the fields into the plain struct in wire order, because the reader's
 * position alone decides which field a read yields. The object keeps that struct unchanged, and
 * stockCode() and statusText() work from it at each call.
 */
#include "marketdata/messages/quote/SnapshotAfterHourTradeInfo.h"

#include "platform/Bundle.h"
#include "platform/ByteReader.h"

#include <algorithm>

namespace kq {

std::shared_ptr<SnapshotAfterHourTradeInfo> SnapshotAfterHourTradeInfo::objectWithData(ByteView record) {
    if (record.size() < tagSnapshotAfterHourTradeInfo::kSize) {
        return nullptr;
    }
    // The reads below add up to 4 + 4 + 11 + 1 + 5 * 4 = 40 bytes, so a field added or resized
    // here has to change kSize with it.
    ByteReader reader(record.first(tagSnapshotAfterHourTradeInfo::kSize));
    tagSnapshotAfterHourTradeInfo item;
    item.date = reader.readInt32();
    item.time = reader.readInt32();
    const ByteView code = reader.readView(tagSnapshotAfterHourTradeInfo::kItemCodeSize);
    std::copy(code.begin(), code.end(), item.itemCode.begin());
    item.status = static_cast<char>(reader.readInt8());
    item.price = reader.readFloat();
    item.share = reader.readFloat();
    item.turnover = reader.readFloat();
    item.buyVolume = reader.readFloat();
    item.sellVolume = reader.readFloat();
    if (!reader.ok()) {
        return nullptr;
    }
    return std::make_shared<SnapshotAfterHourTradeInfo>(item);
}

std::string SnapshotAfterHourTradeInfo::stockCode() const {
    ByteReader reader(m_item.itemCode);
    return reader.readOptionalFixedText(m_item.itemCode.size(), TextEncoding::UTF8).value_or("");
}

std::string SnapshotAfterHourTradeInfo::statusText() const {
    return statusText(m_item.status);
}

std::string SnapshotAfterHourTradeInfo::statusText(char status) {
    // The match is exact and case-sensitive: 'A' gives the auction text, while 'a' or the default
    // 0 falls through to "--".
    switch (status) {
    case kStatusAuction:
        return LocalizedString("集合竞价", "Localizable");
    case kStatusClosed:
        return LocalizedString("休市", "Localizable");
    case kStatusSuspended:
        return LocalizedString("停牌", "Localizable");
    case kStatusTrading:
        return LocalizedString("交易中", "Localizable");
    case kStatusPreOpen:
        return LocalizedString("开市前", "Localizable");
    default:
        return "--";
    }
}

}  // namespace kq
