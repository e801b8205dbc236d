/*
 * Colours a line editor through its palette and paints its caret. The skin is read at the time of
 * the call, so setUpFieldEditorAttributes has to run again after a skin change for the selection
 * colours to follow.
 */
#include "ui/controls/VerticallyCenteredTextFieldCell.h"

#include "foundation/AppSetting.h"

#include <QLineEdit>
#include <QPainter>
#include <QPalette>

namespace kq {

void VerticallyCenteredTextFieldCell::setUpFieldEditorAttributes(QLineEdit& editor) const {
    QPalette palette = editor.palette();
    const QColor base = backgroundColor.isValid() ? backgroundColor : QColor(Qt::transparent);
    palette.setColor(QPalette::Base, base);
    if (AppSetting::defaultSetting().skinType() >= AppSetting::kSkinBlack) {
        palette.setColor(QPalette::Highlight, kDarkSkinSelectionColor);
        palette.setColor(QPalette::HighlightedText, palette.color(QPalette::Text));
    } else {
        // A default-constructed palette carries the application's colours, which replaces a dark
        // skin's highlight left by an earlier call.
        palette.setColor(QPalette::Highlight, QPalette().color(QPalette::Highlight));
        palette.setColor(QPalette::HighlightedText, QPalette().color(QPalette::HighlightedText));
    }
    editor.setPalette(palette);
}

void VerticallyCenteredTextFieldCell::drawInsertionPoint(QPainter& painter, const QLineEdit& editor,
                                                         const QRect& cursorRect, const QColor& color) {
    // A read-only editor gets no caret even when it has the focus.
    if (!editor.hasFocus() || editor.hasSelectedText() || editor.isReadOnly()) {
        return;
    }
    const QColor caret = color.isValid() ? color : kInsertionPointColor;
    // The line is one unit wide at the middle of the cursor rectangle, whatever that rectangle's
    // width.
    painter.fillRect(QRectF(cursorRect.center().x(), cursorRect.top(), 1, cursorRect.height()), caret);
}

}  // namespace kq
