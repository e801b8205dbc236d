/*
 * Runs the strip with the quick-trade button, the two related-product buttons and the price-alert
 * bell. The view does no trading or lookup itself: clicks, product counts and the alert state go
 * through FastTransactionHooks. A new code refreshes titles, visibility and the bell, then lays
 * the buttons out again because their widths follow the titles. The controller keeps the hooks and
 * the code, creates the view on demand and hands both on.
 */
#include "features/stockdetail/ui/StockDetailOfFastTransactionViewController.h"

#include "foundation/AppUserPreference.h"
#include "marketdata/model/records/ReportBase.h"
#include "platform/Bundle.h"
#include "ui/ImageUtils.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/controls/NSTrackingButton.h"
#include "ui/controls/XQButton.h"

#include <QFontMetrics>
#include <QPainter>

namespace kq {

namespace {

constexpr int kRelatedTop = 2;
constexpr int kEdge = 6;
constexpr int kTradeTop = 3;
constexpr int kTradeWidth = 90;
constexpr int kTradeHeight = 20;
constexpr int kBellTop = 4;
constexpr int kBellGap = 12;
constexpr int kBellSide = 16;
const QColor kTradeBlue(48, 143, 255);

// Used both to draw the related buttons and to measure them in layoutButtons; two different fonts
// would give wrong widths.
QFont relatedFont() {
    QFont font;
    font.setPixelSize(13);
    font.setBold(true);
    return font;
}

}  // namespace

StockDetailOfFastTransactionView::StockDetailOfFastTransactionView(QWidget* parent) : QWidget(parent) {
    auto trade = XQButton::highlightButtonWithTitle(
        localizedText("快捷交易"), kTradeBlue,
        TextAttributes{std::nullopt, ThemeColors::colorWithName("stocks-StockDetailOfFastTransactionView-TXT")});
    trade->addTarget([this] {
        // The hook and the code are read at click time, so hooks set after construction work. With
        // no hook or no security the click does nothing.
        if (m_hooks.openQuickTrade && !m_stockCode.empty()) {
            m_hooks.openQuickTrade(m_stockCode);
        }
    });
    trade->setParent(this);
    m_fastTransactionButton = trade.release();  // the buttons are owned by this view

    auto niuXiong = NSTrackingButton::buttonWithTitle(localizedText("牛熊"), ThemeColors::colorWithName("g-blue"),
                                                      relatedFont());
    niuXiong->addTarget([this] {
        if (m_hooks.openRelated) {
            // The second argument tells the two related buttons apart: 1 here, 0 for the other
            // one.
            m_hooks.openRelated(m_stockCode, 1);
        }
    });
    niuXiong->setParent(this);
    // Stays hidden until a security arrives whose counts give a reason to show it.
    niuXiong->hide();
    m_niuXiongButton = niuXiong.release();

    auto woLun = NSTrackingButton::buttonWithTitle(localizedText("窝轮"), ThemeColors::colorWithName("g-blue"),
                                                   relatedFont());
    woLun->addTarget([this] {
        if (m_hooks.openRelated) {
            m_hooks.openRelated(m_stockCode, 0);
        }
    });
    woLun->setParent(this);
    woLun->hide();
    m_woLunButton = woLun.release();

    auto bell = XQButton::selectedButtonWithNormalImage(ImageUtils::imageWithName("lingdang_0"),
                                                        ImageUtils::imageWithName("lingdang_1"));
    bell->setToolTip(localizedText("提醒设置"));
    bell->addTarget([this] {
        // The bell follows the alert list, not the editor's answer.
        if (m_hooks.openPriceAlert && !m_stockCode.empty()) {
            m_hooks.openPriceAlert(m_stockCode);
        }
    });
    bell->setParent(this);
    m_buttonViewNotice = bell.release();

    // The alert engine replaces the whole list after each change, here or on any other screen. Without a
    // signed-in user there is no preference file and no alert to follow.
    if (const auto preference = AppUserPreference::defaultPreference()) {
        m_alertObserver = preference->addObserver(std::string(AppUserPreference::kKeyIndividualPriceNoticSetingS),
                                                  [this](const Notification&) { showNoticButton(); });
    }
    showNoticButton();
}

void StockDetailOfFastTransactionView::setHooks(FastTransactionHooks hooks) {
    m_hooks = std::move(hooks);
    // The bell depends on the hasPriceAlert hook, so it is refreshed here. The product counts are
    // read only when the code changes, so hooks should be in place before the first security.
    showNoticButton();
}

void StockDetailOfFastTransactionView::onItemChangeWithStockCode(const std::string& code) {
    // An empty code leaves the previous security, its titles and its bell as they were.
    if (code.empty()) {
        return;
    }
    m_fastTransactionButton->setVisible(!ReportBase::isTW(code));
    m_stockCode = code;
    const int32_t warrants = m_hooks.numberOfWarrants ? m_hooks.numberOfWarrants(code, false) : 0;
    const int32_t contracts = m_hooks.numberOfWarrants ? m_hooks.numberOfWarrants(code, true) : 0;
    // The two buttons appear or vanish together. With 12 warrants and no contracts both are shown,
    // one reading 12 and enabled, the other reading 0 and disabled.
    const bool any = warrants > 0 || contracts > 0;
    m_woLunButton->setVisible(any);
    m_niuXiongButton->setVisible(any);
    m_woLunButton->updateTitle(QStringLiteral("%1(%2)").arg(localizedText("窝轮")).arg(warrants));
    m_niuXiongButton->updateTitle(QStringLiteral("%1(%2)").arg(localizedText("牛熊")).arg(contracts));
    m_woLunButton->setEnabled(warrants > 0);
    m_niuXiongButton->setEnabled(contracts > 0);
    showNoticButton();
    layoutButtons();
}

void StockDetailOfFastTransactionView::showNoticButton() {
    // Lit only when there is a security, the hook is set and the hook reports an alert; otherwise
    // the bell is switched off, which also covers the call made from the constructor.
    m_buttonViewNotice->setSelected(!m_stockCode.empty() && m_hooks.hasPriceAlert &&
                                    m_hooks.hasPriceAlert(m_stockCode));
}

void StockDetailOfFastTransactionView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ThemeColors::colorWithName("g-background2"));
}

void StockDetailOfFastTransactionView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutButtons();
}

void StockDetailOfFastTransactionView::layoutButtons() {
    // The title buttons take their title's natural size.
    const QFontMetrics metrics(relatedFont());
    const auto natural = [&metrics](const NSTrackingButton* button) {
        // A little room is added around the text: 4 points across and 2 down.
        return QSize(metrics.horizontalAdvance(button->text()) + 4, metrics.height() + 2);
    };
    m_niuXiongButton->setGeometry(QRect(QPoint(kEdge, kRelatedTop), natural(m_niuXiongButton)));
    // QRect::right() is one less than the true edge, hence the 1. A first button 50 wide at 6 has
    // right 55, so the second starts at 62, a gap of 6.
    m_woLunButton->setGeometry(QRect(QPoint(m_niuXiongButton->geometry().right() + 1 + kEdge, kRelatedTop),
                                     natural(m_woLunButton)));
    // Placed from the right edge inwards: at width 400 the trade button spans 304 to 394 and the
    // bell starts at 276, 12 points before it.
    const int tradeLeft = width() - kEdge - kTradeWidth;
    m_fastTransactionButton->setGeometry(tradeLeft, kTradeTop, kTradeWidth, kTradeHeight);
    m_buttonViewNotice->setGeometry(tradeLeft - kBellGap - kBellSide, kBellTop, kBellSide, kBellSide);
}

StockDetailOfFastTransactionViewController::StockDetailOfFastTransactionViewController() = default;

std::unique_ptr<QWidget> StockDetailOfFastTransactionViewController::loadView() {
    auto view = std::make_unique<StockDetailOfFastTransactionView>();
    m_view = view.get();
    // Hooks given before the view existed reach it here, ahead of the first security.
    m_view->setHooks(m_hooks);
    return view;
}

void StockDetailOfFastTransactionViewController::setHooks(FastTransactionHooks hooks) {
    m_hooks = std::move(hooks);
    if (m_view) {
        m_view->setHooks(m_hooks);
    }
}

void StockDetailOfFastTransactionViewController::onItemChangeWithStockCode(const std::string& code) {
    // An empty code is never treated as a repeat. It also replaces the stored code, so after A,
    // empty, A the second A is passed to the view again.
    if (!code.empty() && m_hasCode && code == m_stockCode) {
        return;
    }
    m_stockCode = code;
    m_hasCode = true;
    // Makes sure m_view is set before it is used below.
    view();
    highDidChange();
    m_view->onItemChangeWithStockCode(code);
}

}  // namespace kq
