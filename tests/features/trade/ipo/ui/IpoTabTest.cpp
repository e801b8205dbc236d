/*
 * Drives the IPO tab as a user would and checks what it shows, selects and sends. Most tests take
 * the session, the screen hooks and the broker peer from the IpoScreensTest fixture, build a
 * NewStockBuyViewController on them and pump events until the peer's four offers are listed.
 * Clicks and direct calls then go to the tab, and results are read from its widgets, from the
 * fixture's recorded risks, prompts and order window, or from the peer's request log. Layout tests
 * repeat their checks in Chinese and English, where the language object has to be built before the
 * tab and outlive it. One test exercises a TradeIPOListCell on its own, without the fixture.
 */
#include "IpoScreensFixture.h"

#include "EnglishScreens.h"
#include "platform/Bundle.h"

#include "features/trade/core/TradeColumns.h"
#include "features/trade/core/TradeWindowSelection.h"
#include "features/trade/ipo/ui/TradeIPOListCell.h"
#include "features/trade/ipo/ui/TradeIPOListDelegate.h"
#include "features/trade/orders/ui/TradeOrderListCell.h"
#include "foundation/AlertPresenter.h"
#include "support/RecordingAlerts.h"
#include "trade/brokers/TraderTools.h"
#include "ui/LocalizedText.h"
#include "ui/controls/NSTrackingButton.h"

#include <QApplication>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace kq::test {
namespace {

// Gives the expected side of the selection checks: the offer's own stock code joined with the
// market type derived from its market code. A field without a value counts as an empty string, so
// a gap in an offer shows up as a failed comparison instead of an exception.
std::string fullCodeOf(const TradeStuctData& offer) {
    return TraderTools::allocString_FullCode_NEW(
        offer.stock_code().value_or(""),
        TraderTools::getMarketSignToMarkettyid(offer.market_code().value_or("")));
}

// visualRect answers in viewport coordinates, so a click at this point has to be sent to the
// table's viewport; sent to the table itself it would land off by the header's size.
QPoint cellCentre(QTableWidget& table, int row, int column) {
    return table.visualRect(table.model()->index(row, column)).center();
}

// Centred to the pixel: an odd spare width leaves half a pixel either side.
bool centredOn(QPoint a, QPoint b) {
    // For example, a 60-point rect starting at 0 has its centre at x = 29, as QRect halves 0 + 59.
    // A 44-point child placed at x = 8 spans 8 to 51 and also centres on 29, while one placed a
    // point further on gives 30; both pass, 31 does not.
    return std::abs(a.x() - b.x()) <= 1 && std::abs(a.y() - b.y()) <= 1;
}

// Looks in the offers' columns, which columns(false) returns. An identifier that isn't there gives
// the number of columns, one past the last valid index, and not -1.
int columnOf(const NewStockBuyViewController& tab, const std::string& identifier) {
    const auto columns = tab.columns(false);
    return static_cast<int>(std::find(columns.begin(), columns.end(), identifier) - columns.begin());
}

// Checks both ways into a pick: a real mouse click on the table, and shouldSelectRow called
// directly, where the first argument tells the applications' table (true) from the offers'
// (false).
TEST_F(IpoScreensTest, PickedOfferLoadsTheTicketOnlyWhileTheTabIsOnScreen) {
    // Declared before the tab, which is handed its address: locals are destroyed in reverse order,
    // so the selection is still there when the tab goes.
    TradeWindowSelection selection;
    NewStockBuyViewController tab(m_session, m_hooks);
    tab.setSelection(&selection);
    tab.resize(1000, 360);
    tab.show();
    // An ASSERT and not an EXPECT, since the lines below index the second offer and would read
    // past the end of a shorter list.
    ASSERT_TRUE(pumpUntil([&] { return tab.dataSource().size() == 4; }));

    // A click on a text cell of the second offer.
    QTest::mouseClick(tab.tableView()->viewport(), Qt::LeftButton, {},
                      cellCentre(*tab.tableView(), 1, columnOf(tab, "code")));
    EXPECT_EQ(selection.stockCode(), fullCodeOf(*tab.dataSource()[1]));
    EXPECT_TRUE(m_risks.empty()) << "a pick is no subscription";

    // With four offers the valid rows are 0 to 3, so -1 and 5 lie outside on either side. Both are
    // refused, and the comparison after them shows that the second offer is still the selected
    // one.
    EXPECT_FALSE(tab.shouldSelectRow(false, -1));
    EXPECT_FALSE(tab.shouldSelectRow(false, 5));
    EXPECT_TRUE(tab.shouldSelectRow(true, 0)) << "an application row is picked without more";
    EXPECT_EQ(selection.stockCode(), fullCodeOf(*tab.dataSource()[1]));

    // Hidden, the tab still answers true for a valid row but leaves the selection at the second
    // offer. The same call after show() moves it to the first, so visibility is what makes the
    // difference.
    tab.hide();
    EXPECT_TRUE(tab.shouldSelectRow(false, 0));
    EXPECT_EQ(selection.stockCode(), fullCodeOf(*tab.dataSource()[1])) << "off screen: the ticket stays";
    tab.show();
    EXPECT_TRUE(tab.shouldSelectRow(false, 0));
    EXPECT_EQ(selection.stockCode(), fullCodeOf(*tab.dataSource()[0]));
}

// Finds the button by the delegate's own geometry, looks for its title in the drawn pixels, then
// clicks beside it and on it.
TEST_F(IpoScreensTest, RowCellsDrawTheSubscribeButtonWhoseClickSubscribes) {
    NewStockBuyViewController tab(m_session, m_hooks);
    tab.resize(1000, 360);
    tab.show();
    ASSERT_TRUE(pumpUntil([&] { return tab.dataSource().size() == 4; }));
    const int subscribe = columnOf(tab, "iposg");
    ASSERT_EQ(subscribe, 0);
    // Index of the first offer whose eipo field is "Y", or -1 when there is none; the ASSERT that
    // follows stops the test before -1 could be used as a row.
    const int online = [&] {
        for (size_t i = 0; i < tab.dataSource().size(); ++i) {
            if (tab.dataSource()[i]->eipo() == "Y") return static_cast<int>(i);
        }
        return -1;
    }();
    ASSERT_GE(online, 0);

    // The button's title in its own colour, centred in the cell.
    const QRect cell = tab.tableView()->visualRect(tab.tableView()->model()->index(online, subscribe));
    // The cell comes from visualRect, so the button's rect is in viewport coordinates too. That
    // lets it serve both for reading pixels from the viewport's grab and for aiming the clicks.
    const QRect button = tab.offerCells()->buttonRect(cell);
    EXPECT_TRUE(centredOn(button.center(), cell.center()));
    const QImage shot = tab.tableView()->viewport()->grab().toImage();
    const QColor title = TradeIPOListCell::kButtonTitleColor;
    bool titled = false;
    // Smoothed glyph edges blend into the background, so one pixel close to the title colour is
    // enough and the scan stops there. The three channel differences are summed: 7 off in each
    // gives 21 and passes, 8 in each gives 24 and does not.
    for (int y = button.top(); y <= button.bottom() && !titled; ++y) {
        for (int x = button.left(); x <= button.right() && !titled; ++x) {
            const QColor c = shot.pixelColor(x, y);
            titled = std::abs(c.red() - title.red()) + std::abs(c.green() - title.green()) +
                         std::abs(c.blue() - title.blue()) <
                     24;
        }
    }
    EXPECT_TRUE(titled);

    // Beside the button the click only picks the row; on it, it subscribes.
    m_acceptRisk = false;
    // One point inside the cell's left edge lies clear of the centred button. No risk question may
    // be recorded here, so the single one counted after the next click belongs to the button.
    QTest::mouseClick(tab.tableView()->viewport(), Qt::LeftButton, {},
                      QPoint(cell.left() + 1, cell.center().y()));
    EXPECT_TRUE(m_risks.empty());
    QTest::mouseClick(tab.tableView()->viewport(), Qt::LeftButton, {}, button.center());
    EXPECT_EQ(m_risks.size(), 1u);
    EXPECT_FALSE(m_window) << "the risk page was declined";
}

// Follows one cell through several widths and both of its modes, to show that cutting the text or
// hiding a part loses nothing that was set.
TEST(TradeIPOListCell, CutsLongTextsCentresTheButtonAndKeepsWhatIsHidden) {
    TradeIPOListCell cell("name", false);
    EXPECT_EQ(cell.identifier(), "name");
    EXPECT_FALSE(cell.isfinish());
    // Qt holds back the resize event of a hidden widget until it is shown. Showing the cell first
    // means that each resize below has laid out its parts by the time they are measured.
    cell.show();
    cell.resize(60, 24);
    const QString name = QStringLiteral("一个名称很长很长很长的新股");
    cell.setText(name);
    // text() returns what was set, while the inner field holds the cut version ending in an
    // ellipsis (U+2026). Code that needs the real name has to ask the cell and not its field.
    EXPECT_EQ(cell.text(), name);
    EXPECT_TRUE(cell.textField()->text().endsWith(QChar(0x2026))) << cell.textField()->text().toStdString();
    EXPECT_LE(cell.textField()->fontMetrics().horizontalAdvance(cell.textField()->text()), 60);
    // Wider, it shows the whole text on its one line.
    cell.resize(400, 24);
    EXPECT_EQ(cell.textField()->text(), name);
    EXPECT_EQ(cell.textField()->width(), 400);
    EXPECT_TRUE(centredOn(cell.mDetailOrderButton()->geometry().center(), cell.rect().center()));
    // Shrinking after growing proves that the button and the field follow the size in both
    // directions, not just on the first layout.
    cell.resize(120, 30);
    EXPECT_TRUE(centredOn(cell.mDetailOrderButton()->geometry().center(), cell.rect().center()));
    EXPECT_EQ(cell.textField()->width(), 120);

    // Handed out for the subscribe column, the text stays but does not show; the tag is the row's.
    cell.showButton(true);
    // Set while the button shows and read again after it is hidden, so switching the mode must
    // leave the tag alone.
    cell.setTag(3);
    EXPECT_TRUE(cell.textField()->isHidden());
    EXPECT_FALSE(cell.mDetailOrderButton()->isHidden());
    EXPECT_EQ(cell.text(), name);
    cell.showButton(false);
    EXPECT_TRUE(cell.mDetailOrderButton()->isHidden());
    EXPECT_EQ(cell.tag(), 3);
    // Markup in a broker's text is shown as typed.
    cell.setText("<b>x</b>");
    // With Qt's automatic text format a string such as this one would be drawn as a bold x,
    // without its tags.
    EXPECT_EQ(cell.textField()->textFormat(), Qt::PlainText);
}

// Reads the strip's positions straight after each click(): the slots run inside that call, so the
// layout is expected to be finished when it returns.
TEST_F(IpoScreensTest, ZQKShowsTheDateRangeOnlyWithTheApplications) {
    tradeAs("ZQK");
    NewStockBuyViewController tab(m_session, m_hooks);
    tab.resize(1000, 360);
    tab.show();
    ASSERT_TRUE(pumpUntil([&] { return tab.dataSource().size() == 4; }));
    EXPECT_EQ(tab.NewStockBuyButton()->text(), localizedText("公开招股"));
    // Both dates are out of sight and the query button has closed up to the applications button.
    // QRect::right() is the last point inside, hence the + 1: a button at x = 10 and 90 wide has
    // right() 99, so the query button must start at 100 + 55 = 155.
    const auto collapsed = [&] {
        return !tab.mBeginDate()->isVisible() && !tab.mEndDate()->isVisible() &&
               tab.queryOrderButton()->x() == tab.MyNewStockButton()->geometry().right() + 1 + 55;
    };
    EXPECT_TRUE(collapsed());
    tab.MyNewStockButton()->click();
    EXPECT_TRUE(tab.mBeginDate()->isVisible());
    EXPECT_TRUE(tab.mEndDate()->isVisible());
    // With the range open, the query button is placed from the end date instead, 20 points after
    // it.
    EXPECT_EQ(tab.queryOrderButton()->x(), tab.mEndDate()->geometry().right() + 1 + 20);
    tab.NewStockBuyButton()->click();
    EXPECT_TRUE(collapsed());

    // Every other broker shows the range in both modes.
    tradeAs("ZVQ");
    // A new tab is built after the switch of broker, and its first button already carries the
    // other title.
    NewStockBuyViewController other(m_session, m_hooks);
    other.resize(1000, 360);
    other.show();
    EXPECT_EQ(other.NewStockBuyButton()->text(), localizedText("新股申购"));
    EXPECT_TRUE(other.mBeginDate()->isVisible());
    // Goes to the applications and back, since the way back is the step that folded the range away
    // for ZQK.
    other.MyNewStockButton()->click();
    other.NewStockBuyButton()->click();
    EXPECT_TRUE(other.mBeginDate()->isVisible());
}

// In English the strip's buttons and date captions take their words' widths ("My application" lost its
// start), one after another.
TEST_F(IpoScreensTest, TheEnglishStripShowsItsButtonsAndCaptionsWhole) {
    // Stands before the tab so that the tab's titles are made in English, and is destroyed after
    // it.
    const EnglishScreens english(Bundle::resourcesPath());
    tradeAs("ZVQ");
    NewStockBuyViewController tab(m_session, m_hooks);
    tab.resize(1000, 360);
    tab.show();
    QApplication::processEvents();
    EXPECT_EQ(tab.MyNewStockButton()->text(), QStringLiteral("My applications"));
    // Listed from left to right as they stand in the strip; the last loop compares each entry with
    // the one before it and depends on this order.
    const std::vector<QWidget*> strip{tab.NewStockBuyButton(), tab.MyNewStockButton(), tab.mBeginDate(),
                                      tab.mEndDate(), tab.queryOrderButton()};
    // The captions are picked out of all the tab's labels by their English words, then held
    // against each widget of the strip for overlap.
    for (const QLabel* label : tab.findChildren<QLabel*>()) {
        if (label->text() == "Start Date" || label->text() == "End Date") {
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
            for (const QWidget* other : strip) {
                EXPECT_FALSE(label->geometry().intersects(other->geometry())) << label->text().toStdString();
            }
        }
    }
    for (size_t at = 0; at < strip.size(); ++at) {
        // The date fields are no push buttons, so the cast gives null and they skip the width
        // check; their order in the strip is still compared.
        if (auto* button = qobject_cast<QPushButton*>(strip[at])) {
            EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
        }
        if (at > 0) {
            EXPECT_LT(strip[at - 1]->geometry().right(), strip[at]->x());
        }
    }
}

// A pane narrower than the row (a 1280-point window) keeps the whole strip on screen, in either language.
TEST_F(IpoScreensTest, TheStripFitsANarrowPaneInBothLanguages) {
    for (const bool inEnglish : {false, true}) {
        // Holds the English setting for one pass only. Declared ahead of the tab, it outlives that
        // pass's tab and is gone before the next pass begins.
        std::optional<EnglishScreens> english;
        if (inEnglish) english.emplace(Bundle::resourcesPath());
        tradeAs("ZVQ");
        NewStockBuyViewController tab(m_session, m_hooks);
        // The pane beside the ten-level ticket in Chinese, beside the five-level one in English.
        tab.resize(inEnglish ? 670 : 545, 360);
        tab.show();
        QApplication::processEvents();
        const std::vector<QWidget*> strip{tab.NewStockBuyButton(), tab.MyNewStockButton(), tab.mBeginDate(),
                                          tab.mEndDate(), tab.queryOrderButton()};
        // The last point inside a pane 545 wide is 544, which is the furthest the query button's
        // right edge may reach.
        EXPECT_LE(tab.queryOrderButton()->geometry().right(), tab.width() - 1) << inEnglish;
        for (size_t at = 0; at < strip.size(); ++at) {
            if (auto* button = qobject_cast<QPushButton*>(strip[at])) {
                EXPECT_LT(button->fontMetrics().horizontalAdvance(button->text()), button->width())
                    << button->text().toStdString();
            }
            // In order along each row: the strip may take a second one (see below).
            const bool sameRow = at > 0 && std::abs(strip[at - 1]->y() - strip[at]->y()) <
                                               NewStockBuyViewController::kStripRowHeight / 2;
            // Widgets of one row may differ a little in y because their heights differ, so less
            // than half a row's height counts as the same row. The first widget of a second row is
            // thus not compared with the last of the first, which lies further right.
            if (sameRow) {
                EXPECT_LT(strip[at - 1]->geometry().right(), strip[at]->x()) << inEnglish;
            }
        }
        for (const QLabel* label : tab.findChildren<QLabel*>()) {
            for (const QWidget* other : strip) {
                // Hidden or empty labels draw nothing, so their geometry may cross the strip
                // without harm.
                if (label->isVisible() && !label->text().isEmpty()) {
                    EXPECT_FALSE(label->geometry().intersects(other->geometry()))
                        << label->text().toStdString();
                }
            }
        }
    }
}

// The pane of a 1024-point window is narrower than the strip can be squeezed to: the dates and the query
// button take a second row, where every caption, date and title shows whole ("End Date" ran past the pane's
// edge, the dates lost a digit), in either language, and the tables start under it.
TEST_F(IpoScreensTest, TheStripTakesASecondRowInTheSmallWindowsPane) {
    // Text widths depend on the font, so one family and size is set before any tab is built, for
    // both languages and all three widths.
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    for (const bool inEnglish : {false, true}) {
        std::optional<EnglishScreens> english;
        if (inEnglish) english.emplace(Bundle::resourcesPath());
        tradeAs("ZVQ");
        for (const int width : {352, 402, 670}) {
            SCOPED_TRACE(std::string(inEnglish ? "en " : "zh ") + std::to_string(width));
            // A new tab for each width, so that no layout starts from what an earlier width left
            // behind.
            NewStockBuyViewController tab(m_session, m_hooks);
            tab.resize(width, 360);
            tab.show();
            QApplication::processEvents();
            std::vector<QWidget*> strip{tab.NewStockBuyButton(), tab.MyNewStockButton(), tab.mBeginDate(),
                                        tab.mEndDate(), tab.queryOrderButton()};
            for (QLabel* label : tab.findChildren<QLabel*>()) {
                // The captions are matched through the same translation keys in both languages, so
                // this works without the English words being spelled out.
                if (label->text() == localizedText("开始日期") || label->text() == localizedText("结束日期"))
                    strip.push_back(label);
            }
            // Five widgets and exactly two captions. Without this count, a caption that was not
            // found would drop out of the checks below unnoticed.
            ASSERT_EQ(strip.size(), 7u);
            int bottom = 0;
            for (size_t i = 0; i < strip.size(); ++i) {
                // geometry() is relative to the parent widget, so it can be held against the tab's
                // own rect, and against the other widgets', because the strip's parts are taken as
                // lying directly in the tab.
                EXPECT_TRUE(tab.rect().contains(strip[i]->geometry()))
                    << i << " at " << strip[i]->x() << "+" << strip[i]->width() << "," << strip[i]->y();
                for (size_t j = i + 1; j < strip.size(); ++j)
                    EXPECT_FALSE(strip[i]->geometry().intersects(strip[j]->geometry())) << i << " " << j;
                // Ends as the lowest point that any part of the strip reaches, in one row or two;
                // the table's top is compared with it after the loop.
                bottom = std::max(bottom, strip[i]->geometry().bottom());
                if (auto* label = qobject_cast<QLabel*>(strip[i])) {
                    // Measured against the contents rect and not the full width, as a label's
                    // margins and frame take room from its text.
                    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()),
                              label->contentsRect().width())
                        << label->text().toStdString();
                }
                if (auto* button = qobject_cast<QPushButton*>(strip[i])) {
                    EXPECT_LT(button->fontMetrics().horizontalAdvance(button->text()), button->width())
                        << button->text().toStdString();
                }
            }
            for (QDateEdit* date : {tab.mBeginDate(), tab.mEndDate()}) {
                // The date's own entry: its frame's two points and the cursor's margin on either side.
                auto* entry = date->findChild<QLineEdit*>();
                ASSERT_NE(entry, nullptr);
                const QMargins margins = entry->textMargins();
                // For example, contents 90 wide with text margins of 3 on either side and a frame
                // leave 90 - 3 - 3 - 4 = 80. The date may then measure 78 at most, since 2 more
                // points are added to it in the comparison.
                const int room = entry->contentsRect().width() - margins.left() - margins.right() -
                                 (entry->hasFrame() ? 4 : 0);
                EXPECT_LE(entry->fontMetrics().horizontalAdvance(entry->text()) + 2, room)
                    << entry->text().toStdString();
            }
            EXPECT_GT(tab.findChildren<QTableWidget*>().front()->geometry().top(), bottom);
        }
    }
}

// English headings ("Application Type", "Financing Rate") and cells ("Margin allowed") are longer than the
// catalogue's Chinese widths: the columns take what their texts need.
TEST_F(IpoScreensTest, TheEnglishTablesShowTheirHeadingsAndCellsWhole) {
    const EnglishScreens english(Bundle::resourcesPath());
    NewStockBuyViewController tab(m_session, m_hooks);
    tab.resize(1000, 360);
    tab.show();
    ASSERT_TRUE(pumpUntil([&] { return tab.dataSource().size() == 4; }));
    // Identifiers in the order of the table's columns, so a column number indexes both.
    const auto columns = tab.columns(false);
    QTableWidget& offers = *tab.tableView();
    bool margin = false;
    for (int column = 0; column < offers.columnCount(); ++column) {
        const QString heading = offers.horizontalHeaderItem(column)->text();
        EXPECT_GE(offers.columnWidth(column), offers.horizontalHeader()->sectionSizeHint(column))
            << heading.toStdString();
        // This column holds the drawn button and no text to measure; its heading has already been
        // checked above.
        if (columns[static_cast<size_t>(column)] == TradeIPOListDelegate::kSubscribeColumn) continue;
        // The delegate's cell for this column supplies the font, because the table's own font
        // could give a different width.
        const QFontMetrics metrics =
            tab.offerCells()->cellFor(columns[static_cast<size_t>(column)]).textField()->fontMetrics();
        for (int row = 0; row < offers.rowCount(); ++row) {
            const QString text = offers.item(row, column)->text();
            // Remembers whether the long text turned up in any row. If it did not, the width
            // checks would pass without having met the case they are here for.
            margin = margin || text == "Margin allowed";
            EXPECT_LT(metrics.horizontalAdvance(text), offers.columnWidth(column)) << text.toStdString();
        }
    }
    EXPECT_TRUE(margin) << "an offer that may be financed";
    QTableWidget& mine = *tab.myselftableView();
    // No application is made in this test, so the second table is checked by its headings alone;
    // with no columns the loop would check nothing.
    ASSERT_GT(mine.columnCount(), 0);
    for (int column = 0; column < mine.columnCount(); ++column) {
        EXPECT_GE(mine.columnWidth(column), mine.horizontalHeader()->sectionSizeHint(column))
            << mine.horizontalHeaderItem(column)->text().toStdString();
    }
}

// Each offers column is as wide as the widest of its catalogue width, its heading and every one of its cells
// as the view sizes them, in either language: the English cells ("Margin allowed") and headings widen some.
TEST_F(IpoScreensTest, EachOffersColumnIsItsCatalogueHeadingOrWidestCellsWidth) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Chinese");
        const ScreensInLanguage language(english, Bundle::resourcesPath());
        NewStockBuyViewController tab(m_session, m_hooks);
        tab.resize(1000, 360);
        tab.show();
        ASSERT_TRUE(pumpUntil([&] { return tab.dataSource().size() == 4; }));
        const auto columns = tab.columns(false);
        QTableWidget& offers = *tab.tableView();
        // The view draws its grid line inside the column, so a cell's size hint needs one more
        // point when the grid is on.
        const int gridLine = offers.showGrid() ? 1 : 0;
        int widenedByCells = 0;
        for (int column = 0; column < offers.columnCount(); ++column) {
            const int catalogue =
                TradeColumns::columnWithIdentifier(columns[static_cast<size_t>(column)]).width;
            const int fitted = std::max(catalogue, offers.horizontalHeader()->sectionSizeHint(column));
            int cells = 0;
            for (int row = 0; row < offers.rowCount(); ++row)
                cells = std::max(cells, offers.sizeHintForIndex(offers.model()->index(row, column)).width());
            // Counts the columns whose cells decide the width. With a catalogue width of 60, a
            // heading of 72 and a widest cell of 79 plus the grid line, fitted is 72, the cells
            // need 80, and the column must be 80 wide.
            widenedByCells += cells + gridLine > fitted ? 1 : 0;
            EXPECT_EQ(offers.columnWidth(column), std::max(fitted, cells + gridLine))
                << offers.horizontalHeaderItem(column)->text().toStdString();
        }
        if (english) {
            // Makes sure that the English pass really meets a column widened by its cells;
            // otherwise the comparison above could hold with the cells left out of the sum.
            EXPECT_GT(widenedByCells, 0);
        }
    }
}

// The status cell of an open application shows its text and both buttons whole in its column, in either
// language, and a click on the cancel button cancels at the broker: the English buttons once took a width
// from a size hint the buttons do not have and were never seen.
TEST_F(IpoScreensTest, AnOpenApplicationsButtonsShowWholeAndCancelInBothLanguages) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Chinese");
        const ScreensInLanguage language(english, Bundle::resourcesPath());
        // Prompts from the first language would otherwise still be there to satisfy the second
        // pass's checks.
        m_prompts.clear();
        NewStockBuyViewController tab(m_session, m_hooks);
        tab.resize(1200, 360);
        tab.show();
        ASSERT_TRUE(pumpUntil([&] { return tab.dataSource().size() == 4; }));
        // A loan percentage of "0" marks an offer paid in cash, which needs no choice of
        // financing.
        const int cash = offerRow(tab, [](const auto& o) { return o.loanpercentage() == "0"; });
        ASSERT_GE(cash, 0);
        tab.onIPODetailOrderClicked(cash);
        ASSERT_TRUE(m_window);
        // The tiers arrive with an answer from the peer, so the first one can be selected only
        // once the table has rows.
        ASSERT_TRUE(pumpUntil([&] { return m_window->IPOApplyView()->tableView()->rowCount() > 0; }));
        m_window->IPOApplyView()->selectTier(0);
        m_window->IPOApplyView()->confirmButton()->click();
        ASSERT_TRUE(prompted(localizedText("申购成功")));
        m_window.reset();
        tab.MyNewStockButton()->click();
        QTableWidget& mine = *tab.myselftableView();
        const auto columns = tab.columns(true);
        const int status =
            static_cast<int>(std::find(columns.begin(), columns.end(), "zt") - columns.begin());
        ASSERT_LT(status, static_cast<int>(columns.size()));
        int row = -1;
        // Waits for a row whose cancel button is not hidden and whose order status is not "4", the
        // status a cancelled application ends with below. That condition keeps the second pass off
        // the application which the first one cancelled. The cast gives null for a row with no
        // such cell yet, and the loop then passes it by.
        ASSERT_TRUE(pumpUntil([&] {
            for (int r = 0; r < mine.rowCount(); ++r) {
                const auto* cell = dynamic_cast<TradeOrderListCell*>(mine.cellWidget(r, status));
                if (cell && !cell->mCancleOrderButton()->isHidden() &&
                    tab.myselfdataSource()[static_cast<size_t>(r)]->order_status() != "4") {
                    row = r;
                }
            }
            return row >= 0;
        }));
        auto* cell = dynamic_cast<TradeOrderListCell*>(mine.cellWidget(row, status));
        ASSERT_TRUE(cell);
        // isHidden() above tells only of the button's own flag. Sizes are worth measuring once the
        // cell is truly on screen and has been given a width.
        ASSERT_TRUE(pumpUntil([&] { return cell->isVisible() && cell->width() > 0; }));
        EXPECT_EQ(cell->statustextField()->text(), localizedText("待批"));
        const QFontMetrics metrics = cell->statustextField()->fontMetrics();
        EXPECT_TRUE(showsWhole(metrics, cell->statustextField()->text(), cell->statustextField()->width()));
        // Moves along with the loop: it starts at the status text's right edge and then takes each
        // button's, so text, cancel and modify must follow one another without touching.
        int right = cell->statustextField()->geometry().right();
        for (NSTrackingButton* button : {cell->mCancleOrderButton(), cell->mModifyOrderButton()}) {
            ASSERT_TRUE(button->attributedTitle());
            const QString title = button->attributedTitle()->string();
            EXPECT_TRUE(button->isVisible()) << title.toStdString();
            EXPECT_GE(button->width(), button->fittingSize().width()) << title.toStdString();
            // Keeps the comparison of widths above from being met by an empty hint, which any
            // width would satisfy.
            EXPECT_GT(button->fittingSize().width(), 0) << title.toStdString();
            EXPECT_GT(button->x(), right) << title.toStdString() << ": clear of what lies before it";
            EXPECT_LE(button->geometry().right(), cell->width() - 1) << title.toStdString() << ": whole";
            EXPECT_EQ(button->height(), 20);
            right = button->geometry().right();
        }
        EXPECT_LE(cell->width(), mine.columnWidth(status));
        saveShot(tab, english ? "ipo_mine_buttons_en" : "ipo_mine_buttons_zh");

        // A click where the user sees the cancel button cancels at the broker.
        m_confirmCancel = true;
        // A copy of the order's id, taken before the click: the cancel makes the list load again,
        // and after that the row number may stand for another application.
        const auto target = tab.myselfdataSource()[static_cast<size_t>(row)]->order_id();
        NSTrackingButton* cancel = cell->mCancleOrderButton();
        QTest::mouseClick(cancel, Qt::LeftButton, {}, cancel->rect().center());
        ASSERT_TRUE(prompted(localizedText("撤单成功")));
        // The prompt alone does not show the new state, so this waits until the reloaded list
        // carries the same order with status "4".
        ASSERT_TRUE(pumpUntil([&] {
            return std::any_of(
                tab.myselfdataSource().begin(), tab.myselfdataSource().end(),
                [&](const auto& a) { return a->order_id() == target && a->order_status() == "4"; });
        }));
    }
}

// The question before a cancel speaks the interface's language.
TEST_F(IpoScreensTest, TheCancelQuestionIsAskedInTheInterfacesLanguage) {
    const auto alerts = std::make_shared<RecordingAlerts>();
    AlertPresenter::setShared(alerts);
    // Runs on every way out of the test, including the early return of a failed ASSERT, so the
    // recorder does not stay installed for later tests.
    const auto restore = qScopeGuard([] { AlertPresenter::setShared(nullptr); });
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Chinese");
        const ScreensInLanguage language(english, Bundle::resourcesPath());
        alerts->texts.clear();
        // Asks through the real screen hooks and not the fixture's. With the recorder in place of
        // a dialog the answer is no, and the text is kept for the check below.
        EXPECT_FALSE(IpoScreenHooks::screens().cancelQuestion());
        ASSERT_EQ(alerts->texts.size(), 1u);
        EXPECT_EQ(alerts->texts[0], english ? "Cancel this application?" : "确定取消吗？");
    }
}

// Makes one application with the peer answering, then silences one kind of request at a time:
// change, cancel and reload. After each, the request count shows what was sent, and the list shows
// what was kept.
TEST_F(IpoScreensTest, UnansweredChangeCancelAndReloadSayNoAnswerAndKeepRows) {
    NewStockBuyViewController tab(m_session, m_hooks);
    tab.show();
    ASSERT_TRUE(pumpUntil([&] { return tab.dataSource().size() == 4; }));
    // One cash application to cancel.
    const int cash = offerRow(tab, [](const auto& o) { return o.loanpercentage() == "0"; });
    ASSERT_GE(cash, 0);
    tab.onIPODetailOrderClicked(cash);
    ASSERT_TRUE(m_window);
    ASSERT_TRUE(pumpUntil([&] { return m_window->IPOApplyView()->tableView()->rowCount() > 0; }));
    m_window->IPOApplyView()->selectTier(0);
    m_window->IPOApplyView()->confirmButton()->click();
    ASSERT_TRUE(prompted("申购成功"));
    m_window.reset();
    tab.MyNewStockButton()->click();
    // Exactly one application, so row 0 in the calls below is the one just made.
    ASSERT_TRUE(pumpUntil([&] { return tab.myselfdataSource().size() == 1; }));
    // Number of list queries the peer has received so far. Taken before and after a step, it tells
    // whether that step reloaded the list.
    const auto queriesBefore = [&] {
        const auto roots = m_desk->peer().requestRoots();
        return std::count(roots.begin(), roots.end(), "ipo_query");
    };

    // The length is passed along with the pointer, so the conversion does not rely on a
    // terminating zero.
    const QString noAnswer = QString::fromUtf8(IpoRequests::kTextNoAnswer.data(),
                                               static_cast<int>(IpoRequests::kTextNoAnswer.size()));

    // The change unanswered: the window closes at once and sends the user to the list, which does not
    // reload as after a change the broker took.
    m_desk->peer().addFault({peers::TradeServerPeer::FaultKind::Silence, "ipo_update"});
    // Closing the first order window may have set this already, so it is cleared to speak for the
    // change alone.
    m_windowClosed = false;
    tab.onModifyOrderButtonClicked(0);
    ASSERT_TRUE(m_window);
    // More than two tiers must be there before the second is chosen; the application was made with
    // the first, so this is a real change.
    ASSERT_TRUE(pumpUntil([&] { return m_window->IPOApplyView()->tableView()->rowCount() > 2; }));
    m_window->IPOApplyView()->selectTier(1);
    // The short wait only once every answered step is behind: a loaded machine's answer may outlast it.
    auto timing = m_proxy->timing();
    // Only this value is altered in a copy of the current timing, so the others stay as they were.
    // It holds for the rest of the test and so also shortens the waits for the silent cancel and
    // reload.
    timing.replyTimeOut = 0.4;
    m_proxy->setTiming(timing);
    const auto beforeChange = queriesBefore();
    m_prompts.clear();
    m_window->IPOApplyView()->confirmButton()->click();
    EXPECT_TRUE(m_windowClosed);
    EXPECT_TRUE(prompted(noAnswer));
    const auto changes = m_desk->peer().requestRoots();
    // Exactly one: the silence must not lead to the change being sent a second time.
    EXPECT_EQ(std::count(changes.begin(), changes.end(), "ipo_update"), 1);
    EXPECT_EQ(queriesBefore(), beforeChange) << "no reload without the broker's answer";
    m_window.reset();

    // The cancel unanswered: it may still reach the broker, so the user is sent to the list; nothing is
    // sent again and the row stays as it was.
    m_prompts.clear();
    m_desk->peer().addFault({peers::TradeServerPeer::FaultKind::Silence, "ipo_cancel"});
    const auto queries = queriesBefore();
    tab.onCancleOrderClicked(0);
    EXPECT_TRUE(prompted(noAnswer));
    const auto roots = m_desk->peer().requestRoots();
    EXPECT_EQ(std::count(roots.begin(), roots.end(), "ipo_cancel"), 1);
    EXPECT_EQ(queriesBefore(), queries) << "no reload on a cancel without answer";
    ASSERT_EQ(tab.myselfdataSource().size(), 1u);
    // Without an answer the application must not be shown as cancelled, since nobody has confirmed
    // it.
    EXPECT_NE(tab.myselfdataSource()[0]->order_status(), "4");

    // The applications' reload unanswered keeps the rows.
    m_prompts.clear();
    m_desk->peer().addFault({peers::TradeServerPeer::FaultKind::Silence, "ipo_query"});
    tab.tradeEipoQuery(false);
    EXPECT_TRUE(prompted(QString::fromUtf8(IpoRequests::kTextListNoAnswer.data(),
                                           static_cast<int>(IpoRequests::kTextListNoAnswer.size()))));
    // One query more than before the cancel: the reload did go out, and was not repeated after the
    // silence.
    EXPECT_EQ(queriesBefore(), queries + 1);
    // Both the data and the table's rows are checked, as either could have been emptied on its own
    // while the reload was waiting.
    EXPECT_EQ(tab.myselfdataSource().size(), 1u);
    EXPECT_EQ(tab.myselftableView()->rowCount(), 1);
}

}  // namespace
}  // namespace kq::test
