/*
 * Shows search results in a list view and passes the picked row number to a delegate. The model is
 * made with the controller, so rows can be set before the table is built; the table is created on
 * demand and placed in the controller's view. A click and Return inside the list take the same
 * path: both read the table's selection and report it, so the row must be selected before the
 * report is made.
 */
#include "ui/controls/SearchPopoverShowViewController.h"

#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"
#include "ui/controls/StockBaseInforTableCellView.h"

#include <QKeyEvent>
#include <QListView>

#include <utility>

namespace kq {

namespace {

// Typing a digit never jumps to a row: digits belong to the codes typed in the field.
class SearchResultListView : public QListView {
public:
    using QListView::QListView;

    void keyboardSearch(const QString& search) override {
        if (!search.isEmpty() && search.front().isDigit()) {
            return;
        }
        // Other text goes to Qt's search, which compares it with the display text, here the stock
        // code.
        QListView::keyboardSearch(search);
    }

    std::function<void()> m_returnPressed;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // The key is consumed here, so Qt's own handling of Return does not run as well. Without a
        // callback it goes to the base class.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_returnPressed) {
            m_returnPressed();
            return;
        }
        QListView::keyPressEvent(event);
    }
};

}  // namespace

SearchPopoverShowViewController::SearchPopoverShowViewController()
    : m_model(adoptByParent(std::make_unique<SearchResultListModel>(), this)) {}

SearchPopoverShowViewController::~SearchPopoverShowViewController() = default;

std::unique_ptr<QWidget> SearchPopoverShowViewController::loadView() {
    return std::make_unique<QWidget>();
}

void SearchPopoverShowViewController::viewDidLoad() {
    ViewHelpers::addFullSubview(view(), tableView());
}

QListView* SearchPopoverShowViewController::tableView() {
    if (!m_tableView) {
        auto table = std::make_unique<SearchResultListView>();
        table->m_returnPressed = [this] { doubleActionWithTableView(); };
        table->setModel(m_model);
        // A view does not take ownership of its item delegate, so the table is made its parent.
        table->setItemDelegate(adoptByParent(std::make_unique<StockBaseInforTableCellView>(), table.get()));
        // Qt may then measure one row and use its size for all, so the delegate must give each row
        // the same size.
        table->setUniformItemSizes(true);
        table->setFrameShape(QFrame::NoFrame);
        table->setSelectionMode(QAbstractItemView::SingleSelection);
        table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // With the bars hidden the list still scrolls by wheel and through selectRow().
        table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        table->setMouseTracking(true);
        table->viewport()->setAttribute(Qt::WA_Hover);
        table->setMinimumWidth(kColumnWidth);
        QPalette palette = table->palette();
        palette.setColor(QPalette::Base, ThemeColors::colorWithName("g-background2"));
        table->setPalette(palette);
        m_tableView = adoptByParent(std::move(table), view());
        // One click picks.
        QObject::connect(m_tableView, &QListView::clicked, this, [this] { doubleActionWithTableView(); });
    }
    return m_tableView;
}

void SearchPopoverShowViewController::setArry(SearchResultListModel::Rows rows,
                                              std::vector<std::string> exchangeCodes) {
    // The model reset also clears the table's selection, so the owner must select a row again
    // afterwards.
    m_model->setRows(std::move(rows), std::move(exchangeCodes));
}

int64_t SearchPopoverShowViewController::selectedRow() {
    const QModelIndex current = tableView()->currentIndex();
    // The current index can outlive the selection, so it counts only while it is also selected.
    return current.isValid() && tableView()->selectionModel()->isSelected(current) ? current.row() : -1;
}

void SearchPopoverShowViewController::selectRow(int64_t row) {
    QListView* table = tableView();
    if (row < 0 || row >= m_model->rowCount()) {
        table->clearSelection();
        // clearSelection() leaves the current index in place, and keyboard movement would continue
        // from there.
        table->setCurrentIndex({});
        return;
    }
    const QModelIndex index = m_model->index(static_cast<int>(row));
    // In single selection mode, making a row current also selects it and drops the previous one.
    table->setCurrentIndex(index);
    table->scrollTo(index);
}

void SearchPopoverShowViewController::doubleActionWithTableView() {
    const int64_t row = selectedRow();
    if (row >= 0 && m_delegate) {
        m_delegate->getSelectIndexOfTableView(row);
    }
}

}  // namespace kq
