/*
 * Lays out and paints a table cell that shows either one line of text or a centred button title.
 * The label and button are child widgets, but drawInto paints by hand from their fonts, colours
 * and geometry, so one cell can serve many rows. Size and content must therefore be set before
 * each drawInto.
 */
#include "features/trade/ipo/ui/TradeIPOListCell.h"

#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/controls/NSTrackingButton.h"

#include <QLabel>
#include <QPainter>

namespace kq {

TradeIPOListCell::TradeIPOListCell(std::string identifier, bool isfinish, QWidget* parent)
    : QWidget(parent), m_identifier(std::move(identifier)), m_isfinish(isfinish) {
    m_textField = new QLabel(this);
    m_textField->setAlignment(Qt::AlignCenter);
    // A broker's text is shown as it came, never read as markup.
    m_textField->setTextFormat(Qt::PlainText);
    m_textField->setWordWrap(false);
    QPalette palette = m_textField->palette();
    palette.setColor(QPalette::WindowText, ThemeColors::colorWithName("g-appColor"));
    m_textField->setPalette(palette);
    // The offer row's "认购": a key of its own, as a call warrant is "认购" too.
    m_button =
        NSTrackingButton::buttonWithTitle(localizedText("认购(新股)"), kButtonTitleColor, kButtonFontSize)
            .release();
    // release() gave up the smart pointer's ownership; the parent set here deletes the button from
    // now on.
    m_button->setParent(this);
    layoutSubViews();
}

void TradeIPOListCell::setText(const QString& text) {
    m_text = text;
    layoutSubViews();
}

// drawInto goes by the flag, since isVisible() is false for children of a cell that is itself
// never shown.
void TradeIPOListCell::showButton(bool button) {
    m_showsButton = button;
    m_button->setVisible(button);
    m_textField->setVisible(!button);
}

QRect TradeIPOListCell::buttonRect(const QRect& rect) const {
    const QSize size = buttonSize();
    // In a rect at x 10 and 100 wide, a button 40 wide starts at 10 + 30 = 40. One wider than the
    // rect sticks out on both sides.
    return {rect.x() + (rect.width() - size.width()) / 2, rect.y() + (rect.height() - size.height()) / 2,
            size.width(), size.height()};
}

void TradeIPOListCell::setCellSize(const QSize& size) {
    resize(size);
    // Qt holds back the resize event of a hidden widget, so the layout is run here directly.
    layoutSubViews();
}

void TradeIPOListCell::drawInto(QPainter& painter, const QRect& rect) const {
    painter.save();
    if (m_showsButton) {
        painter.setFont(Fonts::systemFontOfSize(kButtonFontSize));
        painter.setPen(kButtonTitleColor);
        painter.drawText(buttonRect(rect), Qt::AlignCenter, localizedText("认购(新股)"));
    } else {
        painter.setFont(m_textField->font());
        painter.setPen(m_textField->palette().color(QPalette::WindowText));
        const QRect field = m_textField->geometry();
        // The field's y counts from the cell's top: a field at 7 in a row at 60 is drawn at 67.
        // The text was already cut to the cell's width, which should match the rect's.
        painter.drawText(QRect(rect.x(), rect.y() + field.y(), rect.width(), field.height()),
                         static_cast<int>(m_textField->alignment()), m_textField->text());
    }
    painter.restore();
}

QSize TradeIPOListCell::buttonSize() const {
    const QFontMetrics metrics(Fonts::systemFontOfSize(kButtonFontSize));
    return {metrics.horizontalAdvance(localizedText("认购(新股)")) + 8, metrics.height() + 4};
}

void TradeIPOListCell::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutSubViews();
}

void TradeIPOListCell::layoutSubViews() {
    m_button->setGeometry(buttonRect(rect()));
    const int textHeight = m_textField->fontMetrics().height();
    m_textField->setGeometry(0, (height() - textHeight) / 2, width(), textHeight);
    // Cut from the whole m_text, not from the label's text, so a wider cell gets the lost
    // characters back.
    m_textField->setText(m_textField->fontMetrics().elidedText(m_text, Qt::ElideRight, width()));
}

}  // namespace kq
