/*
 * Shows toasts at the top or bottom edge of a host widget: plain ones that leave after a time, and
 * loading ones with a spinner or a progress bar. A loading toast is found again through a tag on
 * its label, which is how later calls update, complete or remove it without holding a pointer.
 * Each toast filters its host's events to keep its place when the host is resized. Removal runs
 * through an animation guarded by m_hiding, or directly, and ends in removeFromSuperview, which
 * undoes the tag, the filter and the timers.
 */
#include "ui/controls/XQToastView.h"

#include "ui/Fonts.h"
#include "ui/OwnerTimers.h"
#include "ui/QtOwnership.h"
#include "ui/TextMeasure.h"
#include "ui/ThemeColors.h"
#include "ui/controls/KQIndicatorView.h"
#include "ui/controls/KQProgressIndicator.h"
#include "ui/controls/ToastTimings.h"
#include "ui/controls/ViewDisappearance.h"
#include "ui/controls/ViewTags.h"

#include <QFontMetricsF>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace kq {

namespace {

constexpr double kToastShadowAlpha = 0.5;
constexpr double kToastShadowBlur = 4;
constexpr double kMeasureWidth = 10000;
constexpr double kToastMeasureHeight = 16;
constexpr double kBarInset = 15;
constexpr double kBarThickness = 12;
constexpr double kBarLift = 5;
constexpr double kBarTextWidth = 60;
constexpr double kBarTextHeight = 12;

bool hasNoText(const std::optional<QString>& text) {
    return !text || text->isEmpty();
}

}  // namespace

XQToastView::XQToastView(QWidget* parent, uint64_t style) : QWidget(parent), m_progressViewStyle(style) {
    // The style decides which of the two indicators is created. Code that handles both kinds tests
    // the pointers before using them.
    if (style == kBarStyle) {
        m_bar = adoptByParent(std::make_unique<KQProgressIndicator>(), this);
        m_bar->hide();
    } else {
        m_spinner = adoptByParent(std::make_unique<KQIndicatorView>(), this);
        m_spinner->setControlSize(KQIndicatorView::kSmallControlSize);
        m_spinner->setDrawBackground(false);
        m_spinner->setContentColor(Qt::white);
    }
    m_contentTextField = adoptByParent(std::make_unique<QLabel>(), this);
    // Toasts often carry a server's message: shown as it stands.
    m_contentTextField->setTextFormat(Qt::PlainText);
    m_contentTextField->setFont(Fonts::labelFontOfSize(kFontSize));
    m_contentTextField->setAlignment(Qt::AlignCenter);
    m_contentTextField->setTextInteractionFlags(Qt::NoTextInteraction);
    m_contentTextField->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette palette = m_contentTextField->palette();
    palette.setColor(QPalette::WindowText, style == kBarStyle ? QColor(Qt::gray) : QColor(Qt::white));
    m_contentTextField->setPalette(palette);
    if (style == kSpinningStyle) {
        auto shadow = std::make_unique<QGraphicsDropShadowEffect>();
        shadow->setColor(ThemeColors::colorWithName(kShadowKey, kToastShadowAlpha));
        shadow->setBlurRadius(kToastShadowBlur);
        shadow->setOffset(0, 0);
        setGraphicsEffect(shadow.release());
    }
}

// Measured within bounds 10000 wide and one line high, so the text is not wrapped and the result
// is the width of a single line.
double XQToastView::textWidth(const QString& text) {
    return TextMeasure::sizeOfFontSize(text, kFontSize, QSizeF(kMeasureWidth, kToastMeasureHeight), 1).width();
}

XQToastView* XQToastView::loadingToastInView(QWidget* view) {
    QWidget* label = ViewTags::viewWithTag(view, kLoadingTag);
    // The label carries the tag and the toast is its parent. A tagged widget with some other kind
    // of parent gives null, as does finding none.
    return label ? dynamic_cast<XQToastView*>(label->parentWidget()) : nullptr;
}

XQToastView* XQToastView::addToast(QWidget* view, uint64_t style, QSizeF size, bool top) {
    auto made = std::make_unique<XQToastView>(nullptr, style);
    made->setTop(top);
    // Rounded up, so that a fraction of a pixel is not cut from the text: a width of 120.2 becomes
    // 121.
    made->resize(static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height())));
    // The host takes it as its last child.
    XQToastView* toast = adoptByParent(std::move(made), view);
    // The toast watches its host and calls place() again on each resize. removeFromSuperview takes
    // the filter off.
    view->installEventFilter(toast);
    // Needs both the size and the parent, so it comes after the resize and the adoption.
    toast->place();
    toast->show();
    toast->raise();
    return toast;
}

// Plain toasts are not tagged: a new one does not replace an earlier one, and the loading
// functions do not see them.
void XQToastView::showToastView(const std::optional<QString>& text, QWidget* view, bool top) {
    if (hasNoText(text) || !view) {
        return;
    }
    const double width = ToastTimings::plainToastWidth(textWidth(*text));
    auto made = std::make_unique<XQToastView>(nullptr, kSpinningStyle);
    // Set before the adoption below, since event() starts the stay when the toast gets its parent.
    // The length is counted in UTF-16 units.
    made->setTimeout(ToastTimings::plainToastSeconds(text->size()));
    made->setText(*text);
    made->setTop(top);
    made->resize(static_cast<int>(std::ceil(width)), static_cast<int>(ToastTimings::kHeight));
    XQToastView* toast = adoptByParent(std::move(made), view);
    view->installEventFilter(toast);
    toast->place();
    toast->show();
    toast->raise();
}

void XQToastView::showToastLoadingView(const std::optional<QString>& text, QWidget* view, bool top) {
    if (hasNoText(text) || !view) {
        return;
    }
    if (XQToastView* old = loadingToastInView(view)) {
        // Removed at once, without animation, so that the host has one tagged toast when the new
        // one is marked.
        old->removeFromSuperview();
    }
    const double width = ToastTimings::loadingToastWidth(textWidth(*text));
    XQToastView* toast = addToast(view, kSpinningStyle, QSizeF(width, ToastTimings::kHeight), top);
    ViewTags::setTag(toast->m_contentTextField, kLoadingTag);
    toast->setText(*text);
    toast->m_spinner->startLoading();
    toast->updateLayout(true);
}

// Unlike the form without a value, this one accepts a missing text and shows it as empty; a null
// view is what makes it return early.
void XQToastView::showToastLoadingView(const std::optional<QString>& text, double value, QWidget* view,
                                       bool top, uint64_t style) {
    if (!view) {
        return;
    }
    const QString shown = text.value_or(QString());
    if (XQToastView* old = loadingToastInView(view)) {
        // A bar already on view is updated in place, so repeated progress calls move one bar
        // instead of rebuilding the toast.
        if (style == kBarStyle && old->m_bar) {
            old->setText(shown);
            old->m_bar->setDoubleValue(value);
            if (value >= 1) {
                // The full bar stays visible for a moment. The timer belongs to the toast, and
                // removeFromSuperview cancels it if the toast goes earlier, so the captured
                // pointer is not used after that.
                OwnerTimers::after(ToastTimings::kBarFinishedSeconds, old,
                                   [old] { old->removeFromSuperview(); });
            }
            return;
        }
        // Reached when the toast on view has no bar or when a spinner is asked for: the indicator
        // is fixed at construction, so changing the kind takes a new toast.
        old->removeFromSuperview();
    }
    QSizeF size(ToastTimings::loadingToastWidth(textWidth(shown)), ToastTimings::kHeight);
    if (style == kBarStyle) {
        size = QSizeF(ToastTimings::kBarWidth, ToastTimings::kBarHeight);
    }
    // Any style other than kBarStyle becomes kSpinningStyle. layoutSubViews takes whatever is not
    // kSpinningStyle for a bar and uses m_bar, which the constructor creates for kBarStyle alone.
    XQToastView* toast = addToast(view, style == kBarStyle ? kBarStyle : kSpinningStyle, size, top);
    if (toast->m_bar) {
        // A new bar starts empty, whatever value came with it.
        toast->m_bar->setMinValue(0);
        toast->m_bar->setMaxValue(1);
        toast->m_bar->setDoubleValue(0);
        toast->m_bar->show();
    }
    ViewTags::setTag(toast->m_contentTextField, kLoadingTag);
    toast->setText(shown);
    if (toast->m_spinner) {
        toast->m_spinner->startLoading();
        toast->updateLayout(true);
    }
}

void XQToastView::updateToastLoadingView(const std::optional<QString>& text, QWidget* view) {
    if (hasNoText(text) || !view) {
        return;
    }
    if (XQToastView* toast = loadingToastInView(view)) {
        // Resized to the new text first and placed again, because a changed width moves the
        // centred left edge. setText then lays the label out in the final size.
        toast->resize(static_cast<int>(std::ceil(ToastTimings::loadingToastWidth(textWidth(*text)))),
                      static_cast<int>(ToastTimings::kHeight));
        toast->place();
        toast->setText(*text);
    }
}

void XQToastView::didCompleteLoading(const std::optional<QString>& text, QWidget* view) {
    XQToastView* toast = view ? loadingToastInView(view) : nullptr;
    if (!toast) {
        return;
    }
    const QString shown = text.value_or(QString());
    const double width = textWidth(shown);
    toast->resize(static_cast<int>(std::ceil(ToastTimings::loadingToastWidth(width))),
                  static_cast<int>(ToastTimings::kHeight));
    toast->place();
    toast->setText(shown);
    if (toast->m_spinner) {
        toast->m_spinner->stopLoading();
    }
    if (toast->m_bar) {
        toast->m_bar->hide();
    }
    // With the spinner stopped, the text returns to the middle of the toast.
    toast->updateLayout(false);
    // The stay depends on the measured width of the text, not on its number of characters. The tag
    // remains meanwhile, so a new loading call can still replace this toast.
    OwnerTimers::after(ToastTimings::completionSeconds(width), toast, [toast] { toast->removeView(); });
}

void XQToastView::removeToastLoadingViewFromView(QWidget* view) {
    if (XQToastView* toast = view ? loadingToastInView(view) : nullptr) {
        toast->removeView();
    }
}

void XQToastView::setText(const QString& text) {
    // The full text is kept here, while the label may hold a shortened one.
    m_text = text;
    if (m_progressViewStyle == kSpinningStyle) {
        m_contentTextField->setText(text);
    } else {
        // The bar's note has a fixed width and is cut at the tail.
        m_contentTextField->setText(
            QFontMetricsF(m_contentTextField->font()).elidedText(text, Qt::ElideRight, kBarTextWidth));
    }
    layoutSubViews();
}

void XQToastView::updateLayout(bool roomForSpinner) {
    m_roomForSpinner = roomForSpinner;
    layoutSubViews();
}

void XQToastView::place() {
    QWidget* host = parentWidget();
    if (!host) {
        return;
    }
    // Centred across the host: a toast 200 wide in a host 800 wide starts at x 300. A toast wider
    // than its host gets a negative x and sticks out on both sides.
    const int x = (host->width() - width()) / 2;
    const int edge = static_cast<int>(ToastTimings::kEdgeDistance);
    move(x, m_top ? edge : host->height() - height() - edge);
}

void XQToastView::layoutSubViews() {
    const QSizeF text = m_contentTextField->sizeHint();
    if (m_progressViewStyle == kSpinningStyle) {
        // The text is centred, then moved right by kSpinnerRoom while the spinner is in use. In a
        // toast 200 wide, a text 80 wide starts at 60 without that room.
        const double centreX = width() / 2.0 + (m_roomForSpinner ? kSpinnerRoom : 0);
        const QRectF textRect(centreX - text.width() / 2, (height() - text.height()) / 2, text.width(),
                              text.height());
        m_contentTextField->setGeometry(textRect.toRect());
        // The spinner hangs on the text's left edge at a fixed gap, so it follows the text when
        // its length changes.
        m_spinner->setGeometry(QRectF(textRect.left() - kSpinnerGap - kSpinnerSide,
                                      (height() - kSpinnerSide) / 2, kSpinnerSide, kSpinnerSide)
                                   .toRect());
        return;
    }
    // In a toast of 200 by 40 the bar gets x 15, width 170 and y 20 - 5 - 6 = 9, so it ends at y
    // 21. The note below is aligned with the bar's right end: x from 125 to 185, y from 21 to 33.
    const QRectF bar(kBarInset, height() / 2.0 - kBarLift - kBarThickness / 2, width() - 2 * kBarInset,
                     kBarThickness);
    m_bar->setGeometry(bar.toRect());
    m_contentTextField->setGeometry(
        QRectF(bar.right() - kBarTextWidth, bar.bottom(), kBarTextWidth, kBarTextHeight).toRect());
}

void XQToastView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutSubViews();
}

bool XQToastView::event(QEvent* event) {
    // Arriving in a window starts the stay of a plain toast, again after each move to another host.
    if (event->type() == QEvent::ParentChange && parentWidget() && m_timeout != kStays && !m_hiding) {
        OwnerTimers::after(static_cast<double>(m_timeout), this, [this] { removeView(); });
    }
    return QWidget::event(event);
}

bool XQToastView::eventFilter(QObject* watched, QEvent* event) {
    // A toast on its way out is left alone, since placing it again would disturb the closing
    // animation's movement.
    if (watched == parentWidget() && event->type() == QEvent::Resize && !m_hiding) {
        place();
    }
    return QWidget::eventFilter(watched, event);
}

void XQToastView::removeView() {
    if (m_hiding) {
        return;
    }
    // Shared with animationFadeOut: whichever starts first wins, and a click or timer arriving
    // during the animation has no effect.
    m_hiding = true;
    // Towards its own edge: up for a top toast, down for a bottom one.
    const double travel = m_top ? -ToastTimings::kHideTravel : ToastTimings::kHideTravel;
    ViewDisappearance::run(this, ToastTimings::kHideSeconds, 0.3, travel, [this] { removeFromSuperview(); });
}

void XQToastView::animationFadeOut() {
    if (m_hiding) {
        return;
    }
    m_hiding = true;
    ViewDisappearance::run(this, ToastTimings::kFadeSeconds, ToastTimings::kFadeSeconds, 0,
                           [this] { removeFromSuperview(); });
}

void XQToastView::removeFromSuperview() {
    OwnerTimers::cancelAll(this);
    hide();
    if (parentWidget()) {
        // Has to happen while the parent is still known, that is before setParent(nullptr) below.
        parentWidget()->removeEventFilter(this);
    }
    ViewTags::setTag(m_contentTextField, ViewTags::kNone);
    m_hiding = true;
    // Detached now and deleted from the event loop, so this can run inside the toast's own timer
    // or animation callback. The ParentChange it raises finds no parent and starts no new stay.
    setParent(nullptr);
    deleteLater();
}

void XQToastView::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    // Keeps the press from reaching the host, even for a toast that stays and so ignores the
    // click.
    event->accept();
    if (m_timeout != kStays) {
        animationFadeOut();
    }
}

void XQToastView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // Half a unit of inset keeps the 1 wide stroke, which is centred on the path, within the
    // widget.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius, kCornerRadius);
    const QColor fill =
        m_progressViewStyle == kSpinningStyle ? kFillColor : ThemeColors::colorWithName(kBarFillKey);
    painter.fillPath(shape, fill);
    painter.setPen(QPen(ThemeColors::darkenColorByValue(fill, kStrokeDarken), 1));
    painter.drawPath(shape);
}

}  // namespace kq
