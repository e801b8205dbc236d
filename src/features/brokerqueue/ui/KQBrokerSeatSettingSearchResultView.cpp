#include "features/brokerqueue/ui/KQBrokerSeatSettingSearchResultView.h"

#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QWheelEvent>

namespace kq {

namespace {

// Return in the list chooses its highlighted row.
class SearchResultList : public QListWidget {
public:
    std::function<void()> returned;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && returned) {
            returned();
            return;
        }
        QListWidget::keyPressEvent(event);
    }
};

}  // namespace

KQBrokerSeatSettingSearchResultView::KQBrokerSeatSettingSearchResultView(QWidget* parent) : QWidget(parent) {
    auto* list = new SearchResultList();
    list->setParent(this);
    list->returned = [this] { tableViewAction(); };
    m_table = list;
    m_table->setGeometry(kListLeft, 0, kListWidth, kListHeight);
    QPalette palette = m_table->palette();
    palette.setColor(QPalette::Base, ThemeColors::colorWithName("g-background1"));
    palette.setColor(QPalette::Text, ThemeColors::colorWithName("g-appColor"));
    m_table->setPalette(palette);
    QObject::connect(m_table, &QListWidget::itemClicked, this, [this] { tableViewAction(); });
    m_nothing = new QLabel(localizedText("无结果"), this);
    QPalette note = m_nothing->palette();
    note.setColor(QPalette::WindowText, QColor(135, 146, 159));
    m_nothing->setPalette(note);
    QFont font = m_nothing->font();
    font.setPointSizeF(16);
    m_nothing->setFont(font);
    m_nothing->adjustSize();
    m_nothing->move(kListLeft + (kListWidth - m_nothing->width()) / 2,
                    (kListHeight - m_nothing->height()) / 2);
    m_nothing->hide();
}

void KQBrokerSeatSettingSearchResultView::addItems(const std::optional<std::vector<std::string>>& names) {
    m_table->clear();
    const bool empty = !names || names->empty();
    m_nothing->setVisible(empty);
    if (empty) return;
    for (const auto& name : *names) {
        auto* item = new QListWidgetItem(QString::fromStdString(name), m_table);
        item->setSizeHint(QSize(kListWidth, kRowHeight));
    }
    m_table->setCurrentRow(0);
}

void KQBrokerSeatSettingSearchResultView::focusList() {
    m_table->setFocus();
    if (m_table->count() > 1) m_table->setCurrentRow(1);
}

void KQBrokerSeatSettingSearchResultView::insertNewline() {
    tableViewAction();
}

void KQBrokerSeatSettingSearchResultView::tableViewAction() {
    const int row = m_table->currentRow();
    if (row < 0 || row >= m_table->count() || !m_chosen) return;
    m_chosen(m_table->item(row)->text().toStdString());
}

void KQBrokerSeatSettingSearchResultView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, static_cast<int>(0.8 * 255)));
}

void KQBrokerSeatSettingSearchResultView::mousePressEvent(QMouseEvent*) {
    // Beside the list: the overlay goes.
    hide();
    if (m_dismissed) m_dismissed();
}

void KQBrokerSeatSettingSearchResultView::wheelEvent(QWheelEvent* event) {
    // The form beneath does not scroll.
    event->accept();
}

}  // namespace kq
