#pragma once

#include "features/brokertrack/core/BrokerTrackCell.h"

#include <QColor>
#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

namespace kq {

class KQTableCellViewLayer;

// The cell and text rules the broker tables share.
namespace brokertrackui {

using Align = BrokerTrackCell::Align;

// Paints a cell as the core describes it.
void paint(KQTableCellViewLayer& cell, const BrokerTrackCell& content);

// Fills one cell: its text, alignment and colour (the cell's own when none is given).
void fillCell(KQTableCellViewLayer& cell, const std::string& text, Align align, const QColor& color = {});
// Fills a cell with "code  name  price", left-aligned: where its width cannot hold it all, the name gives way
// (cut at its end) so that the code and the price show whole, and the whole text is the cell's tooltip.
void fillEntry(KQTableCellViewLayer& cell, const QString& code, const QString& name, const QString& price);
Qt::Alignment headerAlignment(Align align);
// The rise, fall or flat colour of a value against 0.
QColor signColor(float value);
QColor appColor();
bool isEnglish();
QString text(std::string_view key);
std::string textUtf8(std::string_view key);
// Whether the user receives delayed Hong Kong quotes.
bool hasDelayedHongKongQuotes();
// The fixed orange of the notes beside the tab bars.
QColor noteColor();

}  // namespace brokertrackui
}  // namespace kq
