/*
 * Builds a set of broker list widgets and the flat buttons used for tabs and plain titles. The
 * panels share two helpers for their title and table, and fill the table from a list of strings
 * they own. TradeLeftViewController nests the company panel and sizes it from an event filter,
 * while the name cell and the add panel place their children in resizeEvent(). The window at the
 * end puts the components together.
 */
#include "features/trade/ui/TradeBrokerListPanels.h"

#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <utility>

namespace kq {

namespace {

const QColor kPanelBackground(242, 246, 247);

QLabel* titleLabel(QWidget* parent) {
    auto* label = new QLabel(localizedText("模拟交易"), parent);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(Fonts::systemFontOfSize(14));
    label->setStyleSheet(
        QStringLiteral("color: rgb(51,51,51); background: rgb(243,244,244);"
                       " border: 1px solid rgb(217,217,217); padding-left: 4px;"));
    return label;
}

// The table starts with one stretched column and no rows. Callers must set the row count before
// they place items, as an item needs an existing row.
QTableWidget* brokerTable(QWidget* parent) {
    auto* table = new QTableWidget(0, 1, parent);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The default size also applies to rows added later, so reloading needs no height calls.
    table->verticalHeader()->setDefaultSectionSize(TradeCompanyViewController::kRowHeight);
    table->setAlternatingRowColors(true);
    table->setFocusPolicy(Qt::NoFocus);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setHorizontalHeaderItem(0, new QTableWidgetItem(localizedText("添加券商")));
    return table;
}

// Draws what a flat title button's former style sheet drew (the title's colour and a background, no border;
// a checked pair for the tabs) without the sheet: it polished each button through the sheet machinery when
// the button was made.
class FlatTitleButton : public QPushButton {
public:
    // An invalid QColor means no colour. The checked pair is used only while a checkable button is
    // checked.
    struct Colours {
        QColor title;
        QColor background;  // none: nothing filled
        QColor checkedTitle;
        QColor checkedBackground;
    };
    FlatTitleButton(const QString& title, Colours colours, QWidget* parent)
        : QPushButton(title, parent), m_colours(std::move(colours)) {
        setFlat(true);
    }

    // The sheet's box had no border and no padding: the title's size.
    QSize sizeHint() const override { return fontMetrics().size(Qt::TextShowMnemonic, text()); }
    // The minimum equals the hint, so a layout does not squeeze the button below the size of its
    // title.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    // Fills the background first and then has the style draw just the label. The bevel is not
    // requested, so no frame appears whatever the style.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const bool checked = isCheckable() && isChecked();
        const QColor& background = checked ? m_colours.checkedBackground : m_colours.background;
        // A default-constructed QColor is invalid, so the fill is skipped and what lies beneath
        // shows through.
        if (background.isValid()) painter.fillRect(rect(), background);
        QStyleOptionButton option;
        initStyleOption(&option);
        // The colour goes into this paint's option; the widget's own palette stays as it was.
        option.palette.setColor(QPalette::ButtonText, checked ? m_colours.checkedTitle : m_colours.title);
        style()->drawControl(QStyle::CE_PushButtonLabel, &option, &painter, this);
    }

private:
    Colours m_colours;
};

}  // namespace

// Takes a text key, not a translated title. The theme colours are read once and stored by value,
// so a button already made keeps them if the theme changes later.
QPushButton* makeTradeTabButton(const char* key, QWidget* parent) {
    auto* button = new FlatTitleButton(
        localizedText(key),
        {ThemeColors::colorWithName("g-appColor"), ThemeColors::colorWithName("g-background2"),
         ThemeColors::colorWithName("main-tabSelectionTitle"),
         ThemeColors::colorWithName("main-tabSelection")},
        parent);
    button->setCheckable(true);
    button->setFont(Fonts::systemFontOfSize(12));
    return button;
}

QPushButton* makeFlatTitleButton(const QString& title, const QColor& color, QWidget* parent) {
    // Both states get the same title colour and no background, so being checked would not alter
    // the look.
    return new FlatTitleButton(title, {color, QColor(), color, QColor()}, parent);
}

TradeCompanyViewController::TradeCompanyViewController() = default;

std::unique_ptr<QWidget> TradeCompanyViewController::loadView() {
    auto root = std::make_unique<QWidget>();
    ViewHelpers::setBackgroundColor(root.get(), kPanelBackground);
    return root;
}

void TradeCompanyViewController::viewDidLoad() {
    QWidget* root = view();
    // One entry gives the table one row. The text shown is set on the item below, not taken from
    // this entry.
    m_dataSource = {""};
    m_hk = makeTradeTabButton("港股", root);
    m_hk->setChecked(true);
    m_mn = makeTradeTabButton("模拟交易", root);
    m_title = titleLabel(root);
    m_table = brokerTable(root);
    m_table->setRowCount(static_cast<int>(m_dataSource.size()));
    m_table->setItem(0, 0, new QTableWidgetItem(localizedText("添加券商")));
    // Selecting a row keeps it selected; the panel reports it to nobody, and a double click does nothing.
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* layout = new QVBoxLayout(root);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* tabs = new QHBoxLayout;
    tabs->setSpacing(0);
    for (QPushButton* button : {m_hk, m_mn}) {
        button->setFixedHeight(kTabHeight);
        tabs->addWidget(button);
    }
    tabs->addStretch();
    layout->addLayout(tabs);
    m_title->setFixedHeight(kTitleHeight);
    layout->addWidget(m_title);
    // The table takes the height left by the fixed parts: in a 700 high panel, 700 - 20 - 60 =
    // 620.
    layout->addWidget(m_table, 1);
}

// The labels get no layout; resizeEvent() gives them their places.
TradeCompanyNameCell::TradeCompanyNameCell(QWidget* parent) : QWidget(parent) {
    const QString style = QStringLiteral("color: %1; background: rgb(242,246,247); padding-left: 4px;");
    m_logo = new QLabel(this);
    m_logo->setAlignment(Qt::AlignCenter);
    m_name = new QLabel(localizedText("模拟交易"), this);
    m_name->setFont(Fonts::boldSystemFontOfSize(12));
    m_name->setStyleSheet(style.arg(QStringLiteral("rgb(48,143,255)")));
    m_status = new QLabel(localizedText("登录中"), this);
    m_status->setFont(Fonts::boldSystemFontOfSize(12));
    m_status->setStyleSheet(style.arg(QStringLiteral("rgb(70,70,70)")));
}

// QRect::right() is the last pixel inside, so adding 2 leaves a one pixel gap. At 300 by 75 the
// row height is 71, the logo covers x 1 to 60, the name 62 to 141, and the status starts at 143
// with width 300 - 1 - 143 = 156.
void TradeCompanyNameCell::resizeEvent(QResizeEvent*) {
    constexpr int kLogoWidth = 60;
    constexpr int kNameWidth = 80;
    const int rowHeight = height() - 4;
    m_logo->setGeometry(1, 2, kLogoWidth, rowHeight);
    m_name->setGeometry(m_logo->geometry().right() + 2, 2, kNameWidth, rowHeight);
    const int statusLeft = m_name->geometry().right() + 2;
    m_status->setGeometry(statusLeft, 2, width() - 1 - statusLeft, rowHeight);
}

TradeLeftViewController::TradeLeftViewController() = default;

void TradeLeftViewController::viewDidLoad() {
    // The child is handed over to this controller, and m_company is a plain pointer to it. The
    // cast holds because the object passed in is made as that very type.
    m_company = static_cast<TradeCompanyViewController*>(
        addChildViewController(std::make_unique<TradeCompanyViewController>()));
    m_company->view()->setParent(view());
    // The controller is not the widget, so it learns of size changes by filtering the view's
    // events. Without the filter the panel would get no geometry here.
    view()->installEventFilter(this);
}

// The panel follows the view's width but keeps its fixed height, so a shorter view cuts its lower
// part. The event still goes on to the base class.
bool TradeLeftViewController::eventFilter(QObject* watched, QEvent* event) {
    if (m_company && watched == view() && event->type() == QEvent::Resize) {
        m_company->view()->setGeometry(0, 0, view()->width(), kPanelHeight);
    }
    return ViewController::eventFilter(watched, event);
}

TradeAddCompanyView::TradeAddCompanyView(QWidget* parent) : QWidget(parent) {
    m_title = titleLabel(this);
    m_table = brokerTable(this);
}

// Appends without looking for duplicates: passing the same two rows twice leaves four entries.
// Call clearAllViewData() first to replace the list.
void TradeAddCompanyView::reloadNoticeListData(const std::vector<std::string>& rows) {
    m_dataSource.insert(m_dataSource.end(), rows.begin(), rows.end());
}

// Empties the stored rows alone; the table goes on showing the old ones until the next reload().
void TradeAddCompanyView::clearAllViewData() {
    m_dataSource.clear();
}

// A null sender skips just the button's check mark; the flag still flips and the table still
// reloads.
void TradeAddCompanyView::SetButtonClicked(QPushButton* sender) {
    if (sender) {
        sender->setChecked(!sender->isChecked());
    }
    m_flag = !m_flag;
    reload();
}

void TradeAddCompanyView::reload() {
    // Setting the count first drops surplus rows and makes room for new ones. setItem() then hands
    // each item to the table, which deletes the one it replaces.
    m_table->setRowCount(static_cast<int>(m_dataSource.size()));
    for (size_t row = 0; row < m_dataSource.size(); ++row) {
        m_table->setItem(static_cast<int>(row), 0,
                         new QTableWidgetItem(QString::fromStdString(m_dataSource[row])));
    }
}

// The title starts at -1 with height 60, so its bottom() is 58 and the table begins on that same
// pixel row, overlapping the title's lower edge. In a view 200 high the table gets 200 - 58 = 142.
void TradeAddCompanyView::resizeEvent(QResizeEvent*) {
    m_title->setGeometry(0, -1, width(), TradeCompanyViewController::kTitleHeight);
    const int top = m_title->geometry().bottom();
    m_table->setGeometry(0, top, width(), height() - top);
}

namespace {

// The window keeps its controllers alive as long as itself.
class BrokerListPanelsWindow : public QWidget {
public:
    BrokerListPanelsWindow() {
        setWindowTitle(QStringLiteral("TradeCompanyViewController / TradeAddCompanyView"));
        auto* layout = new QHBoxLayout(this);
        m_left.view()->setMinimumSize(220, 400);
        layout->addWidget(m_left.view());
        auto* column = new QVBoxLayout;
        auto* cell = new TradeCompanyNameCell(this);
        cell->setFixedHeight(TradeCompanyViewController::kRowHeight);
        column->addWidget(cell);
        auto* add = new TradeAddCompanyView(this);
        add->setMinimumSize(260, 200);
        column->addWidget(add, 1);
        m_afterClose.view()->setMinimumHeight(40);
        column->addWidget(m_afterClose.view());
        layout->addLayout(column);
        resize(560, 480);
    }

private:
    TradeLeftViewController m_left;
    KQAfterCloseMarketViewController m_afterClose;
};

}  // namespace

// The window is returned without being shown; the caller owns it, and the controllers inside go
// with it.
std::unique_ptr<QWidget> makeBrokerListPanelsWindow() {
    return std::make_unique<BrokerListPanelsWindow>();
}

}  // namespace kq
