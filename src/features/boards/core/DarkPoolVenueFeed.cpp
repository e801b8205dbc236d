/*
 * Follows the quote of one stock code and turns it into a display text, a colour and a flash
 * direction for a listener. While shown, onUpdateCmd displays the cached quote, requests a
 * snapshot and subscribes to pushes; these three sources meet in show, which remembers the last
 * price to find the direction. A change of code or leaving the screen closes the channel, and
 * replies for another code are dropped by comparing codes. The object must be owned by a
 * shared_ptr, because its callbacks hold weak references made from it.
 */
#include "features/boards/core/DarkPoolVenueFeed.h"

#include "marketdata/messages/quote/QuotePushTypes.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotRequest.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotResponse.h"
#include "marketdata/model/records/KQDarkPool.h"
#include "marketdata/model/records/PriceChangeText.h"
#include "marketdata/model/records/QuoteReport.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/port/QuotesPort.h"
#include "marketdata/port/RequirePort.h"
#include "marketdata/quotes/PageReplies.h"

#include <cstdio>

namespace kq {

namespace {

constexpr std::string_view kEmpty = "--";

bool isHongKong(const std::string& code) {
    // The empty test comes first, since front() on an empty string is undefined.
    return !code.empty() && code.front() == 'E';
}

}  // namespace

std::vector<KQNameValueObject> DarkPoolVenueFeed::venuesOf(const KQDarkPool& pool, const std::string& code,
                                                           int32_t marketDate, int32_t today) {
    const int32_t day = marketDate != 0 ? marketDate : today;
    // The day check uses the adjusted code, while the list of other venues is asked for with the
    // code as given.
    if (!pool.isDarkPoolToday(pool.adjustStockCode(code), day)) return {};
    return pool.otherMarketDarkPoolsExcept(code);
}

std::string DarkPoolVenueFeed::textOf(const std::string& code, float last, float change, float percent) {
    // The plus is added by hand because printf writes a minus but no plus. A change of 1.5 with
    // 3.456 percent ends in "+3.46%"; with -1.5 and -3.456 it ends in "-3.46%". A change of 0 gets
    // no sign here.
    const std::string sign = change > 0 ? "+" : "";
    // Large enough for any finite float: 39 digits, a minus, two decimals with their point, the
    // percent sign and the terminator take 45 bytes.
    char percentText[64];
    std::snprintf(percentText, sizeof percentText, "%.2f%%", static_cast<double>(percent));
    return ReportBase::formatPrice(code, last) + "      " + sign + PriceChangeText::of(code, change, last) +
           "      " + sign + percentText;
}

// Nothing is requested here, because weak_from_this gives an empty pointer until a shared_ptr owns
// the object.
DarkPoolVenueFeed::DarkPoolVenueFeed(std::shared_ptr<QuotesPort> port, Listener listener)
    : m_port(requirePort(std::move(port), "DarkPoolVenueFeed")), m_listener(std::move(listener)) {}

DarkPoolVenueFeed::~DarkPoolVenueFeed() {
    closeChannel();
}

bool DarkPoolVenueFeed::takesStockCode(const std::string& current, const std::string& code) {
    // With "E1" shown, "E1" is refused and "E2" accepted. An empty code is refused by the prefix
    // test.
    return !(!code.empty() && code == current) && isHongKong(code);
}

void DarkPoolVenueFeed::onItemChangeWithStockCode(const std::string& code) {
    if (!takesStockCode(m_stockCode, code)) return;
    // The old code's channel closes and the display empties before the new code is stored, so the
    // old price is neither left standing nor compared with the new one. Off screen, the request
    // waits for appear.
    closeChannel();
    clean();
    m_stockCode = code;
    if (m_shown) onUpdateCmd();
}

void DarkPoolVenueFeed::clean() {
    // show flashes only after a price above 0, so -1 suppresses the flash of the next display.
    m_oldPrice = -1;
    if (m_listener) m_listener({std::string(kEmpty), ThemeColor::colorWithValue(0), 0});
}

void DarkPoolVenueFeed::refresh() {
    if (m_shown) onUpdateCmd();
}

void DarkPoolVenueFeed::appear() {
    m_shown = true;
    onUpdateCmd();
}

void DarkPoolVenueFeed::disappear() {
    m_shown = false;
    closeChannel();
    // Dropping the page request and the quote subscription as well ends updates while off screen.
    // The code is kept, so appear can ask for it again.
    m_page.reset();
    m_quotes.reset();
}

void DarkPoolVenueFeed::onUpdateCmd() {
    if (m_stockCode.empty()) return;
    auto request = std::make_shared<VEZQueryPageSnapShotRequest>();
    request->setItemCodes({m_stockCode});
    request->setPageCount(1);
    // Stored before the request is sent, because the reply is matched against it. After a refresh,
    // a reply that does not belong to the latest request is ignored.
    m_request = request;
    // The cached quote shows at once; the reply brings the current one.
    if (const auto cached = m_port->quoteReport(m_stockCode))
        show(cached->nominal(), cached->chg(), cached->chgPer());
    m_page = m_port->request(request, std::string(), weak_from_this(),
                             [weak = weak_from_this()](const QuoteUpdate& update) {
                                 const auto self = weak.lock();
                                 const auto* page = update.as<VEZQueryPageSnapShotResponse>();
                                 if (!self || !page || !page->snapShots() || page->snapShots()->empty())
                                     return;
                                 if (!self->m_request || !isReplyTo(*self->m_request, *page)) return;
                                 const auto& row = page->snapShots()->front();
                                 if (!row || row->itemCode() != self->m_stockCode) return;
                                 self->show(row->nominal(), row->zde(), row->zdf());
                             });
    m_quotes = m_port->subscribe(
        {{m_stockCode}, quotePushTypes(), {}}, [weak = weak_from_this()](const QuoteUpdate& update) {
            const auto self = weak.lock();
            if (!self || !update.snapshot || update.code != self->m_stockCode) return;
            // A push that does not carry a last price is skipped, so changes to other fields alone
            // do not redraw the display.
            if (!update.sets(QuoteSnapshot::Field::kLast)) return;
            const auto& quote = *update.snapshot;
            self->show(quote.value(QuoteSnapshot::Field::kLast), quote.change, quote.changePercent);
        });
    // This subscription has no callback of its own: it is held to keep the channel open, and the
    // pushes are handled by m_quotes.
    m_channel = m_port->subscribe({{m_stockCode}, {}, {QuoteChannel::kLevel0}}, nullptr);
    m_channelOpen = true;
}

void DarkPoolVenueFeed::closeChannel() {
    // The flag makes repeated calls harmless, for example disappear followed by the destructor.
    if (!m_channelOpen) return;
    m_channel.reset();
    m_channelOpen = false;
}

void DarkPoolVenueFeed::show(float last, float change, float percent) {
    Display display;
    display.text = textOf(m_stockCode, last, change, percent);
    display.color = ThemeColor::colorWithValue(change);
    // The comparison needs the previous price, so m_oldPrice is overwritten afterwards. From 12.5
    // to 12.4 gives -1, an equal price gives 0, and the first price gives 0 because nothing above
    // 0 is remembered yet.
    if (m_oldPrice > 0 && last != m_oldPrice) display.flash = last > m_oldPrice ? 1 : -1;
    m_oldPrice = last;
    if (m_listener) m_listener(display);
}

}  // namespace kq
