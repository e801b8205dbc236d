/*
 * Shows broker records as a scrolling list, with an optional letter strip that jumps to the first
 * record of a letter and an optional context menu that deletes a row. setDataSource takes the
 * records, picks the hint, fills the strip and rebuilds the table. m_records and the table rows
 * are kept in the same order, so a row number serves as the index into both. Clicks and deletions
 * are passed on to the delegate as such row numbers. One label over the table serves as both
 * loading notice and empty-result message.
 */
#include "features/tradelogin/ui/KQBrokerCerefListRecordViewController.h"

#include "foundation/AppSetting.h"
#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/controls/ElidedLabel.h"
#include "ui/controls/KQLetterButtonView.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>

#include <algorithm>
#include <initializer_list>
#include <set>

namespace kq {
namespace {

constexpr int kLetterWidth = 15;

// A missing value is shown as an empty text.
QString text(const std::optional<std::string>& value) {
    return QString::fromStdString(value.value_or(""));
}

// The row: the CE number on the left, the two name lines beside it.
class KQBrokerListRecordCellView : public QWidget {
public:
    KQBrokerListRecordCellView(const KQBrokerCerefListRecordModel& record, const QColor& color,
                               const AppSetting& setting) {
        cerefLabel = new QLabel(text(record.ceref), this);
        // The names are cut at their end where the row is too narrow, whole in their tooltips.
        nameLabel = new ElidedLabel(this);
        name2Label = new ElidedLabel(this);
        for (QLabel* label : std::initializer_list<QLabel*>{cerefLabel, nameLabel, name2Label}) {
            label->setFont(Fonts::systemFontOfSize(13));
            label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name()));
        }
        // The second line is the simplified Chinese name for that language and the traditional one
        // for any other setting.
        const bool simplified = setting.lang() == AppSetting::kLangSimplifiedChinese;
        nameLabel->setWholeText(text(record.Name));
        name2Label->setWholeText(text(simplified ? record.Name_CHS : record.Name_CHT));
    }
    void resizeEvent(QResizeEvent*) override {
        const int middle = height() / 2;
        const int line = nameLabel->sizeHint().height();
        // The number takes 13 to 88 and the names start at 88, so the columns line up from row to
        // row.
        cerefLabel->setGeometry(13, middle - line / 2, 75, line);
        // Leaves a margin of 13 on the right, so a row 300 wide gives the names 199; below 101 the
        // width stays at 0 instead of turning negative.
        const int nameWidth = std::max(0, width() - 88 - 13);
        // The two names sit 2 above and 2 below the middle: in a row 50 high with lines of 16 they
        // cover 7 to 23 and 27 to 43.
        nameLabel->setGeometry(88, middle - 2 - line, nameWidth, line);
        name2Label->setGeometry(88, middle + 2, nameWidth, line);
    }
    QLabel* cerefLabel = nullptr;
    ElidedLabel* nameLabel = nullptr;
    ElidedLabel* name2Label = nullptr;
};

// The list with its context menu for the delete item.
class RecordTable : public QListWidget {
public:
    explicit RecordTable(KQBrokerCerefListRecordViewController& pane) : m_pane(pane) {}
    void contextMenuEvent(QContextMenuEvent* event) override {
        // The mode is asked at each right-click, so setDeleted takes effect without rebuilding the
        // table.
        if (!m_pane.deleted()) {
            return;
        }
        // Below the last row indexAt gives an invalid index whose row is -1; the menu still opens,
        // with its item disabled.
        const int row = indexAt(event->pos()).row();
        QMenu menu;
        QAction* remove = menu.addAction(localizedText("删除"));
        remove->setEnabled(row >= 0);
        if (menu.exec(event->globalPos()) == remove && row >= 0) {
            m_pane.menuItemAction(row);
        }
    }

private:
    KQBrokerCerefListRecordViewController& m_pane;
};

}  // namespace

KQBrokerCerefListRecordViewController::KQBrokerCerefListRecordViewController(Mode mode,
                                                                             const AppSetting& setting,
                                                                             QWidget* parent)
    : QWidget(parent), m_mode(mode), m_setting(setting) {
    m_table = new RecordTable(*this);
    // RecordTable's constructor takes no parent, so ownership passes to this pane here.
    m_table->setParent(this);
    m_table->setFrameShape(QFrame::NoFrame);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The letter strip takes the place of the scroll bar. This and the strip are settled at
    // construction.
    m_table->setVerticalScrollBarPolicy(m_mode.alphabetLocation ? Qt::ScrollBarAlwaysOff
                                                                : Qt::ScrollBarAsNeeded);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setAlternatingRowColors(true);
    m_table->setStyleSheet(QStringLiteral("QListWidget { background: %1; alternate-background-color: %2; }"
                                          "QListWidget::item { border-bottom: 1px solid %3; }")
                               .arg(ThemeColors::colorWithName("g-background2").name(),
                                    ThemeColors::colorWithName("g-background1").name(),
                                    ThemeColors::colorWithName("g-seperator").name()));
    // Selection is switched off, so clicks are followed through itemClicked rather than through a
    // selection change.
    connect(m_table, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { tableViewAction(m_table->row(item)); });
    // m_letters stays null in the other modes, and later code tests the pointer instead of the
    // mode.
    if (m_mode.alphabetLocation) {
        m_letters = new KQLetterButtonView(this);
        m_letters->setFontSize(11);
        m_letters->addTarget([this](const QString& letter) { letterButtonAction(letter); });
    }
    m_hint = new QLabel(this);
    m_hint->setAlignment(Qt::AlignCenter);
    m_hint->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                              .arg(ThemeColors::colorWithName("g-appSecondColor").name()));
    m_hint->hide();
}

void KQBrokerCerefListRecordViewController::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutControls();
}

void KQBrokerCerefListRecordViewController::layoutControls() {
    const int tableWidth = m_letters ? width() - kLetterWidth : width();
    m_table->setGeometry(0, 0, tableWidth, height());
    if (m_letters) {
        m_letters->setGeometry(tableWidth, 0, kLetterWidth, height());
    }
    // The hint covers the table but not the letter strip.
    m_hint->setGeometry(0, 0, tableWidth, height());
}

// In result mode a broker the reader does not support is drawn fainter: lightened by 0.32 under
// skin 0, darkened by the same amount under the others. Such a row can still be clicked.
QColor KQBrokerCerefListRecordViewController::rowColor(const KQBrokerCerefRecord& record) const {
    const QColor color = ThemeColors::colorWithName("g-appColor");
    if (m_mode.showResult &&
        !KQBrokerCerefListReader::reader().supportBrokerWithCeref(record->ceref.value_or(""))) {
        return m_setting.skinType() == 0 ? ThemeColors::lightenColorByValue(color, 0.32f)
                                         : ThemeColors::darkenColorByValue(color, 0.32f);
    }
    return color;
}

void KQBrokerCerefListRecordViewController::setDataSource(Records records) {
    m_records = std::move(records);
    if (m_mode.showResult) {
        if (m_records.empty()) {
            showHint(localizedText("Search_mqzwxgsj"));
        } else {
            stopLoading();
        }
    }
    // An empty history says so: the chooser opens on it while it is empty, and a blank pane reads as one
    // still loading.
    if (m_mode.deleted) {
        if (m_records.empty()) {
            showHint(localizedText(kEmptyHistoryKey));
        } else {
            stopLoading();
        }
    }
    if (m_letters) {
        // The set drops duplicates and sorts: records with B, A, B and none give the keys A and B.
        std::set<std::string> letters;
        for (const auto& record : m_records) {
            if (record->NameStartLetterNew) {
                letters.insert(*record->NameStartLetterNew);
            }
        }
        QStringList keys;
        for (const auto& letter : letters) {
            keys << QString::fromStdString(letter);
        }
        m_letters->setKeys(keys);
    }
    reload();
}

// Builds one item per record in the order of m_records, which is what lets a row number index
// both. Colour and language are read as a row is built, so a change of theme or language shows
// after the next reload.
void KQBrokerCerefListRecordViewController::reload() {
    m_table->clear();
    for (const auto& record : m_records) {
        auto* item = new QListWidgetItem(m_table);
        item->setSizeHint(QSize(0, kRowHeight));
        m_table->setItemWidget(item, new KQBrokerListRecordCellView(*record, rowColor(record), m_setting));
    }
}

// Empties the pane without a message, unlike setDataSource with no records, which shows a hint in
// the result and history modes.
void KQBrokerCerefListRecordViewController::clean() {
    m_records.clear();
    reload();
    stopLoading();
}

void KQBrokerCerefListRecordViewController::showHint(const QString& hint) {
    m_hint->setText(hint);
    m_hint->show();
    m_hint->raise();
}

void KQBrokerCerefListRecordViewController::startLoading() {
    showHint(localizedText("Network_jiazaizhong"));
}

void KQBrokerCerefListRecordViewController::stopLoading() {
    m_hint->hide();
    m_hint->clear();
}

QString KQBrokerCerefListRecordViewController::hintText() const {
    // isVisibleTo asks whether the label would show if the pane did, so the answer also holds
    // before the pane is on screen.
    return m_hint->isVisibleTo(this) ? m_hint->text() : QString();
}

// Neither the hint nor the rows change here; the empty-history text follows with the next
// setDataSource.
void KQBrokerCerefListRecordViewController::setDeleted(bool deleted) {
    m_mode.deleted = deleted;
}

void KQBrokerCerefListRecordViewController::letterButtonAction(const QString& letter) {
    for (size_t row = 0; row < m_records.size(); ++row) {
        // The first match wins, so with records sorted by letter the list jumps to the start of
        // that letter's group. A letter without a record leaves the list where it is.
        if (text(m_records[row]->NameStartLetterNew) == letter) {
            m_table->scrollToItem(m_table->item(static_cast<int>(row)), QAbstractItemView::PositionAtTop);
            return;
        }
    }
}

void KQBrokerCerefListRecordViewController::tableViewAction(int row) {
    m_table->clearSelection();
    // row() gives -1 for an item that is not in the list, so the range is checked before the
    // delegate hears of it.
    if (row >= 0 && row < static_cast<int>(m_records.size()) && m_delegate) {
        m_delegate->listViewController(this, row);
    }
}

void KQBrokerCerefListRecordViewController::menuItemAction(int row) {
    // The menu runs its own event loop and the records may have changed while it was open, so the
    // row is checked again.
    if (row < 0 || row >= static_cast<int>(m_records.size())) {
        return;
    }
    // Works on a copy that goes through setDataSource, so letters, table and empty-history hint
    // are all brought up to date.
    Records kept = m_records;
    kept.erase(kept.begin() + row);
    setDataSource(std::move(kept));
    if (m_delegate) {
        // The row is the position before the removal, while this pane's own list is already one
        // shorter; a delegate must apply it to its own list, not look it up here.
        m_delegate->listViewControllerRemoveAtRow(this, row);
    }
}

}  // namespace kq
