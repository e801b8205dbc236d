#include "app/KQQuoteBadgeButton.h"

#include "ui/TextMeasure.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace kq {

KQQuoteBadgeButton::KQQuoteBadgeButton(QWidget* parent) : XQButton(parent) {
    setCornerRadius(kCornerRadius);
    setFixedHeight(kHeight);
}

QRectF KQQuoteBadgeButton::imageFrame() const {
    if (image().isNull()) {
        return {};
    }
    const QSizeF size = image().size();
    return QRectF(width() - kPadding - size.width(), (height() - size.height()) / 2, size.width(),
                  size.height());
}

QRectF KQQuoteBadgeButton::titleFrame() const {
    const double right = image().isNull() ? width() - kPadding : imageFrame().left() - kImageGap;
    return QRectF(kPadding, 0, std::max(0.0, right - kPadding), height());
}

QString KQQuoteBadgeButton::drawnTitle() const {
    const AttributedString& title = attributedTitle();
    if (title.isEmpty() || width() >= sizeHint().width()) {
        return title.string();
    }
    return QFontMetricsF(title.fontAt(0)).elidedText(title.string(), Qt::ElideRight, titleFrame().width());
}

QSize KQQuoteBadgeButton::sizeHint() const {
    double width = 2 * kPadding;
    const AttributedString& title = attributedTitle();
    if (!title.isEmpty()) {
        width += TextMeasure::sizeOfFont(title.string(), title.fontAt(0)).width();
    }
    if (!image().isNull()) {
        width += kImageGap + image().width();
    }
    return QSize(static_cast<int>(std::ceil(width)), kHeight);
}

void KQQuoteBadgeButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const XQButtonCell::DrawState state{isDown(), isEnabled()};
    // Without a fill (the delayed look) the cell draws no bezel at all.
    if (isBordered() && cell().backgroundColor.isValid()) {
        cell().drawBezelWithFrame(painter, rect(), state);
    }
    const AttributedString& title = attributedTitle();
    const QString drawn = drawnTitle();
    if (drawn == title.string()) {
        cell().drawTitle(painter, title, titleFrame(), state);
    } else {
        cell().drawTitle(painter, AttributedString(drawn, title.attributesAt(0)), titleFrame(), state);
    }
    if (!image().isNull()) {
        cell().drawImage(painter, image(), imageFrame(), state);
    }
}

}  // namespace kq
