/*
 * Draws the platform's combo box without its arrow, puts the themed image there, and colours the
 * field's selection by skin.
 */
#include "ui/controls/KQComboBox.h"

#include "foundation/AppSetting.h"
#include "ui/ImageUtils.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace kq {

KQComboBox::KQComboBox(QWidget* parent) : QComboBox(parent) {
    // Must come first: the line edit that the next call colours exists only once the box is
    // editable.
    setEditable(true);
    setUpFieldEditorAttributes();
}

void KQComboBox::setUpFieldEditorAttributes() {
    QLineEdit* editor = lineEdit();
    if (!editor) {
        return;
    }
    QPalette palette = editor->palette();
    if (AppSetting::defaultSetting().skinType() > AppSetting::kSkinWhite) {
        palette.setColor(QPalette::Highlight, kDarkSelectionColor);
    } else {
        // Taken from the application's palette, so that the dark skins' colour goes away on a
        // return to white.
        palette.setColor(QPalette::Highlight, QApplication::palette(editor).color(QPalette::Highlight));
    }
    editor->setPalette(palette);
}

void KQComboBox::paintEvent(QPaintEvent*) {
    {
        // This painter must end before the next one begins on the same widget, hence the block.
        QStylePainter platform(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        option.subControls &= ~QStyle::SC_ComboBoxArrow;
        platform.drawComplexControl(QStyle::CC_ComboBox, option);
    }
    const QImage arrow = ImageUtils::imageWithName("down_arrow");
    if (arrow.isNull()) {
        return;
    }
    QPainter painter(this);
    const QRect inset = rect().adjusted(0, 1, 0, -1);
    // In a box 100 wide, an 8-wide arrow starts at 100 - 8 - 6 = 86.
    painter.drawImage(QPoint(inset.width() - arrow.width() - kArrowRightInset,
                             inset.top() + (inset.height() - arrow.height()) / 2),
                      arrow);
}

}  // namespace kq
