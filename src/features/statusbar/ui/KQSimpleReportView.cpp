/*
 * Keeps one security's quote as ready texts and colours and paints them. Choosing a security
 * points the feed at its code; later quotes come back through the handler, which passes on those
 * of the chosen code. Both ways end in showQuote, which formats the figures, may start a flash and
 * asks for a repaint, so paintEvent formats no figures itself. m_stockCode is the security chosen,
 * m_shownCode the one whose figures are on screen, and the two can differ until a quote arrives.
 */
#include "features/statusbar/ui/KQSimpleReportView.h"

#include "features/statusbar/core/TickerQuoteText.h"
#include "foundation/AppUser.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/port/QuoteChannel.h"
#include "marketdata/quotes/MarketDataRights.h"
#include "marketdata/quotes/SecurityQuoteFeed.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "ui/Fonts.h"
#include "ui/ThemeColors.h"

#include <QFontMetrics>
#include <QPainter>

namespace kq {

// m_reference is declared before m_feed and so copies the port before m_feed's initializer moves
// it away; swapping the two declarations would leave m_reference null.
KQSimpleReportView::KQSimpleReportView(std::shared_ptr<MarketDataPort> port, const AppUser& user,
                                       QWidget* parent)
    : KQBaseView(parent),
      m_reference(port),
      m_feed(SecurityQuoteFeed::create(requirePort(std::move(port), "KQSimpleReportView"),
                                       QuoteChannel::kLevel0)),
      m_user(user) {
    m_feed->setQuoteHandler([this](const std::string& code, const SecurityQuote& quote) {
        // A snapshot whose previous close is still 0 carries no quote yet.
        if (code == m_stockCode && quote.prevClose != 0) {
            showQuote(code, quote.nominal, quote.change, quote.changePercent);
        }
    });
}

KQSimpleReportView::~KQSimpleReportView() {
    // The feed is shared and may outlive the view, so the handler that captures this is removed
    // first.
    m_feed->setQuoteHandler(nullptr);
    m_feed->disappear();
}

void KQSimpleReportView::play() {
    m_feed->appear();
    m_feed->update();
}

void KQSimpleReportView::stop() {
    m_feed->disappear();
}

void KQSimpleReportView::showEvent(QShowEvent* event) {
    KQBaseView::showEvent(event);
    play();
}

void KQSimpleReportView::hideEvent(QHideEvent* event) {
    KQBaseView::hideEvent(event);
    stop();
}

// An empty code passes the repeat test, so it is applied even when the current code is empty too.
void KQSimpleReportView::onItemChangeWithStockCode(const std::string& code, float price, float zde, float zdf,
                                                   bool animation) {
    if (!code.empty() && code == m_stockCode) {
        return;
    }
    showQuote(code, price, zde, zdf);
    m_stockCode = code;
    m_feed->setCodes({code});
    if (m_feed->isAppeared()) {
        m_feed->update();
    }
    if (animation) {
        addAnimation();
    }
}

// Without a usable cached quote the texts on screen stay as they are until the handler brings the
// first one.
void KQSimpleReportView::onItemChangeWithStockCode(const std::string& code) {
    if (!code.empty() && code == m_stockCode) {
        return;
    }
    m_stockCode = code;
    m_feed->setCodes({code});
    if (const auto cached = m_feed->cachedQuote(code); cached && cached->prevClose != 0) {
        showQuote(code, cached->nominal, cached->change, cached->changePercent);
    }
    if (m_feed->isAppeared()) {
        m_feed->update();
    }
}

void KQSimpleReportView::showQuote(const std::string& code, float price, float zde, float zdf) {
    m_code = QString::fromStdString(ReportBase::getStockTypeWithCode(code));
    const auto row = m_reference->securities().searchStockByCode(code);
    m_name = row ? QString::fromStdString(row->stockName) : QString();
    const bool permitted = MarketDataRights(m_user, m_reference->blockTree())
                               .hasPortfolioPermission(code, row ? row->SecurityType : std::string());
    if (permitted) {
        m_priceText = QString::fromStdString(ReportBase::formatPrice(static_cast<double>(price), code));
        m_changeText = QString::fromStdString(TickerQuoteText::miniChangeText(code, zde, zdf));
        m_trend = ThemeColors::colorWithValue(zdf);
        // A flash needs an earlier price of the same security: 10.0 then 10.2 flashes as a rise,
        // while switching from a security at 10.2 to one at 50 does not flash. m_shownCode and
        // m_price are therefore updated after this comparison.
        if (m_shownCode == code && price != m_price) {
            startFlashByRise(price > m_price, m_flash);
        }
    } else {
        m_priceText = QString::fromUtf8(TickerQuoteText::kNotPermitted.data(),
                                        static_cast<int>(TickerQuoteText::kNotPermitted.size()));
        m_trend = ThemeColors::colorWithValue(0);
    }
    m_shownCode = code;
    m_price = price;
    update();
}

void KQSimpleReportView::addAnimation() {
    m_slide.start();
}

QRect KQSimpleReportView::priceRect() const {
    const QFontMetrics metrics(Fonts::boldSystemFontOfSize(kPriceFontSize));
    const QRect inner = rect().adjusted(kInsetLeft, kInsetTop, -kInsetRight, -kInsetBottom);
    const int h = metrics.height();
    return QRect(inner.left(), inner.bottom() + 1 - h, metrics.horizontalAdvance(m_priceText) + 2, h);
}

void KQSimpleReportView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // The quote lies on the mini window's second background, under its title strip.
    painter.fillRect(rect(), ThemeColors::colorWithName("g-background2"));
    // The background is filled and the clip set before the shift, so both stay in place while the
    // texts slide.
    painter.setClipRect(rect());
    painter.translate(0, m_slide.offset());
    if (m_shownCode.empty()) {
        return;
    }
    const QRect inner = rect().adjusted(kInsetLeft, kInsetTop, -kInsetRight, -kInsetBottom);
    const QFont nameFont = Fonts::boldSystemFontOfSize(kNameFontSize);
    const QFontMetrics nameMetrics(nameFont);
    painter.setFont(nameFont);
    // The name gives way to the code beside it. In a view 250 wide the limit is 250 - 100 - 3 =
    // 147: a name of 180 is elided to 147, one of 90 keeps its width and the code starts at 99.
    const int nameLimit = std::max(0, width() - kNameRightRoom - inner.left());
    const int nameWidth = std::min(nameLimit, nameMetrics.horizontalAdvance(m_name));
    const QRect nameRect(inner.left(), inner.top(), nameWidth, nameMetrics.height());
    painter.setPen(ThemeColors::colorWithName("g-appColor"));
    painter.drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter,
                     nameMetrics.elidedText(m_name, Qt::ElideRight, nameRect.width()));
    painter.setPen(ThemeColors::colorWithName("stocks-stocks-TXT"));
    const int codeLeft = m_name.isEmpty() ? inner.left() : nameRect.right() + 1 + kCodeGap;
    painter.drawText(QRect(codeLeft, nameRect.top(), inner.right() - codeLeft, nameRect.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, m_code);

    const QRect price = priceRect();
    const QColor flash = m_flash.colorAt(now());
    if (flash.isValid() && flash.alpha() > 0) {
        painter.fillRect(price, flash);
    }
    painter.setFont(Fonts::boldSystemFontOfSize(kPriceFontSize));
    painter.setPen(m_trend);
    painter.drawText(price, Qt::AlignLeft | Qt::AlignVCenter, m_priceText);
    painter.setFont(Fonts::boldSystemFontOfSize(kChangeFontSize));
    // The change text follows the price's width, keeps its pen colour and is centred on its
    // height.
    const int changeLeft = price.right() + 1 + kChangeGap;
    painter.drawText(QRect(changeLeft, price.top(), std::max(0, inner.right() - changeLeft), price.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, m_changeText);
}

}  // namespace kq
