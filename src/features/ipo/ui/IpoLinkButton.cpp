/*
 * Makes flat, bold link-style push buttons, with make() only localizing its key before withTitle()
 * does the styling.
 */
#include "features/ipo/ui/IpoLinkButton.h"

#include "ui/LocalizedText.h"

namespace kq {

QPushButton* IpoLinkButton::make(std::string_view key, QWidget* parent) {
    return withTitle(localizedText(key), parent);
}

QPushButton* IpoLinkButton::withTitle(const QString& title, QWidget* parent, bool leftAligned) {
    auto* button = new QPushButton(title, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    QFont font = button->font();
    font.setPixelSize(13);
    font.setBold(true);
    button->setFont(font);
    // The first placeholder stays empty unless left alignment is asked for, leaving the button's
    // default centred text. The second becomes the colour as hex, #308fff.
    button->setStyleSheet(QStringLiteral("QPushButton{border:none;%1padding:0;color:%2;}")
                              .arg(leftAligned ? QStringLiteral("text-align:left;") : QString(),
                                   QColor::fromRgbF(48.0F / 255.0F, 143.0F / 255.0F, 1.0F).name()));
    return button;
}

}  // namespace kq
