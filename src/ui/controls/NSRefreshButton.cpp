/*
 * Turns a looping animation into the icon's rotation and a restartable wait into the red dot. Each
 * animation value goes to the icon as an angle, and the icon repaints itself with it. Starting the
 * spin also hides the dot, begins the wait anew and stamps the time, while stopping it touches
 * neither dot nor wait. The icon and the dot are children of the control, placed again at each
 * resize.
 */
#include "ui/controls/NSRefreshButton.h"

#include "platform/Bundle.h"
#include "platform/MarketClock.h"
#include "ui/ImageUtils.h"
#include "ui/QtOwnership.h"

#include <QAbstractButton>
#include <QPainter>
#include <QTimeZone>
#include <QVariantAnimation>

#include <chrono>
#include <memory>
#include <numbers>

namespace kq {

// The icon itself: a flat image button drawn turned by the spin's angle about its centre.
class NSRefreshIcon : public QAbstractButton {
public:
    NSRefreshIcon() : m_image(ImageUtils::imageNamed("refresh_button_icon")) {
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
    }

    void setAngle(double radians) {
        m_angle = radians;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (m_image.isNull()) {
            return;
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // rotate() turns about the origin, so the origin goes to the centre first and the image is
        // drawn from minus half its size: an 18-pixel icon starts at (-9, -9).
        painter.translate(width() / 2.0, height() / 2.0);
        // QPainter wants degrees, clockwise when positive: π becomes 180. As the animation runs
        // down to 0, the icon turns anticlockwise.
        painter.rotate(m_angle * 180.0 / std::numbers::pi);
        painter.drawImage(QRectF(-width() / 2.0, -height() / 2.0, width(), height()), m_image);
    }

private:
    QImage m_image;
    double m_angle = 0;
};

namespace {

// The stale-data dot: a disc as wide as the view.
class RedDot : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(NSRefreshButton::kDotColor);
        painter.drawEllipse(QRectF(rect()));
    }
};

// The refresh time in China time, as every other time of the terminal.
QDateTime marketNow() {
    const auto now = MarketClock::now();
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch());
    return QDateTime::fromMSecsSinceEpoch(milliseconds.count(),
                                          QTimeZone(static_cast<int>(MarketClock::kUtcOffset.count())));
}

}  // namespace

NSRefreshButton::NSRefreshButton(QWidget* parent) : QWidget(parent) {
    m_refreshButton = adoptByParent(std::make_unique<NSRefreshIcon>(), this);
    m_redDotView = adoptByParent(std::make_unique<RedDot>(), this);
    m_redDotView->hide();
    m_rotation = adoptByParent(std::make_unique<QVariantAnimation>(), this);
    // Both end values must be doubles, since QVariantAnimation interpolates only between values of
    // the same type.
    m_rotation->setStartValue(static_cast<double>(static_cast<float>(std::numbers::pi)));
    m_rotation->setEndValue(0.0);
    m_rotation->setDuration(kHalfTurnMilliseconds);
    // -1 loops until stop(). Each loop jumps from 0 back to the half turn, so the spin looks
    // continuous only with an icon that looks alike after half a turn.
    m_rotation->setLoopCount(-1);
    connect(m_rotation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { m_refreshButton->setAngle(value.toDouble()); });
    layoutSubViews();
    startTimer();
    m_lastDate = marketNow();
    setToolTip(m_toolTip());
}

NSRefreshButton::~NSRefreshButton() = default;

// Defined here because the header only forward-declares NSRefreshIcon, and the conversion to
// QWidget* needs the full class.
QWidget* NSRefreshButton::refreshButton() const {
    return m_refreshButton;
}

void NSRefreshButton::addTarget(std::function<void()> action) {
    // Cuts the previous connection, so a new action replaces the old one instead of running beside
    // it.
    disconnect(m_refreshButton, &QAbstractButton::clicked, this, nullptr);
    connect(m_refreshButton, &QAbstractButton::clicked, this, [action = std::move(action)] {
        if (action) {
            action();
        }
    });
}

void NSRefreshButton::startTimer() {
    // The old wait goes before a new one is set: calls at 0 s and 3 s bring the dot at 8 s, not at
    // 5 s.
    OwnerTimers::cancelAll(this);
    m_timer = OwnerTimers::after(kStaleSeconds, this, [this] { onTimer(); });
}

void NSRefreshButton::onTimer() {
    m_redDotView->show();
}

// A new wait is running on return; this clears the dot and does not switch it off for good.
void NSRefreshButton::stopTimer() {
    m_redDotView->hide();
    startTimer();
}

void NSRefreshButton::startAnimation() {
    stopTimer();
    m_lastDate = marketNow();
    setToolTip(m_toolTip());
    // start() does nothing on a running animation, so without stop() a second call would not begin
    // again from the half turn.
    m_rotation->stop();
    m_rotation->start();
}

void NSRefreshButton::stopAnimation() {
    m_rotation->stop();
    // Stopping leaves the icon at the angle it had reached; this sets it upright.
    m_refreshButton->setAngle(0);
}

bool NSRefreshButton::isAnimating() const {
    return m_rotation->state() == QAbstractAnimation::Running;
}

void NSRefreshButton::SetUpdateTime() {
    m_lastDate = marketNow();
    setToolTip(m_toolTip());
}

QString NSRefreshButton::m_toolTip() const {
    // The label goes beside the date, never into its pattern, where Latin letters would read as fields.
    return QString::fromStdString(LocalizedString("最后更新")) + QLatin1Char(' ') +
           m_lastDate.toString(QStringLiteral("MM-dd HH:mm:ss"));
}

void NSRefreshButton::paintEvent(QPaintEvent*) {
    const QImage background = ImageUtils::imageNamed("refresh_button_background");
    if (!background.isNull()) {
        QPainter painter(this);
        painter.drawImage(QRectF(rect()), background);
    }
}

void NSRefreshButton::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutSubViews();
}

void NSRefreshButton::layoutSubViews() {
    // The dot's place follows from this rectangle. In a control 24 wide the icon starts at 3 and
    // QRect::right() is 20, the last pixel inside; hence the + 1 below, which puts the dot at 21 -
    // 2 - 4 = 15.
    const QRect icon((width() - kIconSide) / 2, (height() - kIconSide) / 2, kIconSide, kIconSide);
    m_refreshButton->setGeometry(icon);
    // Just inside the icon's top-right corner.
    m_redDotView->setGeometry(icon.right() + 1 - kDotInset - kDotSide, icon.top() + kDotInset, kDotSide,
                              kDotSide);
    m_redDotView->raise();
}

}  // namespace kq
