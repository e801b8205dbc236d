/*
 * Puts text, alignment and colour into table cells and supplies the colours, texts and user checks
 * that go with them. paint turns a cell's content into a colour and ends in fillCell; fillEntry
 * starts from fillCell and then shortens a line of code, name and price to the cell's width. An
 * invalid QColor stands for no choice: fillCell replaces it with appColor().
 */
#include "features/brokertrack/ui/BrokerTrackCells.h"

#include "features/brokertrack/core/BrokerTrackSearch.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/Preferences.h"
#include "ui/KQTableCellViewLayer.h"
#include "ui/LocalizedText.h"
#include "ui/PlainTexts.h"
#include "ui/ThemeColors.h"

#include <QFontMetricsF>

namespace kq::brokertrackui {

void fillCell(KQTableCellViewLayer& cell, const std::string& text, Align align, const QColor& color) {
    cell.setString(QString::fromStdString(text));
    switch (align) {
    case Align::Left:
        cell.setAlignment(KQTableCellViewLayer::kAlignmentLeft);
        break;
    case Align::Right:
        cell.setAlignment(KQTableCellViewLayer::kAlignmentRight);
        break;
    case Align::Centre:
        cell.setAlignment(KQTableCellViewLayer::kAlignmentCenter);
        break;
    }
    cell.setColor(color.isValid() ? color : appColor());
}

void fillEntry(KQTableCellViewLayer& cell, const QString& code, const QString& name, const QString& price) {
    const QString prefix = code + QStringLiteral("  ");
    const QString suffix = QStringLiteral("  ") + price;
    const QString whole = prefix + name + suffix;
    fillCell(cell, whole.toStdString(), Align::Left);
    // Asked only after fillCell has set the text: shownString() is the line as the cell shows it,
    // and when it equals the whole nothing needs shortening.
    if (cell.shownString() == whole) return;
    const QFontMetricsF metrics(cell.font());
    // Only the name gives way, the code and price stay whole. In a text frame 200 wide with 60 for
    // the prefix and 50 for the suffix, the name starts with 90.
    double room =
        cell.textFrame().width() - metrics.horizontalAdvance(prefix) - metrics.horizontalAdvance(suffix);
    // The painter measures in its own rounding: the name gives a point more until the line shows whole.
    for (; room > 0; room -= 1) {
        cell.setString(prefix + metrics.elidedText(name, Qt::ElideRight, room) + suffix);
        if (cell.shownString() == cell.string()) break;
    }
    // Reached also when prefix and suffix alone fill the cell and the loop never ran: an ellipsis
    // then stands for the name.
    if (room <= 0) cell.setString(prefix + QChar(0x2026) + suffix);
    cell.setToolTip(plainToolTip(whole));
}

Qt::Alignment headerAlignment(Align align) {
    switch (align) {
    case Align::Left:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case Align::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    // Centre leaves the switch for the return below, which gives the function a result on every
    // path.
    case Align::Centre:
        break;
    }
    return Qt::AlignHCenter | Qt::AlignVCenter;
}

void paint(KQTableCellViewLayer& cell, const BrokerTrackCell& content) {
    QColor color;
    switch (content.colour) {
    case BrokerTrackCell::Colour::Default:
        break;
    case BrokerTrackCell::Colour::BySign:
        color = signColor(content.value);
        break;
    case BrokerTrackCell::Colour::ByDirection: {
        const bool greenUp = AppSetting::defaultSetting().isGreenUP();
        // The user's setting decides which colour a rise takes. Zero meets neither test, so color
        // stays invalid and the cell gets the default colour.
        if (content.value > 0) color = ThemeColors::colorWithName(greenUp ? "g-green" : "g-red");
        if (content.value < 0) color = ThemeColors::colorWithName(greenUp ? "g-red" : "g-green");
        break;
    }
    case BrokerTrackCell::Colour::Key:
        color = ThemeColors::colorWithName(content.key);
        break;
    }
    fillCell(cell, content.text, content.align, color);
}

QColor signColor(float value) {
    return ThemeColors::toQColor(Preferences::getUPDOWNKEEPColourWithNomailPrice(value, 0));
}

QColor appColor() {
    return ThemeColors::colorWithName("g-appColor");
}

bool isEnglish() {
    return AppSetting::defaultSetting().lang() == AppSetting::kLangEnglish;
}

QString text(std::string_view key) {
    return localizedText(key);
}

std::string textUtf8(std::string_view key) {
    return localizedText(key).toStdString();
}

bool hasDelayedHongKongQuotes() {
    return AppUser::defaultUser().hkAuthority() == BrokerTrackSearch::kDelayedAuthority;
}

QColor noteColor() {
    return QColor(253, 156, 51);
}

}  // namespace kq::brokertrackui
