#include "features/ipo/ui/IpoLinkButton.h"

#include "ui/LocalizedText.h"

namespace kq {

QPushButton* IpoLinkButton::make(std::string_view key, QWidget* parent) {
    auto* button = new QPushButton(localizedText(key), parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    QFont font = button->font();
    font.setPixelSize(13);
    font.setBold(true);
    button->setFont(font);
    button->setStyleSheet(QStringLiteral("QPushButton{border:none;padding:0;color:%1;}")
                              .arg(QColor::fromRgbF(48.0F / 255.0F, 143.0F / 255.0F, 1.0F).name()));
    return button;
}

}  // namespace kq
