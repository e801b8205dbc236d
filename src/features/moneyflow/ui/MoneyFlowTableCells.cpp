/*
 * Translates the catalogue's column descriptions and the core's cell values into what the quote
 * table and its cell layer take. Nothing is stored here: the language is read from the settings at
 * each call, and columns are matched to their catalogue entry by identifier.
 */
#include "features/moneyflow/ui/MoneyFlowTableCells.h"

#include "foundation/AppSetting.h"
#include "ui/KQTableCellViewLayer.h"
#include "ui/LocalizedText.h"
#include "ui/QuoteTableView.h"
#include "ui/TableColumnFit.h"
#include "ui/ThemeColors.h"

#include <algorithm>

namespace kq::moneyflowui {

namespace {

constexpr uint64_t kLanguageEnglish = 3;
// The cell layer's alignments.
constexpr int64_t kCellLeft = 0;
constexpr int64_t kCellRight = 1;
constexpr int64_t kCellCentre = 2;

// Headers take Qt flags and cells the layer's own numbers, hence two mappings. Centre leaves the
// switch and shares the final return, so every path yields an alignment.
Qt::Alignment headerAlignment(MoneyFlowColumn::Align align) {
    switch (align) {
    case MoneyFlowColumn::Align::Left:
        return Qt::AlignLeft;
    case MoneyFlowColumn::Align::Right:
        return Qt::AlignRight;
    case MoneyFlowColumn::Align::Centre:
        break;
    }
    return Qt::AlignHCenter;
}

int64_t cellAlignment(MoneyFlowColumn::Align align) {
    switch (align) {
    case MoneyFlowColumn::Align::Left:
        return kCellLeft;
    case MoneyFlowColumn::Align::Right:
        return kCellRight;
    case MoneyFlowColumn::Align::Centre:
        break;
    }
    return kCellCentre;
}

}  // namespace

bool isEnglish() {
    return AppSetting::defaultSetting().lang() == kLanguageEnglish;
}

QString configureColumn(const std::vector<MoneyFlowColumn>& columns, const std::string& identifier,
                        TableColumn& column) {
    const MoneyFlowColumn* format = findMoneyFlowColumn(columns, identifier);
    // An unknown identifier gives an empty title and leaves the column untouched.
    if (!format) return {};
    column.width = isEnglish() ? format->widthEnglish : format->widthOther;
    column.headerAlignment = headerAlignment(format->headerAlign) | Qt::AlignVCenter;
    return localizedText(format->title);
}

void drawCell(KQTableCellViewLayer& layer, const MoneyFlowCell& cell, double fontSize) {
    layer.setFontSize(fontSize);
    layer.setString(QString::fromStdString(cell.text));
    layer.setAlignment(cellAlignment(cell.align));
    // The cell carries a colour key, not a colour; the key is looked up each time the cell is
    // drawn.
    layer.setColor(ThemeColors::colorWithName(cell.colour));
}

void widenToHoldFigures(QuoteTableView& table, const std::vector<MoneyFlowColumn>& columns, double fontSize) {
    std::vector<TableColumn> widened = table.columns();
    for (TableColumn& column : widened) {
        const MoneyFlowColumn* format = findMoneyFlowColumn(columns, column.identifier);
        if (format) column.width = widthHolding(column, QString::fromUtf8(format->widest), fontSize);
        // Runs second because it starts from the width just set for the figures. It also covers
        // columns without a catalogue entry, which count as not sortable.
        column.width = widthHoldingTitle(column, format && format->sortId.has_value());
        // Keeps the maximum from falling below the width: a width of 120 with a maximum of 100
        // raises the maximum to 120.
        column.maxWidth = std::max(column.maxWidth, column.width);
    }
    table.setColumns(std::move(widened));
}

}  // namespace kq::moneyflowui
