/*
 * Turns a security's code and quote snapshot into the texts and colour keys a list row shows.
 * Constructors take the code, ask the owner's look-ups for the name and keep the permission
 * callback; setBeanWithSnapShot() then copies quote numbers into the row. The price texts and the
 * colour key read those copies and first pass through isShow(), so a row without rights shows "--"
 * in a neutral colour. Archiving stores a subset of the fields, under keys that the encoder and
 * decoder must share.
 */
#include "features/watchlist/core/PortfolioBean.h"

#include "foundation/AppSetting.h"
#include "marketdata/model/records/PriceChangeText.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "platform/KeyedArchiver.h"
#include "platform/KeyedUnarchiver.h"

#include <cstdio>

namespace kq {

namespace {

// An unset look-up and an unknown code both end as "--"; an empty name that the look-up does
// return is kept.
std::string nameOf(const std::string& code, const PortfolioBean::NameLookup& lookup) {
    const auto name = lookup ? lookup(code) : std::nullopt;
    return name.value_or(std::string(PortfolioBean::kPlaceholder));
}

}  // namespace

PortfolioBean::PortfolioBean(std::string stockCode, std::string stockType, std::string stockName,
                             int32_t groupType)
    : m_stockCode(std::move(stockCode)),
      m_stockType(std::move(stockType)),
      m_stockName(std::move(stockName)),
      m_groupType(groupType) {}

PortfolioBean::PortfolioBean(std::string stockCode, std::string stockType, const Lookups& lookups)
    : PortfolioBean(std::move(stockCode), std::move(stockType), std::string(), kGroupUnknown) {
    // Reads the member, because the parameter was moved from in the delegation.
    m_stockName = nameOf(m_stockCode, lookups.name);
    m_permission = lookups.permission;
    m_groupType = groupTypeForStockCode(m_stockCode);
}

// The code is taken from the snapshot before the body moves the pointer away. A null snapshot
// leaves the code empty and the quote values at zero.
PortfolioBean::PortfolioBean(std::shared_ptr<SnapShotInternet> snapShot, std::string stockType,
                             int32_t groupType, const Lookups& lookups)
    : PortfolioBean(snapShot ? snapShot->itemCode() : std::string(), std::move(stockType), std::string(),
                    groupType) {
    setBeanWithSnapShot(std::move(snapShot));
    m_stockName = nameOf(m_stockCode, lookups.name);
    m_permission = lookups.permission;
    const bool inConnect = lookups.tong && lookups.tong(m_stockCode);
    if (inConnect) m_hgtImageName = std::string(kTongImage);
}

void PortfolioBean::setBeanWithSnapShot(std::shared_ptr<SnapShotInternet> snapShot) {
    m_snapShot = std::move(snapShot);
    // Null drops the snapshot but keeps the numbers copied earlier.
    if (!m_snapShot) return;
    m_zdf = m_snapShot->zdf();
    m_zde = m_snapShot->zde();
    m_nominal = m_snapShot->nominal();
    m_prvClose = m_snapShot->prvClose();
    m_share = m_snapShot->share();
    m_turnover = m_snapShot->turnover();
    m_high = m_snapShot->high();
    m_low = m_snapShot->low();
    m_open = m_snapShot->open();
}

// The first matching market wins, so the order of the tests decides for a code that more than one
// accepts.
int32_t PortfolioBean::groupTypeForStockCode(std::string_view code) {
    if (ReportBase::isChinaMarket(code)) return kGroupChina;
    if (ReportBase::isHK(code)) return kGroupHongKong;
    if (ReportBase::isUS(code)) return kGroupUS;
    return kGroupOther;
}

// Asked afresh on each call, so a changed right shows at the next read.
bool PortfolioBean::isShow() const {
    return !m_permission || m_permission(m_stockCode, m_stockType);
}

// Not masked by isShow(), unlike the price texts.
std::string PortfolioBean::strStockCode() const {
    return ReportBase::getStockTypeWithCode(m_stockCode);
}

std::string PortfolioBean::strZdf() const {
    if (!isShow()) return std::string(kPlaceholder);
    char text[32];
    // The value is already in percent: 1.234 gives "1.23%", and a rise gets no plus sign.
    std::snprintf(text, sizeof text, "%.2f%%", static_cast<double>(m_zdf));
    return text;
}

std::string PortfolioBean::strZde() const {
    // On the price's line: the change reads with the price's digits.
    return isShow() ? PriceChangeText::of(m_stockCode, m_zde, m_nominal) : std::string(kPlaceholder);
}

std::string PortfolioBean::strNominal() const {
    return isShow() ? ReportBase::formatPrice(m_nominal, m_stockCode) : std::string(kPlaceholder);
}

std::string_view PortfolioBean::priceColorKey(const AppSetting& setting) const {
    // Hidden rows share the colour of an unchanged price, so the colour does not give away the
    // direction.
    if (!isShow() || m_zdf == 0) return "g-appColor";
    const bool greenUp = setting.isGreenUP();
    if (m_zdf > 0) return greenUp ? "g-green" : "g-red";
    // Only falls get here: -1.5 is red when green means up, otherwise green.
    return greenUp ? "g-red" : "g-green";
}

void PortfolioBean::encodeWithCoder(KeyedArchiver& coder) const {
    coder.encodeString(m_stockName, "stockName");
    coder.encodeString(m_stockCode, "stockCode");
    coder.encodeInt32(m_groupType, "groupType");
    coder.encodeFloat(m_zdf, "zdf");
    coder.encodeFloat(m_zde, "zde");
    coder.encodeFloat(m_nominal, "nominal");
    coder.encodeBool(m_isHiden, "isHiden");
    coder.encodeString(m_hgtImageName, "hgtImageName");
    coder.encodeString(m_stockType, "stockType");
}

// Absent strings become empty. Fields outside the archive, such as the snapshot, open, high and
// low, keep what the object held before.
bool PortfolioBean::initWithCoder(const KeyedUnarchiver& coder) {
    m_stockName = coder.decodeString("stockName").value_or("");
    m_stockCode = coder.decodeString("stockCode").value_or("");
    m_groupType = coder.decodeInt32("groupType");
    m_zdf = coder.decodeFloat("zdf");
    m_zde = coder.decodeFloat("zde");
    m_nominal = coder.decodeFloat("nominal");
    m_isHiden = coder.decodeBool("isHiden");
    m_hgtImageName = coder.decodeString("hgtImageName").value_or("");
    m_stockType = coder.decodeString("stockType").value_or("");
    return true;
}

}  // namespace kq
