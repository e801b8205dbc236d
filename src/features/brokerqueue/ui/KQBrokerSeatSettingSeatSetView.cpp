/*
 * Shows the seats held by a BrokerSeatGridModel as a scrolling grid of check boxes and sends the
 * user's ticks back to it. The model holds the state: a public change goes to it first, then
 * reloadData() copies the seats into the boxes and report() tells the host whether its button may
 * be enabled. A click on a box skips the reload, since the box already shows its new state. Box i
 * stands for seat i throughout, and the click handlers and the scrolling in selectItem() rely on
 * that.
 */
#include "features/brokerqueue/ui/KQBrokerSeatSettingSeatSetView.h"

#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>

namespace kq {

namespace {

// The title of a seat its covering filter fixes.
const QColor kCoveredSeatColor(136, 146, 158);

}  // namespace

KQBrokerSeatSettingSeatSetView::KQBrokerSeatSettingSeatSetView(QWidget* parent) : QWidget(parent) {
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_cells = new QWidget();
    m_grid = new QGridLayout(m_cells);
    m_grid->setSpacing(kSpacing);
    m_grid->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // The cells widget was made without a parent; the scroll area takes ownership of it here.
    m_scroll->setWidget(m_cells);
    // Created after the scroll area, so the note stacks above it.
    m_note = new QLabel(localizedText("未选中任何券商"), this);
    QPalette palette = m_note->palette();
    palette.setColor(QPalette::WindowText, QColor(135, 146, 159));
    m_note->setPalette(palette);
    m_menu = std::make_unique<QMenu>();
}

void KQBrokerSeatSettingSeatSetView::setItems(const std::vector<std::string>& titles) {
    m_model.setItems(titles);
    m_note->setVisible(m_model.showsNothingNote());
    reloadData();
    report();
}

void KQBrokerSeatSettingSeatSetView::setFilterArray(const BrokerSeatGridModel::Filters& filters,
                                                    int16_t type) {
    m_model.setFilterArray(filters, type);
    reloadData();
    report();
}

// A title the model does not accept changes nothing and sends no report. Otherwise the boxes are
// refreshed and the matching one is scrolled into view.
void KQBrokerSeatSettingSeatSetView::selectItem(const std::string& title) {
    if (!m_model.selectItem(title)) return;
    reloadData();
    report();
    const auto& seats = m_model.seats();
    for (size_t i = 0; i < seats.size(); ++i) {
        if (seats[i].title == title) m_scroll->ensureWidgetVisible(m_boxes[i]);
    }
}

void KQBrokerSeatSettingSeatSetView::selectAllSeats(bool select) {
    m_model.selectAllSeats(select);
    reloadData();
    report();
}

void KQBrokerSeatSettingSeatSetView::deleteCurrentSelections() {
    m_model.deleteCurrentSelections();
    reloadData();
    report();
}

void KQBrokerSeatSettingSeatSetView::reloadData() {
    const auto& seats = m_model.seats();
    // Surplus boxes go from the back, so the remaining ones keep the index their click handler
    // captured. Each is hidden at once because deleteLater() waits for the event loop.
    while (m_boxes.size() > seats.size()) {
        QCheckBox* box = m_boxes.back();
        m_grid->removeWidget(box);
        box->hide();
        box->deleteLater();
        m_boxes.pop_back();
    }
    for (size_t i = m_boxes.size(); i < seats.size(); ++i) {
        auto* box = new QCheckBox(m_cells);
        box->setFixedSize(kCellWidth, kCellHeight);
        // The handler listens to clicked, which setChecked() does not emit, so reloadData() can
        // set ticks without writing them back into the model.
        QObject::connect(box, &QCheckBox::clicked, this, [this, i](bool checked) {
            m_model.setSelected(i, checked);
            report();
        });
        // Boxes fill the grid row by row: with four columns, index 5 lands in row 1, column 1.
        m_grid->addWidget(box, static_cast<int>(i) / kColumns, static_cast<int>(i) % kColumns);
        box->show();
        m_boxes.push_back(box);
    }
    for (size_t i = 0; i < seats.size(); ++i) {
        QCheckBox* box = m_boxes[i];
        box->setText(QString::fromStdString(seats[i].title));
        // A covered seat shows ticked and cannot change.
        box->setChecked(seats[i].selected || !seats[i].enabled);
        box->setEnabled(seats[i].enabled);
        QPalette palette = box->palette();
        palette.setColor(QPalette::WindowText,
                         seats[i].enabled ? ThemeColors::colorWithName("g-appColor") : kCoveredSeatColor);
        box->setPalette(palette);
    }
}

void KQBrokerSeatSettingSeatSetView::report() {
    if (m_changed) m_changed(m_model.buttonEnable());
}

QMenu* KQBrokerSeatSettingSeatSetView::contentMenu() {
    // Clearing deletes the action the menu owned along with its connection, so repeated openings
    // do not stack handlers.
    m_menu->clear();
    const auto item = m_model.menuItem();
    QAction* action =
        m_menu->addAction(localizedText(item == BrokerSeatGridModel::MenuItem::kClearAll ? "全清" : "全选"));
    action->setEnabled(item != BrokerSeatGridModel::MenuItem::kNone);
    QObject::connect(action, &QAction::triggered, this, [this] {
        m_model.selectAllItemAction();
        reloadData();
        report();
    });
    return m_menu.get();
}

void KQBrokerSeatSettingSeatSetView::contextMenuEvent(QContextMenuEvent* event) {
    // popup() returns while the menu is still open, which is why the menu is a member and not a
    // local.
    contentMenu()->popup(event->globalPos());
}

void KQBrokerSeatSettingSeatSetView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_scroll->setGeometry(rect());
    // The note takes its text's size first, as the centring below reads its width and height.
    m_note->adjustSize();
    m_note->move((width() - m_note->width()) / 2, (height() - m_note->height()) / 2);
}

}  // namespace kq
