/*
 * Builds watchlist entries from a bare code or from a quote record, turns their figures into
 * display text and colour keys, and archives them. The price and change figures are copied out of
 * the snapshot, so the text methods read the entry's own fields and work on a restored entry that
 * has no snapshot.
 */
#include "features/mainpane/core/PortfolioEntry.h"

#include "foundation/Preferences.h"
#include "marketdata/model/records/PriceChangeText.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/port/ReferencePort.h"
#include "marketdata/reference/BlockManager.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "platform/KeyedArchiver.h"
#include "platform/KeyedUnarchiver.h"

#include <cmath>
#include <cstdio>

namespace kq {

namespace {

// A code missing from the security master gets the placeholder name, so the entry can still be
// listed.
std::string masterName(const StockBaseInfroManager& master, const std::string& code) {
    const auto row = master.searchStockByCode(code);
    return row ? row->stockName : std::string(PortfolioEntry::kNoName);
}

// Either of the two block memberships gives the same badge; no value means no badge.
std::optional<std::string> connectBadge(BlockManager& blocks, const std::string& code) {
    if (blocks.isHGTWithStockCode(code) || blocks.isSGTWithStockCode(code)) {
        return std::string(PortfolioEntry::kConnectBadge);
    }
    return std::nullopt;
}

}  // namespace

// The tests run in order and the first match decides; a code that none of them claims lands in
// kGroupOther.
int32_t PortfolioEntry::groupTypeForStockCode(std::string_view code) {
    if (ReportBase::isChinaMarket(code)) {
        return kGroupChina;
    }
    if (ReportBase::isHK(code)) {
        return kGroupHK;
    }
    if (ReportBase::isUS(code)) {
        return kGroupUS;
    }
    return kGroupOther;
}

// Derives the group from the code and looks up no connect badge, unlike initWithSnapShot.
std::shared_ptr<PortfolioEntry> PortfolioEntry::initWithStockCode(const StockBaseInfroManager& master,
                                                                  const std::string& code,
                                                                  std::optional<std::string> stockType) {
    auto entry = std::make_shared<PortfolioEntry>();
    entry->m_stockCode = code;
    entry->m_stockName = masterName(master, code);
    entry->m_stockType = std::move(stockType);
    entry->m_groupType = groupTypeForStockCode(code);
    return entry;
}

// The group is the caller's choice and is not checked against the code. A null snapshot gives an
// entry with a type and a group but no code, which initWithCoder would refuse after archiving.
std::shared_ptr<PortfolioEntry> PortfolioEntry::initWithSnapShot(const ReferencePort& reference,
                                                                 std::shared_ptr<SnapShotInternet> snapShot,
                                                                 std::optional<std::string> stockType,
                                                                 int32_t groupType) {
    auto entry = std::make_shared<PortfolioEntry>();
    if (snapShot) {
        entry->m_stockCode = snapShot->itemCode();
        entry->m_stockName = masterName(reference.securities(), entry->m_stockCode);
        entry->m_hgtImageName = connectBadge(reference.blockTree(), entry->m_stockCode);
    }
    entry->m_stockType = std::move(stockType);
    entry->m_groupType = groupType;
    // Comes last because it moves the pointer away; the code, name and badge above are read
    // through it first.
    entry->setBeanWithSnapShot(std::move(snapShot));
    return entry;
}

// Copies the figures once, so later changes inside the snapshot show only after another call. Null
// drops the snapshot but keeps the last figures.
void PortfolioEntry::setBeanWithSnapShot(std::shared_ptr<SnapShotInternet> snapShot) {
    m_snapShot = std::move(snapShot);
    if (m_snapShot) {
        m_nominal = m_snapShot->nominal();
        m_zdf = m_snapShot->zdf();
        m_zde = m_snapShot->zde();
    }
}

std::string PortfolioEntry::strStockCode() const {
    return ReportBase::getStockTypeWithCode(m_stockCode);
}

std::string PortfolioEntry::strNominal() const {
    return ReportBase::formatPrice(m_stockCode, m_nominal);
}

std::string PortfolioEntry::strZde() const {
    // The change stands on the line of the price: it reads with the price's digits.
    const std::string text = PriceChangeText::of(m_stockCode, m_zde, m_nominal);
    // The sign depends on the formatted text as well as the value: a small rise that reads "0.00"
    // holds only zeros and the point and gets no plus, while "0.05" becomes "+0.05". Other values
    // keep the text as formatted.
    return m_zde > 0 && text.find_first_not_of("0.") != std::string::npos ? "+" + text : text;
}

std::string PortfolioEntry::strZdf() const {
    return Preferences::formatchgPer(m_zdf);
}

// Follows the percent change, not the absolute one; zero, or a value that is not a number, fails
// both tests and takes the unchanged colour.
std::string PortfolioEntry::priceColor() const {
    if (m_zdf > 0) {
        return std::string(Preferences::riseColorKey());
    }
    if (m_zdf < 0) {
        return std::string(Preferences::fallColorKey());
    }
    return std::string(Preferences::pingColorKey());
}

// The snapshot itself is not archived, only the figures copied from it. Each key must match the
// one initWithCoder reads.
void PortfolioEntry::encodeWithCoder(KeyedArchiver& coder) const {
    coder.encodeString(m_stockName, "stockName");
    coder.encodeString(m_stockCode, "stockCode");
    coder.encodeInt32(m_groupType, "groupType");
    coder.encodeFloat(m_zdf, "zdf");
    coder.encodeFloat(m_zde, "zde");
    coder.encodeFloat(m_nominal, "nominal");
    coder.encodeBool(m_isHiden, "isHiden");
    // Written only when set, so that no badge is not stored as an empty string; the type below is
    // treated alike.
    if (m_hgtImageName) {
        coder.encodeString(*m_hgtImageName, "hgtImageName");
    }
    if (m_stockType) {
        coder.encodeString(*m_stockType, "stockType");
    }
}

// The code is checked before any field is assigned, so a refused archive leaves the entry as it
// was.
bool PortfolioEntry::initWithCoder(const KeyedUnarchiver& coder) {
    auto code = coder.decodeString("stockCode");
    if (!code || code->empty()) {
        return false;  // a row without its key would match no code and never leave the list
    }
    m_stockCode = std::move(*code);
    m_stockName = coder.decodeString("stockName").value_or(std::string(kNoName));
    // Read back rather than derived from the code, since initWithSnapShot may have been given a
    // different group.
    m_groupType = coder.decodeInt32("groupType");
    m_zdf = coder.decodeFloat("zdf");
    m_zde = coder.decodeFloat("zde");
    m_nominal = coder.decodeFloat("nominal");
    m_isHiden = coder.decodeBool("isHiden");
    m_hgtImageName = coder.decodeString("hgtImageName");
    m_stockType = coder.decodeString("stockType");
    return true;
}

}  // namespace kq
