/*
 * Builds market-list rows from packed bytes, derives their change and order imbalance, and writes
 * and reads them as keyed archives. Each factory takes the same path: check the lengths, read the
 * shared 139-byte row, read what follows it, then run the two calculations, which work on fields
 * already filled. Later ladder changes reach the imbalance and level-1 fields only through another
 * call. Reading an archive runs no calculation and takes change and change per cent as stored.
 */
#include "marketdata/model/records/SnapShotInternet.h"

#include "marketdata/model/records/FloatText.h"
#include "marketdata/model/records/PackedRecord.h"
#include "marketdata/model/records/ReportBase.h"
#include "platform/KeyedArchiver.h"
#include "platform/KeyedUnarchiver.h"

#include <spdlog/fmt/fmt.h>

#include <utility>

namespace kq {

namespace {

std::string fixed2(float value) {
    return FloatText::fixed(value, 2);
}

}  // namespace

// Consumes exactly 139 bytes: 8 for date and time, 11 for the code, 28 for seven floats, 80 for
// the four ladder columns, 8 for the two volumes and 4 skipped. The ladder arrives column by
// column, not level by level, hence four loops.
void SnapShotInternet::readSnapShotInternet(ByteReader& reader) {
    m_date = reader.readInt32();
    m_time = reader.readInt32();
    // Text that is not UTF-8 becomes an empty code, which fails every market test, so
    // caculateWeiBi() then treats the row like a Hong Kong one.
    m_itemCode = PackedRecord::fixedText(reader.readView(BidAskLadder::kCodeSize), TextEncoding::UTF8)
                     .value_or(std::string());
    m_prvClose = reader.readFloat();
    m_open = reader.readFloat();
    m_high = reader.readFloat();
    m_low = reader.readFloat();
    m_nominal = reader.readFloat();
    m_share = reader.readFloat();
    m_turnover = reader.readFloat();
    for (size_t level = 0; level < kRowLevels; ++level) {
        m_item.bid[level] = reader.readFloat();
    }
    for (size_t level = 0; level < kRowLevels; ++level) {
        m_item.BidQunlity[level] = reader.readFloat();
    }
    for (size_t level = 0; level < kRowLevels; ++level) {
        m_item.ask[level] = reader.readFloat();
    }
    for (size_t level = 0; level < kRowLevels; ++level) {
        m_item.AskQunlity[level] = reader.readFloat();
    }
    m_neiPan = reader.readInt32();
    m_waiPan = reader.readInt32();
    // The value is unused, but the reader must pass it: the extended row's percentage starts right
    // behind, at 139.
    reader.skip(sizeof(float));
    m_buyPrice1 = m_item.bid[0];
    m_sellPrice1 = m_item.ask[0];
    m_buyVolume1 = m_item.BidQunlity[0];
    m_sellVolume1 = m_item.AskQunlity[0];
}

std::shared_ptr<SnapShotInternet> SnapShotInternet::objectWithSnapShotInternet(ByteView row) {
    // A longer row is accepted and its surplus bytes are left unread.
    if (row.size() < kSnapShotInternetSize) {
        return nullptr;
    }
    auto snapShot = std::make_shared<SnapShotInternet>();
    ByteReader reader(row);
    snapShot->readSnapShotInternet(reader);
    snapShot->caculateZdf();
    snapShot->caculateWeiBi();
    return snapShot;
}

std::shared_ptr<SnapShotInternet> SnapShotInternet::objectWithSnapShotInternetEXT(ByteView row) {
    if (row.size() < kSnapShotInternetExtSize) {
        return nullptr;
    }
    auto snapShot = std::make_shared<SnapShotInternet>();
    ByteReader reader(row);
    snapShot->readSnapShotInternet(reader);
    snapShot->m_shrInMarkPerc = reader.readFloat();
    snapShot->caculateZdf();
    snapShot->caculateWeiBi();
    return snapShot;
}

// The reader must already stand at the market value, 8 bytes into the shorter trailer or 12 into
// the longer one; the 24 bytes read here finish either.
void SnapShotInternet::readFinance(ByteReader& ext) {
    m_fin_capital = ext.readFloat();
    m_fin_NTA = ext.readFloat();
    m_fin_PE = ext.readFloat();
    m_fin_HSL = ext.readFloat();
    m_fin_CashPS = ext.readFloat();
    m_fin_CashPSPer = ext.readFloat();
}

std::shared_ptr<SnapShotInternet> SnapShotInternet::objectWithSnapShotInternetExt2(ByteView row,
                                                                                   ByteView internetExt2) {
    // Both lengths are checked before anything is read, so a short trailer gives no row at all
    // rather than one without finance figures.
    if (row.size() < kSnapShotInternetSize || internetExt2.size() < kInternetExt2Size) {
        return nullptr;
    }
    auto snapShot = std::make_shared<SnapShotInternet>();
    ByteReader reader(row);
    snapShot->readSnapShotInternet(reader);
    ByteReader ext(internetExt2);
    // Goes through the setter because that also marks the ratio as known; a delivered 0 counts as
    // known too.
    snapShot->setLiangBi(ext.readFloat());
    snapShot->m_zhangSu = ext.readFloat();
    snapShot->readFinance(ext);
    snapShot->caculateZdf();
    snapShot->caculateWeiBi();
    return snapShot;
}

std::shared_ptr<SnapShotInternet> SnapShotInternet::objectWithSnapShotInternetExt3(ByteView row,
                                                                                   ByteView internetExt3) {
    if (row.size() < kSnapShotInternetSize || internetExt3.size() < kInternetExt3Size) {
        return nullptr;
    }
    auto snapShot = std::make_shared<SnapShotInternet>();
    ByteReader reader(row);
    snapShot->readSnapShotInternet(reader);
    ByteReader ext(internetExt3);
    snapShot->setLiangBi(ext.readFloat());
    snapShot->m_zhangSu = ext.readFloat();
    // The trade count sits between speed and the finance figures; leaving out this read would
    // shift all six figures by one field.
    snapShot->m_tickCount = ext.readInt32();
    snapShot->readFinance(ext);
    snapShot->caculateZdf();
    snapShot->caculateWeiBi();
    return snapShot;
}

// With a previous close of 10 and a last price of 10.5 the change is 0.5 and the per cent 5. The
// zero test prevents a division by 0, and keeps a row without a last price from showing a fall of
// 100 per cent.
void SnapShotInternet::caculateZdf() {
    if (m_prvClose != 0 && m_nominal != 0) {
        m_zde = m_nominal - m_prvClose;
        // The quotient in single precision and the product in double, as the lists have always shown it.
        const float ratio = (m_nominal - m_prvClose) / m_prvClose;
        m_zdf = static_cast<float>(ratio * 100.0);
    } else {
        m_zde = 0;
        m_zdf = 0;
    }
}

// Bids of 300 against asks of 100 in total give an imbalance of 200 * 100 / 400 = 50 and a
// difference of 20000. With quantities of 0 or more the imbalance stays between -100 and 100.
void SnapShotInternet::caculateWeiBi() {
    // A freshly read row has only five levels filled, so the deeper ones add 0 until a ladder copy
    // brings them.
    size_t depth = BidAskLadder::kLevels;
    if (ReportBase::isChinaMarket(m_itemCode)) {
        depth = kRowLevels;
    } else if (ReportBase::isUS(m_itemCode)) {
        depth = 1;
    }
    float bids = 0;
    float asks = 0;
    for (size_t level = 0; level < depth; ++level) {
        bids += m_item.BidQunlity[level];
        asks += m_item.AskQunlity[level];
    }
    // An empty ladder gives 0 instead of 0 divided by 0.
    m_weibi = (asks + bids > 0) ? (bids - asks) * 100 / (asks + bids) : 0;
    m_weicha = (bids - asks) * 100;

    m_buyPrice1 = m_item.bid[0];
    m_sellPrice1 = m_item.ask[0];
    const bool inShares = ReportBase::isChinaMarket(m_itemCode) || ReportBase::isGF(m_itemCode);
    const float unit = inShares ? 1.0f : kVolumeUnit;
    // Scaled from the ladder, not from the level-1 field itself, so repeated calls do not multiply
    // twice. A Hong Kong quantity of 12 becomes 1200; a mainland or futures one stays 12.
    m_buyVolume1 = m_item.BidQunlity[0] * unit;
    m_sellVolume1 = m_item.AskQunlity[0] * unit;
}

// Leaves the imbalance as last calculated. Outside the mainland and futures markets its quantities
// are a hundredth of those from caculateWeiBi(), so whichever of the two runs last decides the
// unit.
void SnapShotInternet::recaculateBidAsk() {
    m_buyPrice1 = m_item.bid[0];
    m_sellPrice1 = m_item.ask[0];
    m_buyVolume1 = m_item.BidQunlity[0];
    m_sellVolume1 = m_item.AskQunlity[0];
}

std::string SnapShotInternet::description() const {
    return fmt::format(
        "date:{}  time:{}  itemCode:{}  prvClose:{}  open:{}  high:{}  low:{}  nomianl:{}  share:{}  "
        "turnover:{} neipan:{}  waipan:{}  liangbi:{}  zhangSu:{}  tickCount:{}  fin_capital:{}  fin_NTA:{}  "
        "fin_PE:{}  fin_HSL:{}  fin_CashPS:{}  fin_CashPSPer:{} ",
        m_date, m_time, m_itemCode.empty() ? std::string("(null)") : m_itemCode, fixed2(m_prvClose),
        fixed2(m_open), fixed2(m_high), fixed2(m_low), fixed2(m_nominal), fixed2(m_share), fixed2(m_turnover),
        m_neiPan, m_waiPan, fixed2(m_liangBi), fixed2(m_zhangSu), m_tickCount, fixed2(m_fin_capital),
        fixed2(m_fin_NTA), fixed2(m_fin_PE), fixed2(m_fin_HSL), fixed2(m_fin_CashPS),
        fixed2(m_fin_CashPSPer));
}

// The key texts are shared with initWithCoder(); a key changed on one side only loses that field.
// An empty code or name is left out and comes back as empty.
void SnapShotInternet::encodeWithCoder(KeyedArchiver& coder) const {
    coder.encodeInt32(m_date, "date");
    coder.encodeInt32(m_time, "time");
    if (!m_itemCode.empty()) {
        coder.encodeString(m_itemCode, "itemCode");
    }
    // Stored as they stand, since the setters can give them values that the two prices would not
    // yield.
    coder.encodeFloat(m_zde, "zde");
    coder.encodeFloat(m_zdf, "zdf");
    coder.encodeFloat(m_prvClose, "prvClose");
    coder.encodeFloat(m_open, "open");
    coder.encodeFloat(m_high, "high");
    coder.encodeFloat(m_low, "low");
    coder.encodeFloat(m_nominal, "nominal");
    coder.encodeFloat(m_share, "share");
    coder.encodeFloat(m_turnover, "turnover");
    coder.encodeInt32(m_neiPan, "neiPan");
    coder.encodeInt32(m_waiPan, "waiPan");
    coder.encodeFloat(m_liangBi, "liangBi");
    coder.encodeFloat(m_zhangSu, "zhangSu");
    coder.encodeInt32(m_tickCount, "tickCount");
    coder.encodeFloat(m_fin_capital, "fin_capital");
    coder.encodeFloat(m_fin_NTA, "fin_NTA");
    coder.encodeFloat(m_fin_PE, "fin_PE");
    coder.encodeFloat(m_fin_HSL, "fin_HSL");
    coder.encodeFloat(m_fin_CashPS, "fin_CashPS");
    coder.encodeFloat(m_fin_CashPSPer, "fin_CashPSPer");
    if (!m_stockName.empty()) {
        coder.encodeString(m_stockName, "stockName");
    }
}

// Fields outside the archive are not touched. On a new object the ladder is therefore all 0, and
// caculateWeiBi() gives 0 until a ladder is copied in.
bool SnapShotInternet::initWithCoder(const KeyedUnarchiver& coder) {
    m_date = coder.decodeInt32("date");
    m_time = coder.decodeInt32("time");
    m_itemCode = coder.decodeString("itemCode").value_or(std::string());
    m_zde = coder.decodeFloat("zde");
    m_zdf = coder.decodeFloat("zdf");
    m_prvClose = coder.decodeFloat("prvClose");
    m_open = coder.decodeFloat("open");
    m_high = coder.decodeFloat("high");
    m_low = coder.decodeFloat("low");
    m_nominal = coder.decodeFloat("nominal");
    m_share = coder.decodeFloat("share");
    m_turnover = coder.decodeFloat("turnover");
    m_neiPan = coder.decodeInt32("neiPan");
    m_waiPan = coder.decodeInt32("waiPan");
    m_liangBi = coder.decodeFloat("liangBi");
    m_liangBiKnown = coder.containsKey("liangBi");
    m_zhangSu = coder.decodeFloat("zhangSu");
    m_tickCount = coder.decodeInt32("tickCount");
    m_fin_capital = coder.decodeFloat("fin_capital");
    m_fin_NTA = coder.decodeFloat("fin_NTA");
    m_fin_PE = coder.decodeFloat("fin_PE");
    m_fin_HSL = coder.decodeFloat("fin_HSL");
    m_fin_CashPS = coder.decodeFloat("fin_CashPS");
    m_fin_CashPSPer = coder.decodeFloat("fin_CashPSPer");
    m_stockName = coder.decodeString("stockName").value_or(std::string());
    return true;
}

}  // namespace kq
