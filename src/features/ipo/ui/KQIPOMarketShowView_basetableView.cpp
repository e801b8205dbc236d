/*
 * Fills one IPO table cell by cell and answers its tooltip requests. The mode flags choose the
 * columns once, during initialize, so they must be set before the view loads. Painting and cell
 * tooltips both go through cellAt, which applies the permission gate, so a cell's text and its tip
 * come from the same value. Tooltip events arrive through an event filter on the viewports, and a
 * selected row goes to the delegate with its model.
 */
#include "features/ipo/ui/KQIPOMarketShowView_basetableView.h"

#include "features/ipo/ui/IpoTableTones.h"
#include "ui/ImageUtils.h"
#include "ui/KQTableCellViewLayer.h"
#include "ui/LocalizedText.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QToolTip>

#include "ui/KQTableHeaderView.h"
#include "ui/PlainTexts.h"

namespace kq {
void KQIPOMarketShowView_basetableView::initialize() {
    fElasticity = IpoTableTones::englishInterface() ? IpoListColumns::kElasticityEnglish : 0;
    sortable = false;
    // Cleared first so that running initialize again rebuilds the column list instead of appending
    // to it.
    columnIdentifyArray.clear();
    for (const auto id : IpoListColumns::columnSet(IpoListColumns::modeOf(isHiddenLaftDay, isAleardDay))) {
        columnIdentifyArray.emplace_back(id);
    }
    KQBaseTableViewController::initialize();
    if (auto* table = tableView()) {
        // Qt delivers a scroll area's tooltip events to its viewport, so the filter sits there and
        // the event positions are already in the coordinates that indexAt and logicalIndexAt
        // expect.
        table->viewport()->installEventFilter(this);
        if (table->headerView()) table->headerView()->viewport()->installEventFilter(this);
    }
}

QString KQIPOMarketShowView_basetableView::cellToolTip(const QPoint& viewportPoint) {
    auto* table = tableView();
    if (!table) return {};
    const QModelIndex index = table->indexAt(viewportPoint);
    if (!index.isValid()) return {};
    const std::string& identifier = table->columnIdentifier(index.column());
    const auto cell = cellAt(identifier, index.row());
    return cell.tipKey ? localizedText(*cell.tipKey) : QString();
}

QString KQIPOMarketShowView_basetableView::headerToolTip(const QPoint& headerPoint) {
    auto* table = tableView();
    if (!table || !table->headerView()) return {};
    const int logical = table->headerView()->logicalIndexAt(headerPoint);
    // A point past the last section gives a negative index, which must not reach columnIdentifier.
    if (logical < 0 || table->columnIdentifier(logical) != "column4") return {};
    return localizedText(IpoListColumns::kOfferPriceTipKey);
}

bool KQIPOMarketShowView_basetableView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* table = tableView();
        auto* help = static_cast<QHelpEvent*>(event);
        QString tip;
        QWidget* shownOn = nullptr;
        if (table && watched == table->viewport()) {
            tip = cellToolTip(help->pos());
            shownOn = table->viewport();
        } else if (table && table->headerView() && watched == table->headerView()->viewport()) {
            tip = headerToolTip(help->pos());
            shownOn = table->headerView()->viewport();
        }
        if (shownOn) {
            // An empty tip hides the text left from the previous cell, which would otherwise
            // linger while the mouse moves on.
            if (tip.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), plainToolTip(tip), shownOn);
            // Consumed even when there was no tip, so the table's own tooltip handling does not
            // run after this.
            return true;
        }
    }
    return KQBaseTableViewController::eventFilter(watched, event);
}

QString KQIPOMarketShowView_basetableView::tableColumnConfigWithIdentifier(const std::string& identifier,
                                                                           TableColumn& column) {
    const auto* layout = IpoListColumns::column(identifier);
    // An unknown identifier leaves the column untouched and gets an empty title.
    if (!layout) return {};
    return columnTitle(column, layout->titleKey,
                       IpoTableTones::englishInterface() ? layout->widthEnglish : layout->width,
                       layout->headerAlign);
}

IpoListColumns::Cell KQIPOMarketShowView_basetableView::cellAt(const std::string& identifier,
                                                               int64_t row) const {
    const auto* model = rowAt(row);
    if (!model) return {};
    const std::string& code = model->codeText();
    // Any one of three grants the cell: an ungated column, no permission callback at all, or a
    // callback that accepts the code. Without a callback, gated columns are therefore shown in
    // full.
    const bool hasRight =
        !IpoListColumns::isGated(identifier) || !hasChannelPermission || hasChannelPermission(code);
    return IpoListColumns::cell(*model, identifier, static_cast<int>(row), hasRight,
                                englishName(identifier, code));
}

void KQIPOMarketShowView_basetableView::updateQuartzCellView(KQTableCellViewLayer& cell,
                                                             const std::string& identifier, int64_t row) {
    if (!rowAt(row)) return;
    const auto value = cellAt(identifier, row);
    fillCell(cell, value);
    // A withheld cell keeps what fillCell gave it; leaving here means neither the tone nor the
    // grey-market sign is applied to it.
    if (value.withheld) return;
    cell.setColor(IpoTableTones::color(value.tone));
    if (identifier == "column2") {
        if (value.greySign)
            cell.setImageAnPanWithImage(ImageUtils::imageNamed(IpoListColumns::kGreySignImage));
        cell.setDelay(value.greySign);
    }
}

void KQIPOMarketShowView_basetableView::tableViewSelectionDidChangeAtRow(int64_t row) {
    const auto* model = rowAt(row);
    if (model && m_delegate) m_delegate->tableVC(*this, row, *model);
}

}  // namespace kq
