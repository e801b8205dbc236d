#include "features/trade/orders/ui/TradeListPane.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <array>
#include <unordered_map>

#include "features/trade/core/TradeWindowSelection.h"
#include "features/trade/orders/core/TodayOrderRules.h"
#include "features/trade/orders/core/TradeListCells.h"
#include "foundation/AppSetting.h"
#include "trade/brokers/TraderTools.h"
#include "ui/CachedControlsStyle.h"
#include "ui/Fonts.h"
#include "ui/FrameGridTableStyle.h"
#include "ui/ImageUtils.h"
#include "ui/LocalizedText.h"
#include "ui/TableHelpers.h"
#include "ui/ThemeColors.h"
#include "ui/controls/DrawnRowsTable.h"
#include "ui/controls/XQButton.h"
#include "ui/controls/XQPromptView.h"

namespace kq {

namespace {

// Names and times are data: their columns grow to the longest cell rather than cut it (English names run
// long, and a history list's time carries its date).
constexpr std::array<std::string_view, 3> kDataColumns{"name", "wtsj", "cjsj"};

// One icon per arrow image the skin gives, for the process: the header is drawn from pixmaps kept under its
// icon's key, so an icon made anew at every read, or by every window's lists, would draw the sorted section
// afresh and fill the pixmap cache with copies.
QIcon arrowIconOf(const QImage& image) {
    static std::unordered_map<qint64, QIcon> icons;
    static const bool dropsIconsFirst = [] {
        // The icons hold pixmaps: they go before the application does.
        qAddPostRoutine([] { icons.clear(); });
        return true;
    }();
    (void)dropsIconsFirst;
    constexpr size_t kKept = 8;
    if (icons.size() >= kKept) icons.clear();
    auto [kept, added] = icons.try_emplace(image.cacheKey());
    if (added) kept->second = QIcon(QPixmap::fromImage(image));
    return kept->second;
}

QString qText(const std::string& text) {
    return QString::fromStdString(text);
}

const QColor kModifyColor{48, 143, 255};

// The table's rows on the list background, its header and scroll bars in the style's own colours, as the
// lists have always shown them.
void paintTradeListTable(DrawnRowsTable* table) {
    table->setStyle(frameGridTableStyle());
    QPalette rows = table->palette();
    ThemeColors::applyAlternatingRowColors(rows);
    const QColor background = ThemeColors::colorWithName("market-background0");
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        rows.setColor(group, QPalette::Base, background);
    }
    table->setPalette(rows);
    // Moved or resized with the order column at every depth switch, though they look the same.
    table->setPartsStyle(CachedControlsStyle::shared());
    table->setPartsPalette(table->style()->standardPalette());
}

// What tells one order from another in a list: its number, its date and its market.
std::optional<std::string> orderKeyOf(const TradeStuctData* record) {
    if (!record) return std::nullopt;
    return record->order_id().value_or("") + '\n' + record->order_date().value_or("") + '\n' +
           record->market_code().value_or("");
}

}  // namespace

bool orderListsInEnglish() {
    return AppSetting::defaultSetting().lang() == AppSetting::kLangEnglish;
}

XQButton* makeDetailToggle(QWidget* parent, std::function<void()> onClick) {
    auto* toggle = XQButton::selectedButtonWithNormalImage(ImageUtils::imageNamed("hidorderdetail"),
                                                           ImageUtils::imageNamed("showorderdetail"))
                       .release();
    toggle->setParent(parent);
    toggle->setToolTip(localizedText("查看委托明细"));
    toggle->addTarget(std::move(onClick));
    toggle->resize(toggle->sizeHint().isEmpty() ? QSize(16, 16) : toggle->sizeHint());
    return toggle;
}

bool flipDetailToggle(XQButton* toggle) {
    const bool selected = !toggle->isSelected();
    toggle->setSelected(selected);
    toggle->setToolTip(localizedText(selected ? "隐藏委托明细" : "查看委托明细"));
    return selected;
}

// ---- model ----

TradeListTableModel::TradeListTableModel(TradeListController& list, QObject* parent)
    : QAbstractTableModel(parent), m_list(list) {}

void TradeListTableModel::setColumns(std::vector<std::string> columns) {
    beginResetModel();
    m_columns = std::move(columns);
    endResetModel();
}

int TradeListTableModel::columnOf(std::string_view identifier) const {
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i] == identifier) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void TradeListTableModel::reload() {
    beginResetModel();
    endResetModel();
}

std::shared_ptr<TradeStuctData> TradeListTableModel::recordAt(int row) const {
    const auto& rows = m_list.rows();
    return row >= 0 && static_cast<size_t>(row) < rows.size() ? rows[static_cast<size_t>(row)] : nullptr;
}

int TradeListTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_list.rows().size());
}

int TradeListTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant TradeListTableModel::data(const QModelIndex& index, int role) const {
    const auto record = recordAt(index.row());
    if (!record || index.column() < 0 || static_cast<size_t>(index.column()) >= m_columns.size()) {
        return {};
    }
    const std::string& column = m_columns[static_cast<size_t>(index.column())];
    switch (role) {
    case Qt::DisplayRole:
        return qText(TradeListCells::displayText(m_list.kind(), column, *record,
                                                 m_list.session().currTradeOrg(), m_list.session().names()));
    case Qt::ForegroundRole:
        if (column == TradeListColumns::kSide) {
            return ThemeColors::colorTradeBuySellWithValue(
                TradeListCells::integerOf(record->order_side()) < 2 ? 1 : 2);
        }
        return ThemeColors::colorWithName("g-appColor");
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::FontRole:
        return Fonts::labelFontOfSize(13);
    default:
        return {};
    }
}

QVariant TradeListTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || static_cast<size_t>(section) >= m_columns.size()) {
        return {};
    }
    const std::string& column = m_columns[static_cast<size_t>(section)];
    switch (role) {
    case Qt::DisplayRole: {
        const auto entry = TradeListColumns::orderListColumn(column, orderListsInEnglish());
        return localizedText(entry ? entry->titleKey : column);
    }
    case Qt::ForegroundRole:
        return ThemeColors::colorWithName("g-appSecondColor");
    case Qt::DecorationRole: {
        const auto& arrow = m_list.sortState().arrowColumn();
        if (arrow != column) {
            return {};
        }
        const QImage image =
            ImageUtils::imageWithName(m_list.sortState().isASC() ? "marketArrowUP" : "marketArrowDown");
        if (image.isNull()) {
            return {};
        }
        return arrowIconOf(image);
    }
    default:
        return {};
    }
}

// ---- pane ----

TradeListPane::TradeListPane(TradeListController& list, QWidget* parent) : QWidget(parent), m_list(list) {
    m_model = new TradeListTableModel(list, this);
    m_table = new DrawnRowsTable(this);
    m_table->setFrameShape(QFrame::NoFrame);
    // Without a frame its header, rows, bars and their corner cover it whole: the pane under the header
    // is not painted first at every resize.
    m_table->setAttribute(Qt::WA_OpaquePaintEvent);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setRowHeight(kRowHeight);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    paintTradeListTable(m_table);
    m_table->rowCountSource = [this] { return m_model->rowCount(); };
    m_table->cellSource = [this](int row, int column) {
        return DrawnRowsTable::cellOf(*m_model, row, column);
    };
    m_table->onHeaderClicked = [this](int section) {
        if (section >= 0 && static_cast<size_t>(section) < m_model->columns().size()) {
            m_list.clickColumn(m_model->columns()[static_cast<size_t>(section)]);
        }
    };
    m_table->onRowClicked = [this](int row) {
        const auto record = m_model->recordAt(row);
        if (!record) {
            return;
        }
        m_selectedOrder = orderKeyOf(record.get());
        m_selectedFilledQty = record->filled_qty();
        if (m_selection && m_table->isVisible()) {
            const int32_t market = TraderTools::getMarketSignToMarkettyid(record->market_code().value_or(""));
            m_selection->setStockCode(
                TraderTools::allocString_FullCode_NEW(record->stock_code().value_or(""), market));
        }
        if (onSelect) {
            onSelect(row);
        }
    };
    m_table->onRowDoubleClicked = [this](int row) {
        if (onDoubleClick && m_model->recordAt(row)) {
            onDoubleClick(row);
        }
    };
    list.onRowsChanged = [this] { rowsChanged(); };
    list.onTipChanged = [this](const std::optional<std::string>& key) { showTip(key); };
    list.onPrompt = [this](const std::string& message, bool isKey) {
        const QString text = isKey ? localizedText(message) : qText(message);
        if (!text.isEmpty()) {
            XQPromptView::showError(text, this);
        }
    };
}

void TradeListPane::applyColumns(std::vector<std::string> columns) {
    m_model->setColumns(std::move(columns));
    std::vector<DrawnColumn> drawn(m_model->columns().size());
    for (size_t i = 0; i < drawn.size(); ++i) {
        if (const auto entry =
                TradeListColumns::orderListColumn(m_model->columns()[i], orderListsInEnglish())) {
            drawn[i].width = entry->width;
        }
        if (columnFloor) {
            drawn[i].width = std::max(drawn[i].width, columnFloor(m_model->columns()[i]));
        }
    }
    m_table->setColumns(std::move(drawn));
    readHeader();
    m_table->reload();
}

void TradeListPane::readHeader() {
    m_table->setHeaderTitles(
        DrawnRowsTable::headerTitlesOf(*m_model, static_cast<int>(m_model->columns().size())));
}

void TradeListPane::rowsChanged() {
    // The selection follows the row index, as the lists have always done.
    const int row = m_table->selectedRow();
    m_model->reload();
    m_table->reload();
    const auto& columns = m_model->columns();
    for (size_t c = 0; c < columns.size(); ++c) {
        if (std::find(kDataColumns.begin(), kDataColumns.end(), columns[c]) != kDataColumns.end())
            m_table->widenColumnToCells(static_cast<int>(c));
    }
    if (const auto marked = m_list.markedRow()) {
        // A row the list points out is selected and brought into view.
        m_table->selectRow(static_cast<int>(*marked));
        m_table->scrollToRow(static_cast<int>(*marked));
    } else if (row >= 0) {
        m_table->selectRow(row);
    }
    // The sort arrow follows the last sorted column.
    readHeader();
    const int selected = m_table->selectedRow();
    const auto record = m_model->recordAt(selected);
    const auto order = orderKeyOf(record.get());
    const auto filled = record ? record->filled_qty() : std::nullopt;
    if (order != m_selectedOrder) {
        m_selectedOrder = order;
        m_selectedFilledQty = filled;
        if (onSelectionMoved) onSelectionMoved(order ? selected : -1);
    } else if (order && filled != m_selectedFilledQty) {
        m_selectedFilledQty = filled;
        if (onSelectedOrderFilled) onSelectedOrderFilled(selected);
    }
}

void TradeListPane::showTip(const std::optional<std::string>& key) {
    if (key) {
        TableHelpers::showTipsWithString(m_table, localizedText(*key));
    } else {
        TableHelpers::removeTips(m_table);
    }
}

void TradeListPane::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_table->setGeometry(rect());
}

// ---- status cell ----

void TradeOrderStatusCell::install(DrawnRowsTable& table) {
    table.paintCell = [this](QPainter& painter, const QStyleOptionViewItem& option, int row, int column) {
        return paint(painter, option, row, column);
    };
    table.releaseInCell = [this, &table](int row, int column, const QPoint& at) {
        const QRect cell = table.cellRect(row, column);
        // The press has moved the highlight to the button's row: that order is the one picked, as a click
        // elsewhere in its row picks it, so its fills show while its question is asked.
        const Hits buttons = hits(cell, row, column);
        if ((buttons.cancel.contains(at) || buttons.modify.contains(at)) && table.onRowClicked) {
            table.onRowClicked(row);
        }
        return release(cell, row, column, at);
    };
}

namespace {

// The English gaps around the buttons, and the room kept at the cell's right edge.
constexpr int kEnglishGap = 2;
constexpr int kEnglishRightMargin = 4;
// The states an order with buttons shows (it is still open), by their keys.
constexpr std::array<std::string_view, 5> kOpenStateKeys{"已挂牌", "部分成交", "待批", "等待触发", "未知"};

int textRoom(const QFontMetrics& metrics, std::string_view key) {
    return metrics.horizontalAdvance(localizedText(key)) + 4;
}

}  // namespace

int TradeOrderStatusCell::englishColumnWidth() {
    if (!orderListsInEnglish()) {
        return 0;
    }
    const QFontMetrics metrics(Fonts::labelFontOfSize(12));
    int state = 0;
    for (const std::string_view key : kOpenStateKeys) {
        state = std::max(state, textRoom(metrics, key));
    }
    return state + kEnglishGap + textRoom(metrics, "撤单") + kEnglishGap + textRoom(metrics, "改单") +
           kEnglishRightMargin;
}

TradeOrderStatusCell::Hits TradeOrderStatusCell::hits(const QRect& cell, int row, int column) const {
    const auto record = m_model.recordAt(row);
    if (!record || column < 0 || static_cast<size_t>(column) >= m_model.columns().size() ||
        m_model.columns()[static_cast<size_t>(column)] != TradeListColumns::kStatus) {
        return {};
    }
    // The trading broker decides what is open, not the edition's organisation.
    const auto buttons = TodayOrderRules::rowButtons(*record, m_model.tradeOrg());
    if (!buttons.statusMode) {
        return {};
    }
    QFontMetrics metrics(Fonts::labelFontOfSize(12));
    int statusWidth = kStatusWidth;
    int cancelWidth = kButtonWidth;
    int modifyWidth = kButtonWidth;
    int gap = 3;
    int gap2 = 5;
    if (orderListsInEnglish()) {
        cancelWidth = textRoom(metrics, "撤单");
        modifyWidth = buttons.modify ? textRoom(metrics, "改单") : 0;
        gap = gap2 = kEnglishGap;
        // The buttons keep their whole words inside the cell; a state longer than the room left is elided.
        const int buttonsWidth = gap + cancelWidth + (buttons.modify ? gap2 + modifyWidth : 0);
        const QString state = m_model.data(m_model.index(row, column), Qt::DisplayRole).toString();
        statusWidth = std::clamp(metrics.horizontalAdvance(state) + 4, 0,
                                 std::max(0, cell.width() - buttonsWidth - kEnglishRightMargin));
    }
    Hits result;
    result.cancel = QRect(cell.left() + statusWidth + gap, cell.top() + 2, cancelWidth, 20);
    if (buttons.modify) {
        result.modify = QRect(result.cancel.right() + 1 + gap2, cell.top() + 2, modifyWidth, 20);
    }
    return result;
}

bool TradeOrderStatusCell::paint(QPainter& painter, const QStyleOptionViewItem& option, int row,
                                 int column) const {
    const Hits buttons = hits(option.rect, row, column);
    if (buttons.cancel.isNull()) {
        return false;
    }
    // The cell's background and selection only: the status text is drawn once, beside the buttons.
    QStyleOptionViewItem plain = option;
    plain.text.clear();
    plain.features &= ~QStyleOptionViewItem::HasDisplay;
    const QStyle* style = plain.widget ? plain.widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &plain, &painter, plain.widget);
    painter.save();
    painter.setFont(Fonts::labelFontOfSize(12));
    const QRect status(option.rect.left(), option.rect.top() + 2,
                       buttons.cancel.left() - option.rect.left() - 2, 20);
    painter.setPen(ThemeColors::colorWithName("g-appColor"));
    painter.drawText(status, Qt::AlignCenter,
                     painter.fontMetrics().elidedText(option.text, Qt::ElideRight, status.width()));
    painter.setPen(ThemeColors::colorWithName("g-green"));
    painter.drawText(buttons.cancel, Qt::AlignCenter, localizedText("撤单"));
    if (!buttons.modify.isNull()) {
        painter.setPen(kModifyColor);
        painter.drawText(buttons.modify, Qt::AlignCenter, localizedText("改单"));
    }
    painter.restore();
    return true;
}

bool TradeOrderStatusCell::release(const QRect& cell, int row, int column, const QPoint& at) const {
    const Hits buttons = hits(cell, row, column);
    if (!buttons.cancel.isNull() && buttons.cancel.contains(at)) {
        if (onCancel) {
            onCancel(row);
        }
        return true;
    }
    if (!buttons.modify.isNull() && buttons.modify.contains(at)) {
        if (onModify) {
            onModify(row);
        }
        return true;
    }
    return false;
}

}  // namespace kq
