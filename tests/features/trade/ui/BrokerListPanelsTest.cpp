/*
 * Checks the trade window's broker list widgets, its two kinds of custom-drawn buttons and the
 * table header columns, by building each widget directly and reading back its state, geometry or
 * pixels. The button tests work by comparison: a plain push button styled by a sheet serves as the
 * reference, the product's factory function makes the other, and both get the same state and size
 * before their grabbed images are compared. The header test depends on the shared default user
 * instead, so it resets that user before and after itself.
 */
#include "ScreenTest.h"

#include "features/trade/ui/TradeBrokerListPanels.h"
#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>

#include <memory>

namespace kq::test {
namespace {

class BrokerListPanelsTest : public ScreenTest {};

TEST_F(BrokerListPanelsTest, BrokerListPanelShowsOneAddBrokerRow) {
    TradeLeftViewController left;
    left.view()->resize(240, 800);
    left.view()->show();
    // Delivers the pending show, resize and layout events, so that the geometry read below is the
    // settled one.
    QApplication::processEvents();
    TradeCompanyViewController& panel = left.mTradeCompanyViewController();
    // The panel takes the full width but only 700 of the 800 points of height, so 100 remain below
    // it in the column.
    EXPECT_EQ(panel.view()->geometry(), QRect(0, 0, 240, 700));
    EXPECT_EQ(panel.dataSource(), std::vector<std::string>{""});
    ASSERT_EQ(panel.tableView()->rowCount(), 1);
    EXPECT_EQ(panel.tableView()->item(0, 0)->text(), QStringLiteral("添加券商"));
    EXPECT_TRUE(panel.SelectHKButton()->isChecked());
    EXPECT_FALSE(panel.SelectMNButton()->isChecked());
    // A picked row stays selected; a double click changes nothing.
    panel.tableView()->selectRow(0);
    // Emitting the table's own signal runs whatever is connected to it without synthesizing mouse
    // events, which could themselves change the selection checked next.
    emit panel.tableView()->cellDoubleClicked(0, 0);
    EXPECT_TRUE(panel.tableView()->item(0, 0)->isSelected());
    EXPECT_EQ(panel.tableView()->rowCount(), 1);
}

TEST_F(BrokerListPanelsTest, RowCellAndAddBrokerPanel) {
    TradeCompanyNameCell cell;
    cell.resize(300, 75);
    cell.show();
    QApplication::processEvents();
    EXPECT_EQ(cell.mTradeCompanyName()->text(), QStringLiteral("模拟交易"));
    EXPECT_EQ(cell.mLoginStatus()->text(), QStringLiteral("登录中"));
    EXPECT_TRUE(cell.ImageLogoView()->pixmap().isNull());
    // In a cell 75 high the logo starts at y 2 and is 71 high, which leaves 2 points free below it
    // as well.
    EXPECT_EQ(cell.ImageLogoView()->geometry(), QRect(1, 2, 60, 71));
    // QRect::right() is x + width - 1, so 298 in a cell 300 wide leaves one column free at the
    // right edge.
    EXPECT_EQ(cell.mLoginStatus()->geometry().right(), 298);

    TradeAddCompanyView add;
    add.resize(300, 400);
    EXPECT_TRUE(add.flag());
    add.reloadNoticeListData({"A", "B"});
    // Appended rows wait for the next reload.
    EXPECT_EQ(add.tableView()->rowCount(), 0);
    QPushButton toggle;
    toggle.setCheckable(true);
    // One click handler call does three things checked below: it flips the flag, checks the button
    // passed in and reloads the table, which only now shows the two appended rows.
    add.SetButtonClicked(&toggle);
    EXPECT_FALSE(add.flag());
    EXPECT_TRUE(toggle.isChecked());
    EXPECT_EQ(add.tableView()->rowCount(), 2);
    add.clearAllViewData();
    EXPECT_TRUE(add.dataSource().empty());

    auto window = makeBrokerListPanelsWindow();
    window->show();
    EXPECT_TRUE(window->isVisible());
}

// The account switches' tab button as it was: a style sheet with the theme's tab colours.
std::unique_ptr<QPushButton> tabButtonUnderSheet(const char* key) {
    auto button = std::make_unique<QPushButton>(localizedText(key));
    button->setCheckable(true);
    button->setFlat(true);
    button->setFont(Fonts::systemFontOfSize(12));
    // The first colour pair is the unchecked state, the second the checked one. QColor::name()
    // yields #RRGGBB, so any alpha in a theme colour does not reach the sheet.
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: none; }"
                                         "QPushButton:checked { color: %3; background: %4; }")
                              .arg(ThemeColors::colorWithName("g-appColor").name(),
                                   ThemeColors::colorWithName("g-background2").name(),
                                   ThemeColors::colorWithName("main-tabSelectionTitle").name(),
                                   ThemeColors::colorWithName("main-tabSelection").name()));
    return button;
}

// The tab buttons draw what their former style sheet drew, pixel for pixel, in each state and size the
// account column and the broker panel give them, and carry no sheet.
TEST_F(BrokerListPanelsTest, TabButtonsLookAsUnderTheirFormerStyleSheet) {
    struct Case {
        const char* key;
        bool checked;
        bool enabled;
        QSize size;
    };
    // All four pairings of checked and enabled occur, but not with every size: 60 by 24 is tried
    // only unchecked and enabled.
    const Case cases[] = {
        {"港股", true, true, {120, 30}},       {"港股", false, true, {120, 30}},
        {"模拟交易", true, true, {121, 30}},   {"模拟交易", false, true, {60, 24}},
        {"模拟交易", false, false, {121, 30}}, {"港股", true, false, {120, 30}},
    };
    for (const Case& c : cases) {
        const auto sheet = tabButtonUnderSheet(c.key);
        // Made without a parent, so the unique_ptr is the sole owner.
        const std::unique_ptr<QPushButton> drawn(makeTradeTabButton(c.key, nullptr));
        EXPECT_TRUE(drawn->styleSheet().isEmpty());
        EXPECT_EQ(drawn->sizeHint(), sheet->sizeHint()) << c.key;
        EXPECT_EQ(drawn->minimumSizeHint(), sheet->minimumSizeHint()) << c.key;
        // No layout manages these buttons, so the size is set by hand; grab() renders them without
        // their being shown.
        for (QPushButton* button : {sheet.get(), drawn.get()}) {
            button->setChecked(c.checked);
            button->setEnabled(c.enabled);
            button->resize(c.size);
        }
        EXPECT_EQ(drawn->grab().toImage(), sheet->grab().toImage())
            << c.key << ", checked " << c.checked << ", enabled " << c.enabled;
    }
}

// A flat title button draws what its former style sheet drew over the panel under it, and has its size hints.
TEST_F(BrokerListPanelsTest, FlatTitleButtonLooksAsUnderItsFormerStyleSheet) {
    const QString title = QStringLiteral("+ ") + localizedText("添加券商");
    const QColor color = ThemeColors::colorWithName("g-appColor");
    for (const bool enabled : {true, false}) {
        // Index 0 holds the reference picture, index 1 the drawn button's.
        QImage pictures[2];
        for (const bool sheet : {true, false}) {
            // Each pass has its own panel, which owns the button and deletes it at the end of the
            // pass; only the images outlive it.
            QWidget panel;
            ViewHelpers::setBackgroundColor(&panel, QColor(40, 44, 60));
            panel.resize(200, 40);
            QPushButton* button = nullptr;
            if (sheet) {
                button = new QPushButton(title, &panel);
                button->setFlat(true);
                button->setStyleSheet(
                    QStringLiteral("color: %1; background: transparent; border: none;").arg(color.name()));
            } else {
                button = makeFlatTitleButton(title, color, &panel);
                EXPECT_TRUE(button->styleSheet().isEmpty());
            }
            button->setEnabled(enabled);
            // Each button is placed by its own size hint, so a differing hint would show up in the
            // pictures too.
            button->setGeometry(QRect(QPoint(10, 8), button->sizeHint()));
            // The panel is grabbed rather than the button, so that the transparent background is
            // compared as it blends with the colour beneath.
            pictures[sheet ? 0 : 1] = panel.grab().toImage();
            // The hints need comparing only once per enabled state, while the reference button
            // exists.
            if (!sheet) continue;
            const std::unique_ptr<QPushButton> drawn(makeFlatTitleButton(title, color, nullptr));
            EXPECT_EQ(drawn->sizeHint(), button->sizeHint());
            EXPECT_EQ(drawn->minimumSizeHint(), button->minimumSizeHint());
        }
        EXPECT_EQ(pictures[1], pictures[0]) << "enabled " << enabled;
    }
}

}  // namespace
}  // namespace kq::test

#include "features/trade/ui/TradeColumnHeaders.h"
#include "foundation/AppUser.h"

namespace kq::test {
namespace {

class TradeColumnHeadersTest : public ScreenTest {};

TEST_F(TradeColumnHeadersTest, HeadersTakeTitlesWidthsAndAlignment) {
    AppUser::resetForTesting();
    // The default user is shared by the whole process, so a broker set here would otherwise carry
    // over into later tests.
    AppUser::defaultUser().setCurrTradeOrg(std::string("WUE"));
    const auto columns = TradeColumnHeaders::tableColumns(
        *TradeColumns::tradeColumnsOfIdentifiers({"ykbl", "name", "ipolzll", "TRADE_PLACEHOLDER"}),
        Qt::AlignLeft);
    // Stops the test on a wrong count, since the checks below index up to columns[3].
    ASSERT_EQ(columns.size(), 4u);
    // Left alignment was asked for, yet this column comes out right-aligned and the next centred:
    // a column's own alignment wins over the argument, which the placeholder column takes.
    EXPECT_EQ(columns[0].headerAlignment, Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(columns[0].width, 70);
    EXPECT_EQ(columns[1].headerAlignment, Qt::AlignCenter);
    EXPECT_EQ(columns[1].title, QStringLiteral("证券名称"));
    EXPECT_EQ(columns[2].title, QStringLiteral("融资利率%"));
    EXPECT_TRUE(columns[3].title.isEmpty());
    // Equal minimum and maximum pin the placeholder at 20 wide.
    EXPECT_EQ(columns[3].minWidth, 20);
    EXPECT_EQ(columns[3].maxWidth, 20);
    EXPECT_EQ(columns[3].headerAlignment, Qt::AlignLeft);
    AppUser::resetForTesting();
}

}  // namespace
}  // namespace kq::test
