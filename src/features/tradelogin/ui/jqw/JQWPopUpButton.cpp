/*
 * Implements the area-code drop-down: a button that shows the chosen code, and a list of regions
 * in a suggestion window that is created on first use and then kept. setItems() stores the rows
 * here and in the table under the same indices, which lets a clicked row number stand for the same
 * region in both. A click runs from the list through clickRow() and the selection callback to
 * didSelected(), which closes the window and lets selectItemAtIndex() change the title.
 */
#include "features/tradelogin/ui/jqw/JQWPopUpButton.h"

#include "foundation/AppSetting.h"
#include "ui/Fonts.h"
#include "ui/ImageUtils.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/controls/KQSuggestionWindow.h"
#include "ui/controls/XQButton.h"

#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>

namespace kq {
namespace {

constexpr int kCellInset = 6;
constexpr double kTitleFontSize = 14;
constexpr int kArrowGap = 2;

// A row without a colour key takes the general text colour.
QColor colorOf(const std::optional<std::string>& key) {
    return ThemeColors::colorWithName(key ? *key : std::string("g-appColor"));
}

void colour(QLabel& label, const QColor& color) {
    label.setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name()));
}

}  // namespace

JQWContentTableViewCell::JQWContentTableViewCell(QWidget* parent) : QWidget(parent) {
    m_left = new QLabel(this);
    m_right = new QLabel(this);
    m_right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel* label : {m_left, m_right}) {
        label->setFont(Fonts::labelFontOfSize(13));
        colour(*label, ThemeColors::colorWithName("g-appColor"));
    }
    // Makes the cell paint its palette's Window colour, which addItems() sets for each row.
    // Without it, row backgrounds would not appear.
    setAutoFillBackground(true);
}

void JQWContentTableViewCell::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int half = width() / 2;
    // The name may use the whole row, while the code lies over the right half. For a width of 200
    // the name spans 6 to 194 and the code 100 to 194, so a very long name runs under the code.
    m_left->setGeometry(kCellInset, 0, width() - 2 * kCellInset, height());
    m_right->setGeometry(half, 0, width() - half - kCellInset, height());
}

JQWContentTableView::JQWContentTableView(QWidget* parent) : QWidget(parent) {
    m_table = new QListWidget(this);
    m_table->setFrameShape(QFrame::NoFrame);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Rows act like menu entries: itemClicked is still sent, but no row stays highlighted and the
    // list does not take the keyboard focus.
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setStyleSheet(QStringLiteral("QListWidget { background: %1; border: none; }")
                               .arg(ThemeColors::colorWithName("main-windowBG").name()));
    QObject::connect(m_table, &QListWidget::itemClicked, this,
                     [this](QListWidgetItem* item) { clickRow(m_table->row(item)); });
}

void JQWContentTableView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Leaves one pixel free on each side, the width of the border that suggestionWindow() sets for
    // some skins.
    m_table->setGeometry(rect().adjusted(1, 1, -1, -1));
}

// Replaces the whole list, despite the name. m_rows and the list items are filled in the same
// order, and clickRow() relies on that to find the model of a row.
void JQWContentTableView::addItems(const JQWAreaRows& rows) {
    m_rows = rows;
    m_table->clear();
    for (const auto& row : m_rows) {
        auto* item = new QListWidgetItem(m_table);
        // Only the height matters, as a vertical list stretches its rows to the width of the
        // viewport.
        item->setSizeHint(QSize(0, kRowHeight));
        auto* cell = new JQWContentTableViewCell;
        cell->lTextField()->setText(QString::fromStdString(row.lString));
        cell->rTextField()->setText(row.rString ? QStringLiteral("+") + QString::fromStdString(*row.rString)
                                                : QString());
        colour(*cell->lTextField(), colorOf(row.lTextColor));
        colour(*cell->rTextField(), colorOf(row.rTextColor));
        QPalette palette = cell->palette();
        palette.setColor(QPalette::Window,
                         row.bgColor ? ThemeColors::colorWithName(*row.bgColor) : Qt::transparent);
        cell->setPalette(palette);
        // The list takes ownership of the cell, so it must not be deleted elsewhere.
        m_table->setItemWidget(item, cell);
    }
}

JQWContentTableViewCell* JQWContentTableView::cellAt(int64_t index) const {
    // The range is checked on the 64-bit value, before the cast to int below could change it.
    if (index < 0 || index >= m_table->count()) {
        return nullptr;
    }
    return static_cast<JQWContentTableViewCell*>(m_table->itemWidget(m_table->item(static_cast<int>(index))));
}

void JQWContentTableView::clickRow(int64_t index) {
    // A row number of -1, which QListWidget::row() gives for an unknown item, is dropped here, as
    // is a click before a callback is set. The callback receives a reference into m_rows, which a
    // call to addItems() from inside it would invalidate.
    if (index >= 0 && index < static_cast<int64_t>(m_rows.size()) && m_didSelect) {
        m_didSelect(m_rows[static_cast<size_t>(index)], index);
    }
}

JQWPopUpButton::JQWPopUpButton(const AppSetting& setting, QWidget* parent)
    : QWidget(parent), m_setting(setting) {
    m_titleButton = adoptByParent(
        XQButton::highlightButtonWithTitle(QStringLiteral("+86"), std::nullopt,
                                           TextAttributes{Fonts::systemFontOfSize(kTitleFontSize),
                                                          ThemeColors::colorWithName("g-appColor")}),
        this);
    m_titleButton->addTarget([this] { rightButtonAction(); });
    // The arrow stands right of the code; clicks go through it to the button.
    m_arrow = new QLabel(this);
    m_arrow->setPixmap(QPixmap::fromImage(ImageUtils::imageWithName("down_arrow")));
    m_arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
}

JQWPopUpButton::~JQWPopUpButton() = default;

void JQWPopUpButton::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_titleButton->setGeometry(rect());
    layoutArrow();
}

void JQWPopUpButton::layoutArrow() {
    const QSize arrow = m_arrow->sizeHint();
    const int titleWidth = QFontMetrics(Fonts::systemFontOfSize(kTitleFontSize)).horizontalAdvance(title());
    // A centred title ends at (width + title) / 2, and the arrow follows after the gap. With a
    // width of 60, a title of 30 and an arrow of 8 that is 45 + 2 = 47. A title of 50 would give
    // 57, so the arrow is held at 60 - 8 = 52 to stay inside.
    const int left = std::min(width() - arrow.width(), (width() + titleWidth) / 2 + kArrowGap);
    m_arrow->setGeometry(left, (height() - arrow.height()) / 2, arrow.width(), arrow.height());
}

// Creates the window and its table on the first call and returns the same window afterwards. The
// skin is read only at that moment. m_tableView is a plain pointer that is null until then, so
// methods that use the table call this first.
KQSuggestionWindow* JQWPopUpButton::suggestionWindow() {
    if (!m_window) {
        auto list = std::make_unique<JQWContentTableView>();
        m_tableView = list.get();
        m_tableView->setDidSelect(
            [this](const JQWContentTableViewModel& model, int64_t index) { didSelected(model, index); });
        if (m_setting.skinType() >= 1) {
            m_tableView->setStyleSheet(
                QStringLiteral("JQWContentTableView { border: 1px solid rgba(255,255,255,25); }"));
        }
        m_window = KQSuggestionWindow::windowWithSize(QSize(kListWidth, kListHeight));
        m_window->setContentView(list.release());  // the window keeps its content
    }
    return m_window.get();
}

void JQWPopUpButton::setItems(JQWAreaRows items) {
    m_items = std::move(items);
    // Called for its side effect, since the table must exist before it can be filled. The selected
    // index and the title stay as they were until selectItemAtIndex() runs.
    suggestionWindow();
    m_tableView->addItems(m_items);
}

void JQWPopUpButton::selectItemAtIndex(int64_t index) {
    // The lines below index m_items and dereference rString without further checks, so they depend
    // on this test. A refused index leaves the selection and the title unchanged.
    if (!JQWAreaList::isSelectable(m_items, index)) {
        return;
    }
    m_selectedIndex = index;
    // A row whose code is "852" gives the title "+852".
    m_titleButton->updateAttributedTitle(
        QStringLiteral("+") + QString::fromStdString(*m_items[static_cast<size_t>(index)].rString),
        std::nullopt);
}

void JQWPopUpButton::setEnabled(bool enabled) {
    // Only the inner button is switched, not this widget's own Qt state. QWidget::setEnabled() is
    // not virtual, so a call through a QWidget pointer would bypass this method.
    m_titleButton->setEnabled(enabled);
}

bool JQWPopUpButton::isEnabled() const {
    return m_titleButton->isEnabled();
}

QString JQWPopUpButton::title() const {
    return m_titleButton->attributedTitle().string();
}

void JQWPopUpButton::rightButtonAction() {
    auto* window = suggestionWindow();
    // The window is reused, so without this the list would reopen where it was last scrolled to.
    m_tableView->tableView()->scrollToTop();
    window->showForAttachView(this);
}

void JQWPopUpButton::didSelected(const JQWContentTableViewModel& model, int64_t index) {
    if (!model.isRegion()) {
        return;  // a header keeps the list open
    }
    suggestionWindow()->remove();
    // The index comes from the table's rows but is applied to m_items, which works because
    // setItems() gives both the same rows.
    selectItemAtIndex(index);
}

}  // namespace kq
