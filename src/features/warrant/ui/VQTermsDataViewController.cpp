/*
 * Lays out a panel with a frame strip over two borderless four-column tables, and refills those
 * tables with title-and-value rows. The constructor builds the widgets and gives both tables an
 * empty row list, so the section titles show before there is a contract. setModel then asks
 * VQTermsDataRows for a terms list and a live list and passes each to showRows, which replaces a
 * table's contents whole. No model is kept here, so a later change in one shows up after the next
 * setModel call.
 */
#include "features/warrant/ui/VQTermsDataViewController.h"

#include "ui/KQWindowFrameView.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kq {

namespace {

// The table belongs to the parent it is given. Editing, selection and focus are all off, which
// leaves the cells for display alone and keeps the tables out of the tab order.
QTableWidget* termsTable(QWidget* parent) {
    auto* table = new QTableWidget(parent);
    table->setColumnCount(4);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(VQTermsDataViewController::kRowHeight);
    // Each column as wide as its longest text, the spare width to the last: equal quarters cut the longer
    // titles and names.
    table->horizontalHeader()->setStretchLastSection(true);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setShowGrid(false);
    table->setFrameShape(QFrame::NoFrame);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    QPalette palette = table->palette();
    palette.setColor(QPalette::Base, ThemeColors::colorWithName("main-windowBG"));
    table->setPalette(palette);
    return table;
}

// The item has no owner yet: the caller must put it in a table with setItem, which takes it over.
QTableWidgetItem* termsItem(const std::string& text, const QColor& color) {
    auto* item = new QTableWidgetItem(QString::fromStdString(text));
    item->setForeground(color);
    return item;
}

// kNoColor marks a value without a colour of its own, which gets the theme's normal text colour.
// Any other number is looked up through colorWithValue.
QColor valueColor(int16_t colorValue) {
    return colorValue == VQTermsDataModel::kNoColor ? ThemeColors::colorWithName("g-appColor")
                                                    : ThemeColors::colorWithValue(colorValue);
}

}  // namespace

VQTermsDataViewController::VQTermsDataViewController(QWidget* parent)
    : QWidget(parent),
      m_windowFrameView(new KQWindowFrameView(this)),
      m_topTitle(new QLabel(this)),
      m_topTable(termsTable(this)),
      m_bottomTitle(new QLabel(this)),
      m_bottomTable(termsTable(this)) {
    ViewHelpers::setBackgroundColor(this, ThemeColors::colorWithName("main-windowBG"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, kBottomMargin);
    layout->setSpacing(0);
    m_windowFrameView->setFixedHeight(kFrameHeight);
    layout->addWidget(m_windowFrameView);
    auto* top = new QWidget(this);
    // The upper block is fixed and the lower one takes what remains. At kHeight that is 570 - 22 -
    // 185 - 24 = 339 pixels, its 6 pixel top margin included.
    top->setFixedHeight(kTermsHeight);
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(12, 6, 12, 0);
    topLayout->addWidget(m_topTitle);
    topLayout->addWidget(m_topTable);
    layout->addWidget(top);
    auto* bottomLayout = new QVBoxLayout;
    bottomLayout->setContentsMargins(12, 6, 12, 0);
    bottomLayout->addWidget(m_bottomTitle);
    bottomLayout->addWidget(m_bottomTable);
    layout->addLayout(bottomLayout);
    showRows(m_topTable, m_topTitle, localizedText(VQTermsDataRows::kTermsTitle), {});
    showRows(m_bottomTable, m_bottomTitle, localizedText(VQTermsDataRows::kLiveTitle), {});
}

void VQTermsDataViewController::setModel(VQWarrantTableViewModel& model,
                                         const VQWarrantTableViewModel* corrStockModel, int type,
                                         const VQTermsDataRows::Lookups& lookups) {
    // The underlying's model goes to the live rows alone; the terms rows come from the contract
    // itself.
    showRows(m_topTable, m_topTitle, localizedText(VQTermsDataRows::kTermsTitle),
             VQTermsDataRows::termsRows(model, type, lookups));
    showRows(m_bottomTable, m_bottomTitle, localizedText(VQTermsDataRows::kLiveTitle),
             VQTermsDataRows::liveRows(model, corrStockModel, type, lookups));
}

void VQTermsDataViewController::showRows(QTableWidget* table, QLabel* title, const QString& text,
                                         const std::vector<VQTermsDataModel>& rows) {
    title->setText(text);
    // The title's colour is set again on each fill, so the constructor needs no separate styling
    // step for the two labels.
    QPalette palette = title->palette();
    palette.setColor(QPalette::WindowText, ThemeColors::colorWithName("g-appColor"));
    title->setPalette(palette);
    const QColor titleColor = ThemeColors::colorWithName("g-appSecondColor");
    // Clearing deletes the old items but keeps the four columns, and the row count then follows
    // the new list. An empty list leaves a bare table under its title.
    table->clearContents();
    table->setRowCount(static_cast<int>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        const VQTermsDataModel& row = rows[i];
        const int r = static_cast<int>(i);
        table->setItem(r, 0, termsItem(row.leftTitle, titleColor));
        table->setItem(r, 1, termsItem(row.leftValue, valueColor(row.leftColorValue)));
        table->setItem(r, 2, termsItem(row.rightTitle, titleColor));
        table->setItem(r, 3, termsItem(row.rightValue, valueColor(row.rightColorValue)));
    }
    // This has to come after the items are in, because the widths are measured from their texts.
    table->resizeColumnsToContents();
}

}  // namespace kq
