/*
 * Paints the fund ring with its callouts and lets the wedges grow as a chain of animations, one
 * share at a time. m_shares holds the values last stored, m_animated those the wedges are drawn
 * with. For a new record, call resetSanhuIn() and then begainAnimations(): animate() grows one
 * share, and its end leads to animationDidStop(), which starts the next or closes the chain by
 * copying m_shares over m_animated.
 */
#include "features/stockdetail/ui/F10HKFundView.h"

#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"

#include <QEasingCurve>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace kq {

namespace {

using Ring = F10HKFundRing;

QColor ringColour(Ring::Share share) {
    const auto& c = Ring::kColours[share];
    return QColor(c.red, c.green, c.blue);
}

// A wedge about `centre` from `start` to `end` degrees clockwise from twelve o'clock.
QPainterPath ringWedge(QPointF centre, double radius, double start, double end) {
    // Starting at the centre makes arcTo() add the first straight side, and closeSubpath() adds
    // the second. A wedge from 0 to 90 degrees starts at Qt's 90 and sweeps -90, ending at three
    // o'clock.
    QPainterPath path(centre);
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    // Qt counts counter-clockwise from three o'clock.
    path.arcTo(box, 90 - start, -(end - start));
    path.closeSubpath();
    return path;
}

QRectF ringRect(const Ring::Rect& r) {
    return {r.x, r.y, r.width, r.height};
}

}  // namespace

F10HKFundView::F10HKFundView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
}

F10HKFundView::~F10HKFundView() {
    if (m_animation) m_animation->stop();
}

void F10HKFundView::resetSanhuIn(const std::optional<Ring::Shares>& shares) {
    // Having no shares is kept apart from four zero shares: only the former makes paintEvent()
    // write the missing mark.
    m_shares = shares ? std::optional(Ring::sanitized(*shares)) : std::nullopt;
}

void F10HKFundView::updateShares(const std::optional<Ring::Shares>& shares) {
    resetSanhuIn(shares);
    // A step under way keeps the target it captured, later steps read the new shares, and the end
    // of the chain evens out the rest. If a share goes from 40 to 45 while its wedge grows, the
    // wedge stops at 40 and moves to 45 when the chain closes.
    if (isAnimating()) return;
    m_animated = m_shares.value_or(Ring::Shares{});
    update();
}

bool F10HKFundView::isAnimating() const {
    // The animation deletes itself when it stops, which turns the QPointer null, so a finished
    // chain reads as not animating.
    return m_animation && m_animation->state() == QAbstractAnimation::Running;
}

void F10HKFundView::begainAnimations() {
    if (m_animation) {
        // A chain in progress ends here; its stop must not start the next step.
        m_animation->disconnect(this);
        m_animation->stop();
    }
    // Shares of an earlier run would otherwise stay visible until their own step came round.
    m_animated = {};
    update();
    animate(Ring::firstAnimated(m_shares.value_or(Ring::Shares{})));
}

void F10HKFundView::animate(Ring::Share share) {
    const double target = m_shares.value_or(Ring::Shares{})[share];
    auto* animation = new QVariantAnimation(this);
    animation->setDuration(static_cast<int>(Ring::kStepSeconds * 1000));
    animation->setStartValue(0.0);
    animation->setEndValue(target);
    // This share alone follows a Bezier curve, the others Qt's linear default. The segment ends at
    // (1, 1), as an easing curve has to.
    if (share == Ring::kZhuhuIn) {
        QEasingCurve curve(QEasingCurve::BezierSpline);
        curve.addCubicBezierSegment(QPointF(0.3, 0.35), QPointF(0.38, 0.4), QPointF(1, 1));
        animation->setEasingCurve(curve);
    }
    // Passing this as the receiver is what lets disconnect(this) in begainAnimations() cut both
    // lambdas.
    QObject::connect(animation, &QVariantAnimation::valueChanged, this, [this, share](const QVariant& value) {
        m_animated[share] = value.toDouble();
        update();
    });
    QObject::connect(animation, &QAbstractAnimation::finished, this, [this, share, target] {
        // It stays at its share once its animation ends.
        m_animated[share] = target;
        update();
        animationDidStop(share);
    });
    // Stored before the start, so that isAnimating() and a restart can find the running step.
    m_animation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void F10HKFundView::animationDidStop(Ring::Share share) {
    // The shares are read afresh after each step, so an update in mid-chain can change which share
    // comes next.
    if (const auto next = Ring::nextAnimated(m_shares.value_or(Ring::Shares{}), share)) {
        animate(*next);
        return;
    }
    // Shares that changed while the wedges grew are drawn as they are now.
    m_animated = m_shares.value_or(Ring::Shares{});
    update();
}

void F10HKFundView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = width(), h = height();
    const QPointF centre(w / 2, h / 2);
    const double radius = Ring::ringRadius(w);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ThemeColors::colorWithName("g-background2"));
    painter.drawEllipse(centre, radius, radius);
    const QColor hole = ThemeColors::colorWithName("g-background1");
    for (const auto& wedge : Ring::wedges(m_animated)) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(ringColour(wedge.share));
        painter.drawPath(ringWedge(centre, radius, wedge.startDegrees, wedge.endDegrees));
        // The same wedge again further in, in the card's colour, leaves a band; its outline covers the
        // antialiased seams its sides would leave towards the centre.
        painter.setPen(QPen(hole, 1.5));
        painter.setBrush(hole);
        painter.drawPath(ringWedge(centre, radius - Ring::kInnerInset, wedge.startDegrees, wedge.endDegrees));
    }
    painter.setFont(Fonts::systemFontOfSize(kFontSize));
    if (!m_shares) {
        painter.setPen(ThemeColors::colorWithName("g-appSecondColor"));
        // The 2 is the length of kMissing; change both together.
        painter.drawText(QRectF(0, 0, w, h), Qt::AlignCenter, QString::fromLatin1(kMissing.data(), 2));
        return;
    }
    for (const auto& callout : Ring::callouts(*m_shares, w, h)) {
        const QColor colour = ringColour(callout.share);
        // The callout's start is the corner of the dot's square; half a side more gives the
        // centre, where the leader begins.
        const QPointF dot(callout.start.x + Ring::kDotSide / 2, callout.start.y + Ring::kDotSide / 2);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(QRectF(callout.start.x, callout.start.y, Ring::kDotSide, Ring::kDotSide));
        painter.setPen(QPen(colour, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(QPolygonF(
            {dot, QPointF(callout.elbow.x, callout.elbow.y), QPointF(callout.end.x, callout.end.y)}));
        const Qt::Alignment align = (callout.alignRight ? Qt::AlignRight : Qt::AlignLeft);
        // The leader's pen is still set, so title and rate take the wedge's colour.
        painter.drawText(ringRect(callout.titleRect), align | Qt::AlignBottom,
                         localizedText(Ring::kTitles[callout.share]));
        painter.drawText(ringRect(callout.rateRect), align | Qt::AlignTop,
                         QString::fromStdString(callout.rateText));
    }
}

}  // namespace kq
