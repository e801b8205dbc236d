/*
 * Links a page's security to its A/H partner: a controller resolves the pair through
 * KQCBlock_AHReader, gets quotes from a SecurityQuoteFeed and passes both to a hand-painted strip.
 * A code change and an appearance both lead to onUpdateCmd(), which does its work once a pair is
 * known and the panel is on screen. It shows the cached quotes first and then asks for fresh ones,
 * and each quote that arrives goes through reloadData() to showDataWithA(). The strip turns quotes
 * into texts and colours there, so paintEvent() handles just layout and fitting. A click travels
 * the other way, from the strip through the controller to the host's action.
 */
#include "features/stockdetail/ui/KQStockDetailOf_AH_ViewController.h"

#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/Preferences.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/port/QuoteChannel.h"
#include "marketdata/quotes/SecurityQuoteFeed.h"
#include "marketdata/reference/KQCBlock_AHReader.h"
#include "platform/Bundle.h"
#include "ui/TextLineCache.h"
#include "ui/ThemeColors.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace kq {

namespace {

constexpr int kLabelTop = 2;
constexpr int kLabelLeft = 12;
constexpr int kLabelWidth = 60;
constexpr int kGap = 12;
constexpr int kCaptionWidth = 50;
constexpr int kCaptionWidthEnglish = 60;
constexpr int kPremiumWidth = 50;
constexpr int kFontSize = 12;
constexpr int kFontSizeEnglish = 11;
constexpr int kMinFontSize = 9;
constexpr uint64_t kLanguageEnglish = 3;
// Half-width, in percentage points, of the band around zero in which a premium takes the neutral
// colour.
constexpr float kFlat = 0.000001f;

QColor changeColor(float price, float prevClose) {
    return ThemeColors::toQColor(Preferences::getUPDOWNKEEPColourWithNomailPrice(price, prevClose));
}

// A missing quote yields an empty code, so it compares unequal to any real page code in
// showDataWithA().
std::string codeOf(const std::optional<SecurityQuote>& quote) {
    return quote ? quote->code : std::string();
}

}  // namespace

KQStockDetailOf_AH_View::KQStockDetailOf_AH_View(const AppUser& user, const AppSetting& setting,
                                                 QWidget* parent)
    : QWidget(parent), m_user(user), m_setting(setting) {
    setCursor(Qt::PointingHandCursor);
}

// The A price is the divisor and is not checked here; showDataWithA() calls this only for a
// non-zero one. With A at 10, H at 8 and a rate of 0.9, H converts to 7.2 and the result is about
// -28, a discount.
float KQStockDetailOf_AH_View::premium(float aPrice, float hPrice, float hkdRate) {
    return (hPrice * hkdRate / aPrice - 1.0f) * 100.0f;
}

// With both quotes present and `code` naming one of them, the quote whose code differs is the
// partner, and its figures fill the label, price and percent. The premium needs both prices, so it
// is worked out after the partner is chosen. The code is stored first because mousePressEvent()
// looks the pair up by it.
void KQStockDetailOf_AH_View::showDataWithA(const std::optional<SecurityQuote>& a,
                                            const std::optional<SecurityQuote>& h, const std::string& code) {
    m_stockCode = code;
    // Shared by both branches so that either line is formatted alike; a missing quote is formatted
    // as zeros.
    const auto fill = [this](const std::optional<SecurityQuote>& quote) {
        const float nominal = quote ? quote->nominal : 0.0f;
        const float prevClose = quote ? quote->prevClose : 0.0f;
        m_price = QString::fromStdString(ReportBase::formatPrice(codeOf(quote), nominal));
        m_percent = QString::fromStdString(
            ReportBase::formatStringWithFloatValue(quote ? quote->changePercent : 0.0f, true, true));
        m_priceColor = changeColor(nominal, prevClose);
    };
    if (codeOf(a) != code) {
        m_label = m_setting.lang() == kLanguageEnglish ? QStringLiteral("A-share")
                                                       : QString::fromStdString(LocalizedString("A股"));
        if (m_user.isOverSea()) {
            // Mainland figures are not shown to an overseas user, nor a premium made from them.
            m_price = m_percent = m_premium = QStringLiteral("--");
            // This path returns before the premium is computed, so it has to ask for its own
            // repaint.
            update();
            return;
        }
        fill(a);
    }
    if (codeOf(h) != code) {
        m_label = QString::fromStdString(LocalizedString("H股"));
        fill(h);
    }
    const float aNominal = a ? a->nominal : 0.0f;
    if (aNominal != 0) {
        const float value = premium(aNominal, h ? h->nominal : 0.0f, KQCBlock_AHReader::reader().HKD());
        m_premium = QString::fromStdString(ReportBase::formatStringWithFloatValue(value, true, true));
        m_premiumColor = value > kFlat    ? ThemeColors::colorWithValue(1)
                         : value < -kFlat ? ThemeColors::colorWithValue(-1)
                                          : ThemeColors::colorWithName("g-appColor");
    } else {
        // Without an A price there is nothing to divide by, so an earlier premium is removed
        // rather than left standing beside new figures.
        m_premium.clear();
    }
    update();
}

void KQStockDetailOf_AH_View::clean() {
    m_stockCode.clear();
    m_label.clear();
    m_price.clear();
    m_percent.clear();
    m_premium.clear();
    update();
}

// Lays the line out from left to right, with x moving past each piece by its fixed or measured
// width. The label takes 12 to 72, so a price 40 wide puts the percent at 72 + 40 + 12 = 124.
// Changing one width moves everything to its right.
void KQStockDetailOf_AH_View::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ThemeColors::colorWithName(m_hover ? "g-bulingbuling" : "g-background2"));
    const bool english = m_setting.lang() == kLanguageEnglish;
    const QColor text = ThemeColors::colorWithName("g-appColor");
    QFont font = painter.font();
    font.setPixelSize(kFontSize);
    painter.setFont(font);
    // A push changes a figure or two: the others, and each repaint's captions, are drawn from kept lines.
    TextLineCache& lines = TextLineCache::shared();
    const int dpi = TextLineCache::dpiOf(painter);
    const int lineHeight = height() - kLabelTop;
    int x = kLabelLeft;
    painter.setPen(m_hover ? ThemeColors::colorWithName("g-blue") : text);
    lines.drawText(painter, dpi, QRect(x, kLabelTop, kLabelWidth, lineHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, m_label);
    x += kLabelWidth;
    painter.setPen(m_priceColor.isValid() ? m_priceColor : text);
    const int priceWidth = lines.advance(font, m_price);
    lines.drawText(painter, dpi, QRect(x, kLabelTop, priceWidth + 1, lineHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, m_price);
    x += priceWidth + kGap;
    // No new pen is set here, so the percent shares the price's colour.
    const int percentWidth = lines.advance(font, m_percent);
    lines.drawText(painter, dpi, QRect(x, kLabelTop, percentWidth + 1, lineHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, m_percent);
    // English has a wider caption and a narrower gap before it, which nearly cancel out: 3 + 60 =
    // 63 against 12 + 50 = 62, so the premium starts at almost the same place in either language.
    x += percentWidth + (english ? 3 : kGap);
    const int captionWidth = english ? kCaptionWidthEnglish : kCaptionWidth;
    QFont caption = font;
    caption.setPixelSize(english ? kFontSizeEnglish : kFontSize);
    painter.setFont(caption);
    painter.setPen(text);
    const QString captionText = QString::fromStdString(LocalizedString("溢价A/H"));
    lines.drawText(painter, dpi, QRect(x, kLabelTop, captionWidth, lineHeight),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(caption).elidedText(captionText, Qt::ElideRight, captionWidth));
    x += captionWidth + kGap;
    QFont premiumFont = font;
    // The room never drops below kPremiumWidth, even when the strip is too narrow to hold it. The
    // drawing rectangle below uses the same expression; keep the two equal, or the text is fitted
    // to one width and drawn in another.
    const QString premiumText = fittedPremium(m_premium, std::max(kPremiumWidth, width() - x), premiumFont);
    painter.setFont(premiumFont);
    painter.setPen(m_premiumColor.isValid() ? m_premiumColor : text);
    lines.drawText(painter, dpi, QRect(x, kLabelTop, std::max(kPremiumWidth, width() - x), lineHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, premiumText);
}

// `font` is also an output: it is left at the first size that fits, or at kMinFontSize if none
// does, and the caller must draw with it. It needs a pixel size on entry, since Qt reports -1 for
// a font set in points and the loop would then be skipped.
QString KQStockDetailOf_AH_View::fittedPremium(const QString& premium, int room, QFont& font) {
    // A premium too wide for its room shrinks, then loses its decimals; its sign and "%" always show.
    for (int size = font.pixelSize(); size >= kMinFontSize; --size) {
        font.setPixelSize(size);
        if (TextLineCache::shared().advance(font, premium) <= room) {
            return premium;
        }
    }
    // The decimals are cut, not rounded: "-28.56%" becomes "-28%". Text without a point or a
    // closing "%", such as "--", is returned whole.
    const qsizetype point = premium.indexOf(u'.');
    return point < 0 || !premium.endsWith(u'%') ? premium : premium.left(point) + u'%';
}

// Accepting the event keeps the click from passing on to the parent widget. The partner is looked
// up at click time, and a pair lacking its other side triggers nothing.
void KQStockDetailOf_AH_View::mousePressEvent(QMouseEvent* event) {
    event->accept();
    const auto pair = KQCBlock_AHReader::reader().itemForStockCode(m_stockCode);
    if (!pair || !m_action) {
        return;
    }
    if (pair->item_A == m_stockCode && pair->item_B) {
        m_action(*pair->item_B);
    } else if (pair->item_B == m_stockCode && pair->item_A) {
        m_action(*pair->item_A);
    }
}

void KQStockDetailOf_AH_View::enterEvent(QEnterEvent*) {
    m_hover = true;
    update();
}

void KQStockDetailOf_AH_View::leaveEvent(QEvent*) {
    m_hover = false;
    update();
}

KQStockDetailOf_AH_ViewController::KQStockDetailOf_AH_ViewController(bool hiddenKline,
                                                                     std::shared_ptr<MarketDataPort> port,
                                                                     const AppUser& user,
                                                                     const AppSetting& setting)
    : m_hiddenKline(hiddenKline),
      m_user(user),
      m_setting(setting),
      m_feed(SecurityQuoteFeed::create(std::move(port), QuoteChannel::kLevel0)) {
    m_feed->setQuoteHandler(
        [this](const std::string&, const SecurityQuote& quote) { onReceiveLastSnapShot(quote); });
}

// The handler captures `this` and the feed is held by shared_ptr, so it is detached here in case
// the feed outlives the controller.
KQStockDetailOf_AH_ViewController::~KQStockDetailOf_AH_ViewController() {
    disappear();
    m_feed->setQuoteHandler(nullptr);
}

// The caller owns the returned widget; m_view is a borrowed pointer to it. The lambda reads
// m_changeStock at each click, so the host may set its action before or after the view is loaded.
std::unique_ptr<QWidget> KQStockDetailOf_AH_ViewController::loadView() {
    auto view = std::make_unique<KQStockDetailOf_AH_View>(m_user, m_setting);
    m_view = view.get();
    m_view->setPartnerAction([this](const std::string& code) {
        if (m_changeStock) {
            m_changeStock(code);
        }
    });
    return view;
}

void KQStockDetailOf_AH_ViewController::setChangeStockAction(std::function<void(const std::string&)> action) {
    m_changeStock = std::move(action);
}

// Repeating the current code does nothing, while an empty code is always processed. The channels
// are closed before setCodes() replaces the codes they were opened for.
void KQStockDetailOf_AH_ViewController::onItemChangeWithStockCode(const std::string& code) {
    if (!code.empty() && code == m_stockCode) {
        return;
    }
    m_feed->closeChannel();
    m_stockCode = code;
    const auto pair = KQCBlock_AHReader::reader().itemForStockCode(code);
    if (!pair) {
        // The old pair is forgotten, so no later update asks for it again.
        m_stockCodeA.clear();
        m_stockCodeH.clear();
        m_reportA.reset();
        m_reportH.reset();
        m_feed->setCodes({});
        // Called for its effect: m_view is assigned only in loadView(), so the view has to exist
        // before it is used.
        view();
        m_view->clean();
        m_high = 0;
        highDidChange();
        return;
    }
    // high() returns m_high, so the new height is stored before the change is announced.
    m_high = kHigh;
    highDidChange();
    m_stockCodeA = pair->item_A.value_or("");
    m_stockCodeH = pair->item_B.value_or("");
    m_feed->setCodes({m_stockCodeA, m_stockCodeH});
    onUpdateCmd();
}

// Two pairs of appearance hooks lead here and to disappear(), so m_appeared makes a repeated call
// harmless. It is set before onUpdateCmd(), which refuses to run without it.
void KQStockDetailOf_AH_ViewController::appear() {
    if (m_appeared) {
        return;
    }
    m_appeared = true;
    m_feed->appear();
    onUpdateCmd();
}

void KQStockDetailOf_AH_ViewController::disappear() {
    if (!m_appeared) {
        return;
    }
    m_appeared = false;
    m_feed->disappear();
}

// Needs the page's code, both codes of the pair and a visible panel. A code set while hidden
// therefore waits until appear() calls this again.
void KQStockDetailOf_AH_ViewController::onUpdateCmd() {
    if (m_stockCode.empty() || !m_appeared || m_stockCodeA.empty() || m_stockCodeH.empty()) {
        return;
    }
    // The cached quotes at once, then the snapshot of both lines and their channels; what comes back (the
    // page or a push of either line) is shown from the cache again.
    m_reportA = m_feed->cachedQuote(m_stockCodeA);
    m_reportH = m_feed->cachedQuote(m_stockCodeH);
    reloadData();
    m_feed->update();
}

// Replaces just the side whose code matches, so the premium is recomputed from the new quote and
// the last one held for the other line.
void KQStockDetailOf_AH_ViewController::onReceiveLastSnapShot(const SecurityQuote& quote) {
    if (quote.code == m_stockCodeA) {
        m_reportA = quote;
    } else if (quote.code == m_stockCodeH) {
        m_reportH = quote;
    }
    reloadData();
}

void KQStockDetailOf_AH_ViewController::reloadData() {
    view();
    m_view->showDataWithA(m_reportA, m_reportH, m_stockCode);
}

}  // namespace kq
