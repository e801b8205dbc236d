/*
 * Builds small text bubbles and puts them into a host view as child widgets. Each show function
 * measures the text, lets the placement code choose a position with y running upwards, converts
 * that back to widget coordinates and hands the finished bubble to addTo. Reparenting is what
 * starts the timeout, so everything about a bubble is set before it is added. A click, the timeout
 * or a caller leads to removeView, which fades and then ends in removeFromSuperview; a replacement
 * skips the fade.
 */
#include "ui/controls/XQTipsView.h"

#include "foundation/AppSetting.h"
#include "ui/Fonts.h"
#include "ui/OwnerTimers.h"
#include "ui/QtOwnership.h"
#include "ui/TextMeasure.h"
#include "ui/ThemeColors.h"
#include "ui/controls/TipsPlacement.h"
#include "ui/controls/ViewDisappearance.h"
#include "ui/controls/ViewTags.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace kq {

namespace {

constexpr double kMeasureHeight = 1000;
constexpr double kChartPadding = 10;
constexpr double kChartCornerRadius = 4;
constexpr double kPlainCornerRadius = 4;
constexpr double kEdgeCornerRadius = 3;
constexpr double kShadowAlpha = 0.5;
constexpr double kShadowBlur = 4;

bool isEmpty(const std::optional<QString>& text) {
    return !text || text->isEmpty();
}

// From widget coordinates (y down) to the placement's (y up from the bottom edge), and back.
TipsPlacement::Rect toYUp(const QRectF& rect, double viewHeight) {
    // The y of the result is that of the rectangle's lower edge: in a view 100 high, a rectangle
    // at y 20 with height 10 becomes y 70. fromYUp applies the same sum and turns 70 back into 20.
    return TipsPlacement::Rect{rect.x(), viewHeight - rect.y() - rect.height(), rect.width(), rect.height()};
}

QRectF fromYUp(double x, double y, double width, double height, double viewHeight) {
    return QRectF(x, viewHeight - y - height, width, height);
}

}  // namespace

XQTipsView::XQTipsView(QWidget* parent) : QWidget(parent) {
    m_contentLabel = adoptByParent(std::make_unique<QLabel>(), this);
    // Tips often carry a server's message: shown as it stands.
    m_contentLabel->setTextFormat(Qt::PlainText);
    m_contentLabel->setFont(Fonts::labelFontOfSize(kFontSize));
    m_contentLabel->setWordWrap(true);
    m_contentLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_contentLabel->setTextInteractionFlags(Qt::NoTextInteraction);
    // Presses on the text go through to the bubble, whose mousePressEvent starts the fade.
    m_contentLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_contentLabel->setMaximumWidth(static_cast<int>(kMaxLabelWidth));
    QPalette palette = m_contentLabel->palette();
    palette.setColor(QPalette::WindowText, ThemeColors::colorWithName(kTextKey));
    m_contentLabel->setPalette(palette);
}

void XQTipsView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int margin = static_cast<int>(TipsPlacement::kMargin);
    // The constructor's limit of 135 would keep the label narrower than a wide bubble, so it is
    // lifted once the bubble has a size to fill.
    m_contentLabel->setMaximumWidth(QWIDGETSIZE_MAX);
    m_contentLabel->setGeometry(rect().adjusted(margin, margin, -margin, -margin));
}

QColor XQTipsView::plainFill() {
    return AppSetting::defaultSetting().skinType() < AppSetting::kSkinBlack ? kWhiteSkinFill : kDarkSkinFill;
}

// Takes the earlier bubble away at once, without the fade of removeFromSuperView, so that the old
// and the new one are not on view together. The tag sits on the label, hence the step up to its
// parent.
void XQTipsView::removeTagged(QWidget* view) {
    if (QWidget* label = ViewTags::viewWithTag(view, kTipsTag)) {
        if (auto* bubble = dynamic_cast<XQTipsView*>(label->parentWidget())) {
            bubble->removeFromSuperview();
        }
    }
}

XQTipsView* XQTipsView::addTo(std::unique_ptr<XQTipsView> bubble, QWidget* view, const QRectF& frame) {
    // The frame is widened to whole pixels, never narrowed, so the measured text keeps its room.
    bubble->setGeometry(frame.toAlignedRect());
    bubble->m_shown = true;
    XQTipsView* added = adoptByParent(std::move(bubble), view);
    // A widget given a new parent is hidden, so showing and raising it have to follow the
    // adoption.
    added->show();
    added->raise();
    return added;
}

// This form neither sets nor looks for the tag, so an earlier bubble stays and removeFromSuperView
// does not find this one. Its timeout remains 0, so it stays until it is clicked or its caller
// removes it.
XQTipsView* XQTipsView::showRelativeToRect(const QRectF& rect, QWidget* positioningView,
                                           const std::optional<QString>& text, double minX, double maxX) {
    if (isEmpty(text) || !positioningView) {
        return nullptr;
    }
    const double viewHeight = positioningView->height();
    const TipsPlacement::Rect r = toYUp(rect, viewHeight);
    const TipsPlacement::Rect bounds{0, 0, static_cast<double>(positioningView->width()), viewHeight};
    const double height =
        kChartPadding +
        TextMeasure::sizeOfFontSize(*text, kFontSize, QSizeF(TipsPlacement::kWideWidth, kMeasureHeight), 1)
            .height();
    const double x = TipsPlacement::chartX(r, minX, maxX);
    const double y = TipsPlacement::verticalY(r, bounds, height);
    auto bubble = std::make_unique<XQTipsView>();
    bubble->m_fill = ThemeColors::colorWithName(kChartBackgroundKey);
    bubble->m_border = ThemeColors::colorWithName(kChartBorderKey);
    bubble->m_cornerRadius = kChartCornerRadius;
    auto shadow = std::make_unique<QGraphicsDropShadowEffect>();
    shadow->setColor(ThemeColors::colorWithName(kTextKey, kShadowAlpha));
    shadow->setBlurRadius(kShadowBlur);
    shadow->setOffset(0, 0);
    // The widget takes ownership of the effect, hence the release.
    bubble->setGraphicsEffect(shadow.release());
    bubble->m_contentLabel->setText(*text);
    return addTo(std::move(bubble), positioningView,
                 fromYUp(x, y, TipsPlacement::kWideWidth, height, viewHeight));
}

XQTipsView* XQTipsView::showRelativeToRect(const QRectF& rect, QWidget* positioningView,
                                           const std::optional<QString>& text) {
    if (isEmpty(text) || !positioningView) {
        return nullptr;
    }
    removeTagged(positioningView);
    const double viewHeight = positioningView->height();
    const TipsPlacement::Rect r = toYUp(rect, viewHeight);
    const TipsPlacement::Rect bounds{0, 0, static_cast<double>(positioningView->width()), viewHeight};
    const double height =
        kChartPadding +
        TextMeasure::sizeOfFontSize(*text, kFontSize, QSizeF(TipsPlacement::kWideWidth, kMeasureHeight), 1)
            .height();
    // Centred on the rectangle with no limits applied to x, unlike the chart form: a rectangle
    // near the side of the view can push part of the bubble outside it.
    const double x = r.midX() - TipsPlacement::kWideWidth / 2;
    const double y = TipsPlacement::verticalY(r, bounds, height);
    auto bubble = std::make_unique<XQTipsView>();
    bubble->m_fill = plainFill();
    bubble->m_cornerRadius = kPlainCornerRadius;
    ViewTags::setTag(bubble->m_contentLabel, kTipsTag);
    bubble->m_contentLabel->setAlignment(Qt::AlignCenter);
    QPalette palette = bubble->m_contentLabel->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    bubble->m_contentLabel->setPalette(palette);
    bubble->m_contentLabel->setText(*text);
    return addTo(std::move(bubble), positioningView,
                 fromYUp(x, y, TipsPlacement::kWideWidth, height, viewHeight));
}

XQTipsView* XQTipsView::showRelativeToRect(const QRectF& rect, QWidget* positioningView,
                                           uint64_t preferredEdge, const std::optional<QString>& text,
                                           const QFont& font) {
    if (isEmpty(text) || !positioningView) {
        return nullptr;
    }
    removeTagged(positioningView);
    const double viewHeight = positioningView->height();
    const QSizeF measured =
        TextMeasure::sizeOfFont(*text, font, QSizeF(TipsPlacement::kWideWidth, kMeasureHeight), 1);
    const double height = measured.height() + 2 * TipsPlacement::kMargin - 1;
    // Four margins are added though resizeEvent takes off two, so the label ends up two margins
    // wider than the measured text and rounding does not force another line break.
    const double width = measured.width() + 4 * TipsPlacement::kMargin;
    double x = 0;
    double y = 0;
    TipsPlacement::edgeOrigin(toYUp(rect, viewHeight), preferredEdge, width, height, &x, &y);
    auto bubble = std::make_unique<XQTipsView>();
    // Has to be set before addTo, because event() reads the timeout at the moment the bubble gets
    // its parent.
    bubble->setTimeout(kEdgeTimeout);
    bubble->m_fill = plainFill();
    bubble->m_cornerRadius = kEdgeCornerRadius;
    ViewTags::setTag(bubble->m_contentLabel, kTipsTag);
    bubble->m_contentLabel->setAlignment(Qt::AlignCenter);
    bubble->m_contentLabel->setFont(font);
    QPalette palette = bubble->m_contentLabel->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    bubble->m_contentLabel->setPalette(palette);
    bubble->m_contentLabel->setText(*text);
    return addTo(std::move(bubble), positioningView, fromYUp(x, y, width, height, viewHeight));
}

// The tag stays on during the fade, so a show call made meanwhile still finds this bubble and
// removes it at once.
void XQTipsView::removeFromSuperView(QWidget* view) {
    if (QWidget* label = ViewTags::viewWithTag(view, kTipsTag)) {
        if (auto* bubble = dynamic_cast<XQTipsView*>(label->parentWidget())) {
            bubble->removeView();
        }
    }
}

bool XQTipsView::event(QEvent* event) {
    // Detaching also raises ParentChange, but then there is no parent and no timer starts. A
    // bubble already leaving does not get a new one either.
    if (event->type() == QEvent::ParentChange && parentWidget() && m_timeout > 0 && !m_leaving) {
        OwnerTimers::after(m_timeout, this, [this] { removeView(); });
    }
    return QWidget::event(event);
}

void XQTipsView::removeView() {
    if (m_leaving) {
        return;
    }
    // Set before the fade begins, so that a second click or the timeout during it does not start
    // another.
    m_leaving = true;
    ViewDisappearance::run(this, kFadeSeconds, kFadeSeconds, 0, [this] { removeFromSuperview(); });
}

// Also reached without a fade, from removeTagged, so it sets the leaving flag itself. The object
// lives on until the event loop deletes it; clearing the tag and the parent now keeps it from
// being found as the view's current bubble in the meantime.
void XQTipsView::removeFromSuperview() {
    OwnerTimers::cancelAll(this);
    m_leaving = true;
    m_shown = false;
    hide();
    ViewTags::setTag(m_contentLabel, ViewTags::kNone);
    setParent(nullptr);
    deleteLater();
}

void XQTipsView::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    // The base handler ignores the press, which would pass it on to the view underneath.
    event->accept();
    removeView();
}

void XQTipsView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), m_cornerRadius, m_cornerRadius);
    painter.fillPath(shape, m_fill);
    if (m_border.isValid()) {
        // The layer's border lies inside its bounds.
        QPainterPath inner;
        // A pen 1 wide is centred on its path, so half a unit of inset keeps it inside: on a
        // bubble 100 wide the strokes cover 0 to 1 and 99 to 100.
        inner.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_cornerRadius, m_cornerRadius);
        painter.setPen(QPen(m_border, 1));
        painter.drawPath(inner);
    }
}

}  // namespace kq
