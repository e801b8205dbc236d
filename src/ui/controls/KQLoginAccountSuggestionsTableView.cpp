/*
 * Shows a list of strings as rows, each with a label cut to the width and a delete button.
 * m_dataSource is the one source of the rows: a new list, a new width, a change of skin or a
 * deletion rebuilds them all from it in reloadData(). A click or Return goes to tableViewAction(),
 * a delete button to buttonAction() by way of the event queue. Both take a row number, check it
 * against m_dataSource and then tell the delegate, if there is one.
 */
#include "ui/controls/KQLoginAccountSuggestionsTableView.h"

#include "ui/ImageUtils.h"
#include "ui/PlainTexts.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/controls/XQButton.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace kq {

namespace {

// Written as #AARRGGBB, so that a translucent skin colour keeps its alpha inside a style sheet.
QString colorName(const char* key) {
    return ThemeColors::colorWithName(key).name(QColor::HexArgb);
}

// The delete button's cross; drawn when the bundle has no picture for it.
QImage closeImage() {
    QImage image = ImageUtils::imageWithName("userclose");
    if (!image.isNull()) {
        return image;
    }
    const int side = KQLoginAccountSuggestionsTableView::kButtonSide;
    // The picture is 32 by 32 pixels at a ratio of 2, so the painter works in a square of 16 and
    // the strokes run between 5 and 11. The ratio has to be set before the painter opens for these
    // coordinates to hold.
    image = QImage(side * 2, side * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ThemeColors::colorWithName("g-appSecondColor"), 1.4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(5, 5), QPointF(side - 5, side - 5));
    painter.drawLine(QPointF(side - 5, 5), QPointF(5, side - 5));
    return image;
}

}  // namespace

KQLoginAccountSuggestionsTableView::KQLoginAccountSuggestionsTableView(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);  // owned by the list
    layout->setContentsMargins(0, 0, 0, 0);
    m_tableView = new QListWidget(this);
    m_tableView->setFrameShape(QFrame::NoFrame);
    m_tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setFocusPolicy(Qt::NoFocus);
    m_tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(m_tableView);
    connect(m_tableView, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { tableViewAction(m_tableView->row(item)); });
    // Needs m_tableView, so it comes last; it gives the table its first colours and runs a reload
    // over the still empty list.
    changeSkinNotification();
}

void KQLoginAccountSuggestionsTableView::addItems(const QStringList& items) {
    // Replaces the whole list and does not append, which is why removeAllItems() can pass an empty
    // one.
    m_dataSource = items;
    reloadData();
}

void KQLoginAccountSuggestionsTableView::reloadData() {
    m_tableView->clear();
    for (int row = 0; row < m_dataSource.size(); ++row) {
        // Made with the table as its parent, the item is appended at once, so its row in the table
        // equals its index in m_dataSource. tableViewAction() relies on that match.
        auto* item = new QListWidgetItem(m_tableView);  // owned by the table
        item->setSizeHint(QSize(0, kRowHeight));
        auto* cell = new QWidget;  // owned by the table once set
        auto* layout = new QHBoxLayout(cell);
        layout->setContentsMargins(kInset, 0, kInset, 0);
        layout->setSpacing(kInset);
        auto* label = new QLabel(cell);
        // The accounts are the user's as typed: shown as they stand.
        label->setTextFormat(Qt::PlainText);
        label->setStyleSheet(
            QStringLiteral("color: %1; background: transparent;").arg(colorName("g-appColor")));
        // A long account is cut at its end, before the delete button.
        const int room = width() - 3 * kInset - kButtonSide;
        // The room leaves out three insets (left edge, gap before the button, right edge) and the
        // button: a width of 200 gives 200 - 24 - 16 = 160. At a width of 40 or less nothing is
        // left, and the whole text is set uncut.
        label->setText(room > 0 ? label->fontMetrics().elidedText(m_dataSource[row], Qt::ElideRight, room)
                                : m_dataSource[row]);
        label->setToolTip(plainToolTip(m_dataSource[row]));
        layout->addWidget(label, 1);
        XQButton* button = adoptByParent(XQButton::highlightButtonWithImage(closeImage()), cell);
        button->setFixedSize(kButtonSide, kButtonSide);
        // The row's widgets go with the reload: the deletion runs once the click has finished.
        button->addTarget([this, row] {
            // Run directly, buttonAction() would reload and destroy the button whose click is
            // still being handled. With the list as the context object, Qt drops the queued call
            // if the list is destroyed first.
            QMetaObject::invokeMethod(
                this, [this, row] { buttonAction(row); }, Qt::QueuedConnection);
        });
        layout->addWidget(button);
        m_tableView->setItemWidget(item, cell);
    }
}

void KQLoginAccountSuggestionsTableView::tableViewAction(int row) {
    // The table gives -1 when it has no current row, so a negative row is ordinary input and is
    // ignored.
    if (row < 0 || row >= m_dataSource.size() || !m_delegate) {
        return;
    }
    m_delegate->didSelectionChange(m_dataSource[row]);
}

void KQLoginAccountSuggestionsTableView::buttonAction(int row) {
    if (row < 0 || row >= m_dataSource.size()) {
        return;
    }
    // Copied out before the list changes, since the delegate is told last. With a, b, c and row 1,
    // the list becomes a, c and the delegate gets b with index 1, the row it had before.
    const QString removed = m_dataSource[row];
    QStringList remaining = m_dataSource;
    remaining.removeAt(row);
    m_dataSource = remaining;
    // The rows are rebuilt before the report, so the delegate finds dataSource() already without
    // the account and may call addItems() itself without being overwritten.
    reloadData();
    if (m_delegate) {
        m_delegate->actionFromStringValue(removed, row);
    }
}

void KQLoginAccountSuggestionsTableView::changeSkinNotification() {
    m_tableView->setStyleSheet(QStringLiteral("QListWidget { background: %1; border: none; }"
                                              "QListWidget::item:selected { background: transparent; }")
                                   .arg(colorName("g-background1")));
    // The label colours and the drawn crosses are fixed when a row is made, so the new skin
    // reaches them only through new rows.
    reloadData();
}

void KQLoginAccountSuggestionsTableView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The texts are cut to the width the list has now.
    if (event->oldSize().width() != width()) {
        reloadData();
    }
}

void KQLoginAccountSuggestionsTableView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Each reload clears the current row, so Return does nothing until a row is current again;
        // the key is still consumed here.
        tableViewAction(m_tableView->currentRow());
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace kq
