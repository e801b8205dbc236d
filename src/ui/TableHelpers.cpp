/*
 * Helpers without state of their own: a tip exists only as a child of the table's parent, with its
 * tag in a widget property. Showing and removing both find it through tipView(), which works the
 * tag out again from the table's address. A TipCentring object, itself a child of the tip, follows
 * the table's moves and resizes.
 */
#include "ui/TableHelpers.h"

#include "ui/Fonts.h"
#include "ui/QtOwnership.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPalette>
#include <QPointer>

#include <memory>
#include <typeinfo>

namespace kq {

namespace {

constexpr uint64_t kTagDivisor = 567;
constexpr uint64_t kTagSpread = 15;
constexpr int kTagBase = -100;

// Keeps a tip centred on its table; refers to the table without keeping it alive. The table is held as a
// plain widget: the filter still sees its events while it is being destroyed, when it is no longer a scroll
// area and a pointer downcast to one would be undefined.
class TipCentring : public QObject {
public:
    TipCentring(QAbstractScrollArea* table, QLabel* tip) : m_table(table), m_tip(tip) {
        table->installEventFilter(this);
        centre();
    }

    void centre() {
        if (m_table && m_tip) {
            // Sized first, because the position depends on the tip's width and height.
            m_tip->adjustSize();
            // Table and tip are siblings, so this geometry is already in the tip's coordinates. A
            // table of 200 × 100 at (0, 0) has its centre at (99, 49); a tip of 60 × 20 goes to
            // (69, 39).
            const QRect frame = m_table->geometry();
            m_tip->move(frame.center() - QPoint(m_tip->width() / 2, m_tip->height() / 2));
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_table && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
            centre();
        }
        return false;
    }

private:
    QPointer<QWidget> m_table;
    QPointer<QLabel> m_tip;
};

}  // namespace

void TableHelpers::reloadDataKeepingSelection(QAbstractItemView* table) {
    if (!table) {
        return;
    }
    const QItemSelectionModel* selection = table->selectionModel();
    const QModelIndexList rows = selection ? selection->selectedRows() : QModelIndexList();
    // Read before reset(), which clears the selection. With several rows selected only the first
    // in the list is kept; -1 makes selectRow() clear.
    const int64_t row = rows.isEmpty() ? -1 : rows.first().row();
    table->reset();
    table->viewport()->update();
    selectRow(table, row);
}

void TableHelpers::hideStyleSelection(QAbstractItemView* table) {
    if (!table) {
        return;
    }
    QPalette palette = table->palette();
    // Each colour group has its own highlight, so a table in an inactive window or a disabled one
    // needs it cleared too.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Highlight, Qt::transparent);
    }
    table->setPalette(palette);
}

void TableHelpers::selectRow(QAbstractItemView* table, int64_t row) {
    if (!table || !table->model() || !table->selectionModel()) {
        return;
    }
    QItemSelectionModel* selection = table->selectionModel();
    if (row < 0 || row >= table->model()->rowCount(table->rootIndex())) {
        selection->clearSelection();
        return;
    }
    const QModelIndex index = table->model()->index(static_cast<int>(row), 0, table->rootIndex());
    selection->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // NoUpdate moves the current index, where keyboard navigation starts, without changing the
    // selection just made.
    selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
}

// Gives -100 down to -114: address 5670 ÷ 567 is 10, 10 mod 15 is 10, so the tag is -110.
int TableHelpers::tipTagForTable(const QAbstractScrollArea* table) {
    const auto identity = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(table));
    return kTagBase - static_cast<int>((identity / kTagDivisor) % kTagSpread);
}

QWidget* TableHelpers::tipView(const QAbstractScrollArea* table) {
    QWidget* parent = table ? table->parentWidget() : nullptr;
    if (!parent) {
        return nullptr;
    }
    const int tag = tipTagForTable(table);
    // Searches descendants at every depth, not just direct children; the first one with the tag is
    // taken.
    for (QWidget* child : parent->findChildren<QWidget*>()) {
        const QVariant value = child->property(kTagProperty);
        if (value.isValid() && value.toInt() == tag) {
            return child;
        }
    }
    return nullptr;
}

QLabel* TableHelpers::showTipsWithString(QAbstractScrollArea* table, const std::optional<QString>& text) {
    if (!table || !text || !table->parentWidget()) {
        return nullptr;
    }
    QWidget* found = tipView(table);
    if (!found) {
        auto label = std::make_unique<QLabel>();
        // A table's tip may be a server's message: shown as it stands.
        label->setTextFormat(Qt::PlainText);
        label->setText(*text);
        label->setFont(Fonts::labelFontOfSize(kTipFontSize));
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor(kTipRed, kTipGreen, kTipBlue));
        label->setPalette(palette);
        label->setProperty(kTagProperty, tipTagForTable(table));
        QLabel* tip = adoptByParent(std::move(label), table->parentWidget());
        // As a child of the tip, the centring object goes when the tip does.
        adoptByParent(std::make_unique<TipCentring>(table, tip), tip);
        // A child added to a parent already on screen stays hidden until shown; raising it puts it
        // above the table.
        tip->show();
        tip->raise();
        found = tip;
    }
    // A subclass under the tag is someone else's view: leave its text alone.
    if (typeid(*found) == typeid(QLabel)) {
        auto* tip = static_cast<QLabel*>(found);
        tip->setText(*text);
        // The new text may change the tip's size, so it is centred again. TipCentring has no
        // Q_OBJECT, hence dynamic_cast.
        for (QObject* child : tip->children()) {
            if (auto* centring = dynamic_cast<TipCentring*>(child)) {
                centring->centre();
            }
        }
        return tip;
    }
    return nullptr;
}

// Absent text leaves a tip already shown as it is; only removeTips() takes it away.
void TableHelpers::updateTipsWithString(QAbstractScrollArea* table, const std::optional<QString>& text) {
    if (text) {
        showTipsWithString(table, text);
    }
}

void TableHelpers::removeTips(QAbstractScrollArea* table) {
    if (QWidget* tip = tipView(table)) {
        // Detached at once, so that tipView() no longer finds it while the deletion waits for the
        // event loop.
        tip->setParent(nullptr);
        tip->deleteLater();
    }
}

}  // namespace kq
