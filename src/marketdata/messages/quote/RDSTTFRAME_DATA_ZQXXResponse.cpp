/*
 * Parses the trading-status message and turns its status letter into localized market-state text.
 * Parsing checks length and type, reads the fields into locals, and creates the reply once they
 * have been read. The text comes from the letter first; the clock is consulted just for US codes
 * whose letter has no entry.
 */
#include "marketdata/messages/quote/RDSTTFRAME_DATA_ZQXXResponse.h"

#include "marketdata/messages/base/TransportConstants.h"
#include "marketdata/model/records/ReportBase.h"
#include "net/MarketDataFrame.h"
#include "platform/Bundle.h"
#include "platform/ByteReader.h"

namespace kq {

namespace {

constexpr size_t kZqxxCodeSize = 11;
constexpr size_t kReservedSize = 32;
constexpr std::string_view kStringTable = "Localizable";

// The status letters the exchange sends, with their string-table keys.
std::string_view stateKeyOfStatus(char status) {
    // Matching is case-sensitive, and the returned text is itself the lookup key in the string
    // table.
    switch (status) {
    case 'B': return "休市";
    case 'C': return "集合竞价";
    case 'D': return "竟价时段";
    case 'E': return "已收市";
    case 'M': return "盘中集合竞价";
    case 'N': return "暂停交易至收市";
    case 'P': return "停牌";
    case 'S': return "开市前";
    case 'T': return "交易中";
    // The empty key tells the caller that the letter, including the initial 0, has no text.
    default: return {};
    }
}

}  // namespace

std::shared_ptr<RDSTTFRAME_DATA_ZQXXResponse> RDSTTFRAME_DATA_ZQXXResponse::objectWithData(ByteView frame) {
    if (frame.size() < kFrameSize) {
        return nullptr;
    }
    const auto head = MarketDataFrame::readHead(frame);
    if (!head || head->type != kType) {
        return nullptr;
    }
    // This message has no time field, so its code starts at 10 rather than 12 and the shared
    // status lead cannot read it.
    ByteReader reader(frame.first(kFrameSize));
    reader.skip(kFrameHeadSize);
    const int32_t date = reader.readInt32();
    auto itemCode = reader.readOptionalFixedText(kZqxxCodeSize, TextEncoding::UTF8);
    const char status = static_cast<char>(reader.readInt8());
    const float limitUp = reader.readFloat();
    const float limitDown = reader.readFloat();
    auto reserved = reader.readOptionalFixedText(kReservedSize, TextEncoding::UTF8);
    if (reader.failed()) {
        return nullptr;
    }
    auto reply = VEZBaseResponse::objectWithData<RDSTTFRAME_DATA_ZQXXResponse>(frame);
    if (!reply) {
        return nullptr;
    }
    reply->setDate(date);
    reply->setItemCode(std::move(itemCode));
    reply->setCStatus(status);
    reply->setFZtjg(limitUp);
    reply->setFDtjg(limitDown);
    reply->setReserved(std::move(reserved));
    return reply;
}

std::string RDSTTFRAME_DATA_ZQXXResponse::stringOfStateWithTime(int32_t time) const {
    const std::string_view key = stateKeyOfStatus(m_cStatus);
    if (!key.empty()) {
        return LocalizedString(key, kStringTable);
    }
    // An absent code, left by a field that was not UTF-8, falls through to the empty text.
    if (m_ItemCode && ReportBase::isUS(*m_ItemCode)) {
        return getUSMarketStateWithTime(time);
    }
    return std::string();
}

std::string RDSTTFRAME_DATA_ZQXXResponse::getUSMarketStateWithTime(int32_t time) {
    if (time <= 0) {
        return std::string();
    }
    // HHMMSS splits by division: 93015 gives hour 9 and minute 30; the seconds are dropped.
    const int32_t hour = time / 10000;
    const int32_t minute = (time % 10000) / 100;
    // 92959 is still before the open, while 93000 already counts as trading.
    if (hour < 9 || (hour == 9 && minute < 30)) {
        return LocalizedString("开盘前", kStringTable);
    }
    // 155959 gives hour 15, trading; 160000 gives 16, closed.
    if (hour < 16) {
        return LocalizedString("交易中", kStringTable);
    }
    return LocalizedString("已收市", kStringTable);
}

}  // namespace kq
