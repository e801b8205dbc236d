#include "features/trade/orders/ui/TradeListPane.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

#include "features/trade/core/TradeWindowSelection.h"
#include "features/trade/orders/core/TodayOrderRules.h"
#include "features/trade/orders/core/TradeListCells.h"
#include "foundation/AppSetting.h"
#include "trade/brokers/TraderTools.h"
#include "ui/CachedControlsStyle.h"
#include "ui/Fonts.h"
#include "ui/FrameGridTableStyle.h"
#include "ui/HintKeepingHeaderView.h"
#include "ui/ImageUtils.h"
#include "ui/LocalizedText.h"
#include "ui/TableHelpers.h"
#include "ui/ThemeColors.h"
#include "ui/controls/XQButton.h"
#include "ui/controls/XQPromptView.h"

namespace kq {

namespace {

QString qText(const std::string& text) {
    return QString::fromStdString(text);
}

const QColor kModifyColor{48, 143, 255};

// The table's rows on the list background, its header and scroll bars in the style's own colours, as the
// lists have always shown them.
void paintTradeListTable(QTableView* table) {
    table->setStyle(frameGridTableStyle());
    QPalette rows = table->palette();
    const QColor background = ThemeColors::colorWithName("market-background0");
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        rows.setColor(group, QPalette::Base, background);
    }
    table->setPalette(rows);
    table->viewport()->setPalette(rows);
    // Moved or resized with the order column at every depth switch, though they look the same.
    for (QWidget* part : std::initializer_list<QWidget*>{
             table->horizontalHeader(), table->horizontalScrollBar(), table->verticalScrollBar()}) {
        part->setStyle(CachedControlsStyle::shared());
    }
    const QPalette standard = table->style()->standardPalette();
    for (QWidget* part :
         std::initializer_list<QWidget*>{table->horizontalHeader(), table->verticalHeader(),
                                         table->horizontalScrollBar(), table->verticalScrollBar()}) {
        part->setPalette(standard);
    }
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
        return qText(
            TradeListCells::displayText(m_list.kind(), column, *record, m_list.session().currTradeOrg()));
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
        // The header's style caches each section's pixels under its icon's key: an icon made anew at every
        // read would draw the sorted section afresh at every paint and fill the pixmap cache with copies.
        if (image.cacheKey() != m_arrowImageKey) {
            m_arrowIcon = QIcon(QPixmap::fromImage(image));
            m_arrowImageKey = image.cacheKey();
        }
        return m_arrowIcon;
    }
    default:
        return {};
    }
}

// ---- pane ----

TradeListPane::TradeListPane(TradeListController& list, QWidget* parent) : QWidget(parent), m_list(list) {
    m_model = new TradeListTableModel(list, this);
    m_table = new QTableView(this);
    // Resized with the panel at every depth switch: the header is not measured again for it.
    m_table->setHorizontalHeader(new HintKeepingHeaderView(Qt::Horizontal, m_table));
    m_table->setModel(m_model);
    m_table->setFrameShape(QFrame::NoFrame);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setAlternatingRowColors(true);
    ThemeColors::applyAlternatingRowColors(m_table);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setShowGrid(true);
    m_table->setGridStyle(Qt::SolidLine);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->horizontalHeader()->setSectionsClickable(true);
    m_table->horizontalHeader()->setHighlightSections(false);
    m_table->horizontalHeader()->setStretchLastSection(false);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    paintTradeListTable(m_table);

    QObject::connect(m_table->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (section >= 0 && static_cast<size_t>(section) < m_model->columns().size()) {
            m_list.clickColumn(m_model->columns()[static_cast<size_t>(section)]);
        }
    });
    QObject::connect(m_table, &QTableView::clicked, this, [this](const QModelIndex& index) {
        const auto record = m_model->recordAt(index.row());
        if (!record) {
            return;
        }
        if (m_selection && m_table->isVisible()) {
            const int32_t market = TraderTools::getMarketSignToMarkettyid(record->market_code().value_or(""));
            m_selection->setStockCode(
                TraderTools::allocString_FullCode_NEW(record->stock_code().value_or(""), market));
        }
        if (onSelect) {
            onSelect(index.row());
        }
    });
    QObject::connect(m_table, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (onDoubleClick && m_model->recordAt(index.row())) {
            onDoubleClick(index.row());
        }
    });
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
    for (size_t i = 0; i < m_model->columns().size(); ++i) {
        if (const auto entry =
                TradeListColumns::orderListColumn(m_model->columns()[i], orderListsInEnglish())) {
            m_table->setColumnWidth(static_cast<int>(i), entry->width);
        }
    }
}

void TradeListPane::rowsChanged() {
    // The selection follows the row index, as the lists have always done.
    const QModelIndexList selected = m_table->selectionModel()->selectedRows();
    const int row = selected.isEmpty() ? -1 : selected.front().row();
    m_model->reload();
    if (const auto marked = m_list.markedRow()) {
        // A row the list points out is selected and brought into view.
        TableHelpers::selectRow(m_table, static_cast<int64_t>(*marked));
        m_table->scrollTo(m_model->index(static_cast<int>(*marked), 0));
    } else if (row >= 0) {
        TableHelpers::selectRow(m_table, row);
    }
    m_table->horizontalHeader()->viewport()->update();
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

TradeOrderStatusDelegate::TradeOrderStatusDelegate(TradeListTableModel& model, QObject* parent)
    : QStyledItemDelegate(parent), m_model(model) {}

TradeOrderStatusDelegate::Hits TradeOrderStatusDelegate::hits(const QStyleOptionViewItem& option,
                                                              const QModelIndex& index) const {
    const auto record = m_model.recordAt(index.row());
    if (!record || m_model.columns()[static_cast<size_t>(index.column())] != TradeListColumns::kStatus) {
        return {};
    }
    // The trading broker decides what is open, not the edition's organisation.
    const auto buttons = TodayOrderRules::rowButtons(*record, m_model.tradeOrg());
    if (!buttons.statusMode) {
        return {};
    }
    const QRect cell = option.rect;
    QFontMetrics metrics(Fonts::labelFontOfSize(12));
    int statusWidth = kStatusWidth;
    int cancelWidth = kButtonWidth;
    int modifyWidth = kButtonWidth;
    int gap = 3;
    int gap2 = 5;
    if (orderListsInEnglish()) {
        statusWidth = metrics.horizontalAdvance(m_model.data(index, Qt::DisplayRole).toString()) + 4;
        cancelWidth = metrics.horizontalAdvance(localizedText("撤单")) + 4;
        modifyWidth = metrics.horizontalAdvance(localizedText("改单")) + 4;
        gap = gap2 = 2;
    }
    Hits result;
    result.cancel = QRect(cell.left() + statusWidth + gap, cell.top() + 2, cancelWidth, 20);
    if (buttons.modify) {
        result.modify = QRect(result.cancel.right() + 1 + gap2, cell.top() + 2, modifyWidth, 20);
    }
    return result;
}

void TradeOrderStatusDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
    const Hits buttons = hits(option, index);
    if (buttons.cancel.isNull()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The cell's background and selection only: the status text is drawn once, beside the buttons.
    QStyleOptionViewItem plain = option;
    initStyleOption(&plain, index);
    plain.text.clear();
    plain.features &= ~QStyleOptionViewItem::HasDisplay;
    const QStyle* style = plain.widget ? plain.widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &plain, painter, plain.widget);
    painter->save();
    painter->setFont(Fonts::labelFontOfSize(12));
    const QRect status(option.rect.left(), option.rect.top() + 2,
                       buttons.cancel.left() - option.rect.left() - 2, 20);
    painter->setPen(ThemeColors::colorWithName("g-appColor"));
    painter->drawText(status, Qt::AlignCenter,
                      painter->fontMetrics().elidedText(m_model.data(index, Qt::DisplayRole).toString(),
                                                        Qt::ElideRight, status.width()));
    painter->setPen(ThemeColors::colorWithName("g-green"));
    painter->drawText(buttons.cancel, Qt::AlignCenter, localizedText("撤单"));
    if (!buttons.modify.isNull()) {
        painter->setPen(kModifyColor);
        painter->drawText(buttons.modify, Qt::AlignCenter, localizedText("改单"));
    }
    painter->restore();
}

bool TradeOrderStatusDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                           const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const Hits buttons = hits(option, index);
        if (!buttons.cancel.isNull() && buttons.cancel.contains(mouse->position().toPoint())) {
            if (onCancel) {
                onCancel(index.row());
            }
            return true;
        }
        if (!buttons.modify.isNull() && buttons.modify.contains(mouse->position().toPoint())) {
            if (onModify) {
                onModify(index.row());
            }
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

}  // namespace kq
