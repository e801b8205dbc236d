#include "ui/TopNotice.h"

#include "ui/ThemeColors.h"

#include <QEvent>
#include <QFontMetrics>

#include <algorithm>

namespace kq {

TopNotice::TopNotice(const QString& text, QWidget* parent) : QLabel(parent) {
    // A notice may be a server's words: shown as they stand.
    setTextFormat(Qt::PlainText);
    setText(text);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setContentsMargins(4, 3, 4, 3);
    // A style sheet, not a palette: a parent's own sheet would paint over a palette's background.
    setStyleSheet(QString("QLabel { background-color: %1; color: %2; }")
                      .arg(ThemeColors::colorWithName("g-background1").name(),
                           ThemeColors::colorWithName("g-red").name()));
    hide();
    if (parent) {
        parent->installEventFilter(this);
    }
}

void TopNotice::setShown(bool shown) {
    if (shown) {
        place();
        raise();
    }
    setVisible(shown);
}

bool TopNotice::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible()) {
        place();
    }
    return QLabel::eventFilter(watched, event);
}

void TopNotice::place() {
    const QWidget* parent = parentWidget();
    if (!parent) {
        return;
    }
    const int width = parent->width();
    const QFontMetrics metrics(font());
    const QRect text = metrics.boundingRect(QRect(0, 0, std::max(width - 8, 1), 1000),
                                            Qt::AlignCenter | Qt::TextWordWrap, this->text());
    setGeometry(0, 0, width, text.height() + 6);
}

}  // namespace kq
