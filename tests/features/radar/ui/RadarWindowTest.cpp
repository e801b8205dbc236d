/*
 * Checks the radar window without a market: alerts are handed straight to the engine's
 * ProcNewData() or the list's addAlert(), and the outcome is read back from labels, pixels and
 * geometry. A recording manager behind the port keeps the requests sent, and two hooks keep the
 * codes that the chart and the stock display are asked for. Most tests call openPanel() first,
 * since that also starts the engine. The two helpers whose names begin with "expect" hold checks
 * that run once in the default language and once in English.
 */
#include "features/radar/ui/KQStockAbnormalNoticeViewController.h"

#include "EnglishScreens.h"
#include "PaneTestSupport.h"
#include "ScreenTest.h"
#include "features/radar/core/KQRadarManager.h"
#include "features/radar/ui/KQStockAbnormalNoticeView.h"
#include "features/radar/ui/KQStockAbnormalNoticeViewCell.h"
#include "features/radar/ui/RadarAlertListView.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/AppUserPreference.h"
#include "foundation/KQLeiDaSetting.h"
#include "marketdata/messages/quote/RDSREQUEST_ITEM_CHANNELRequest.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "support/ServicePort.h"
#include "ui/ImageUtils.h"
#include "ui/Panel.h"
#include "ui/ThemeColors.h"
#include "ui/ViewController.h"
#include "ui/controls/NSLabel.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QEvent>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QRegion>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

#include <map>
#include <string>
#include <vector>

namespace kq {
namespace {

using test::pane::RecordingManager;

// The defaults make an ordinary alert. The time is a number in HHMMSS form, so 93015 is 09:30:15;
// the kinds the window can name are the single bits 1, 2, 4 and 8, and the flag is -1, 0 or 1.
std::shared_ptr<ItemTradeTick> alertOf(const std::string& code, int32_t kind, int16_t flag,
                                       int32_t time = 93015, double shares = 12000) {
    auto tick = std::make_shared<ItemTradeTick>();
    tick->setItemCode(code);
    tick->setTickId(kind);
    tick->setInOutFlag(flag);
    tick->setTime(time);
    tick->setPrice(380.2f);
    tick->setShares(shares);
    return tick;
}

// A chart that records the codes it is pointed at.
class RecordingChart : public ViewController {
public:
    // Filled by the showCode hook that SetUp makes, one entry per request, so its length also
    // tells how often the chart was loaded.
    std::vector<std::string> codes;
};

class RadarWindowTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        AppUser::resetForTesting();
        AppUserPreference::resetForTesting();
        AppUser::defaultUser().setUAPID("88");
        // Only these two codes have a name and a type; the tests use others, such as E99999, where
        // no security is to be found.
        for (const auto& [code, name, type] :
             {std::tuple<const char*, const char*, uint8_t>{"E00700", "腾讯控股", 'A'},
              {"EHIFC", "恒指期货", 'F'}}) {
            auto row = std::make_shared<StockBaseInfor>();
            row->stockCode = code;
            row->stockName = name;
            row->cSecurityType = type;
            m_securities.insertStockBaseInfo(row);
        }
        for (const char* key : {"characteristic_green", "characteristic_orange", "characteristic_red",
                                "characteristic_blue", "shezhi_bottom"}) {
            writeImage(ImageUtils::assetNameForKey(key), QSize(14, 14), kLogoColor);
        }
        // Cleared after the pictures are written, so that a result kept from an earlier lookup is
        // not used in their place.
        ImageUtils::clearImageCache();
        KQStockAbnormalNoticeView::Hooks hooks;
        // Ownership of the chart goes to the window, while m_chart and the showCode closure keep a
        // plain pointer that is good only as long as that chart lives. m_chart stays null until
        // the window first asks for a chart, which is what the tests check.
        hooks.chart = [this] {
            auto chart = std::make_unique<RecordingChart>();
            auto* raw = chart.get();
            m_chart = raw;
            KQStockAbnormalNoticeView::Chart made;
            made.controller = std::move(chart);
            made.showCode = [raw](const std::string& code) { raw->codes.push_back(code); };
            return made;
        };
        hooks.showStock = [this](const std::string& code) { m_shown.push_back(code); };
        // Done before the engine and the controller are built on the port, so that both can find
        // the securities from their first alert on.
        m_port->useSecurities(m_securities);
        m_engine = KQRadarManager::create(m_port);
        m_controller =
            std::make_shared<KQStockAbnormalNoticeViewController>(m_engine, m_port, std::move(hooks));
    }
    void TearDown() override {
        // The engine stops before the window goes. The user and the preferences are shared by the
        // whole process, so they are reset to keep one test's settings from reaching the next.
        m_engine->stop();
        m_controller.reset();
        AppUserPreference::resetForTesting();
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }
    Panel* openPanel() {
        Panel* panel = m_controller->radarPanel(nullptr);
        panel->move(600, 100);
        panel->show();
        m_controller->startRadarAlert();
        return panel;
    }
    // Turns the sent requests into a short history of the alert channel, in the order sent: "+"
    // for one that opens it, "-" for one that closes it. Requests of other types are skipped.
    std::vector<std::string> radarChannels() const {
        std::vector<std::string> out;
        for (const auto& one : m_manager->sent) {
            if (auto request = std::dynamic_pointer_cast<RDSREQUEST_ITEM_CHANNELRequest>(one.request)) {
                out.push_back(request->actionType() ? "+" : "-");
            }
        }
        return out;
    }
    void clickRow(int row, bool twice = false) {
        RadarAlertListView* table = m_controller->noticeView()->tableView();
        // The point is the row's centre as it is laid out now, so the row has to be inside the
        // viewport for the click to land on it.
        const QPoint at = table->visualRect(row).center();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
        if (twice) {
            // Comes after the single click, so what a single click does has already been done
            // once.
            QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
        }
    }

    // New alerts go on top, so the first three leave EHIFC in row 0, E00700 in row 1 and E00005 in
    // row 2. The pointer enters over row 1, seven more alerts come, and the row aimed at must stay
    // in place until the pointer leaves.
    void expectRowsHoldUnderTheRestingPointer() {
        Panel* panel = openPanel();
        KQStockAbnormalNoticeView* list = m_controller->noticeView();
        for (const char* code : {"E00005", "E00700", "EHIFC"})
            list->addAlert(alertOf(code, 1, -1, 93000));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
        RadarAlertListView* table = list->tableView();
        const QPoint at = table->visualRect(1).center();
        // The enter event is sent by hand, so the test does not depend on where the real pointer
        // is. Its three points are the same spot in viewport, panel and screen coordinates.
        QEnterEvent enter(at, table->viewport()->mapTo(panel, at), table->viewport()->mapToGlobal(at));
        QApplication::sendEvent(table->viewport(), &enter);
        ASSERT_TRUE(table->isPointerOver());
        const auto aimed = list->alerts().alertAt(1);
        // Times run from 93100 to 93700 and the kinds go round 1, 2, 4, 8. These alerts pass
        // through the engine, unlike the first three, and have to be held back by the list.
        for (int i = 0; i < 7; ++i)
            m_engine->ProcNewData(alertOf("EHIFC", 1 << (i % 4), 1, 93100 + i * 100));
        EXPECT_EQ(list->alerts().rowCount(), 3);
        EXPECT_EQ(list->alerts().alertAt(1), aimed);
        EXPECT_EQ(list->heldAlerts(), 7u);
        test::saveShot(*panel, AppSetting::defaultSetting().lang() == AppSetting::kLangEnglish
                                   ? "radar-window-rows-held-en"
                                   : "radar-window-rows-held");
        // Had the held alerts gone in, row 1 would be one of EHIFC and the double click would show
        // the wrong stock.
        clickRow(1, true);
        EXPECT_EQ(m_shown, std::vector<std::string>{"E00700"});
        ASSERT_TRUE(table->isPointerOver());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(table->viewport(), &leave);
        EXPECT_FALSE(table->isPointerOver());
        EXPECT_EQ(list->heldAlerts(), 0u);
        // Three rows plus seven held ones. The newest, 93700, is on top and 93100 is in row 6; the
        // aimed alert moves from row 1 to 1 + 7 = 8, and the selection goes with it.
        ASSERT_EQ(list->alerts().rowCount(), 10);
        for (int row = 0; row < 7; ++row)
            EXPECT_EQ(list->alerts().alertAt(row)->time(), 93700 - row * 100) << row;
        EXPECT_EQ(list->alerts().alertAt(8), aimed);
        EXPECT_EQ(table->selectedRow(), 8);  // the chosen alert stays chosen
    }

    // The list is narrower than a row, and narrower still under the scroll bar of a full list: every kind,
    // the terminal's own word, shows whole inside it; the name gives up what the kind needs.
    void expectEveryKindWhole() {
        // The calling test sets the language; it decides which script the kinds must be written in
        // and whether the fixed name width is checked.
        const bool english = AppSetting::defaultSetting().lang() == AppSetting::kLangEnglish;
        openPanel();
        KQStockAbnormalNoticeView* list = m_controller->noticeView();
        RadarAlertListView* table = list->tableView();
        // The short list has 4 rows; the second round adds 40 to make 44, which brings out the
        // scroll bar. Both batches end with one alert of each kind, so the top four rows cover
        // kinds 8, 4, 2 and 1 each time.
        for (const bool full : {false, true}) {
            SCOPED_TRACE(full ? "full list" : "short list");
            for (int i = 0; i < (full ? 40 : 4); ++i)
                m_engine->ProcNewData(alertOf("E00700", 1 << (i % 4), 1, 93000 + i));
            ASSERT_TRUE(
                test::pumpEventsUntil([&] { return table->verticalScrollBar()->isVisible() == full; }));
            // Events still pending from the scroll bar's change are run first, so that the
            // viewport width read below is the settled one.
            QApplication::processEvents();
            // A cell of the test's own, laid out at the viewport's width, gives the column
            // positions to measure.
            KQStockAbnormalNoticeViewCell cell(m_port);
            cell.resize(table->viewport()->width(), KQStockAbnormalNoticeViewCell::kRowHeight);
            cell.layoutCell();
            // The last pixel column inside the viewport: QRect's right() is left plus width minus
            // 1, so the two can be compared directly.
            const int right = table->viewport()->width() - 1;
            for (int row = 0; row < 4; ++row) {
                const auto whole =
                    KQStockAbnormalNoticeViewCell::rowTextsOf(*list->alerts().alertAt(row), m_securities);
                const QString kind = whole.texts.back();
                SCOPED_TRACE(kind.toStdString());
                ASSERT_FALSE(kind.isEmpty());
                // Chinese kinds contain Han characters and English ones must contain none, so a
                // kind left untranslated fails here.
                EXPECT_EQ(english, !kind.contains(QRegularExpression(QStringLiteral("\\p{Han}"))));
                // Cutting the texts to the columns must give the kind back unchanged. The room
                // comes from the name, which may shrink, but not below kMinNameWidth.
                EXPECT_EQ(cell.cutToColumns(whole).texts.back(), kind);
                EXPECT_LE(cell.contentLabel()->geometry().right(), right);
                EXPECT_GE(cell.stockLabel()->width(), KQStockAbnormalNoticeViewCell::kMinNameWidth);
                // No tip over the kind: it is not cut.
                const QPoint at(right - 12, table->visualRect(row).center().y());
                QHelpEvent tip(QEvent::ToolTip, at, table->viewport()->mapToGlobal(at));
                QApplication::sendEvent(table->viewport(), &tip);
                EXPECT_FALSE(QToolTip::isVisible());
            }
            // The Chinese row keeps its drawn widths.
            if (!english) {
                EXPECT_EQ(cell.stockLabel()->width(), 110);
            }
        }
        test::saveShot(*m_controller->radarPanel(nullptr),
                       english ? "radar-window-kinds-en" : "radar-window-kinds");
        QToolTip::hideText();
    }

    // Declared before m_port, which is built from it: members are initialised in the order they
    // are declared.
    std::shared_ptr<RecordingManager> m_manager = std::make_shared<RecordingManager>();
    // The window's own security master, handed to it and to the engine through their port.
    StockBaseInfroManager m_securities;
    std::shared_ptr<test::ServicePort> m_port = std::make_shared<test::ServicePort>(m_manager);
    // The engine and the controller are declared after the securities and the port, so they are
    // destroyed before the data they were given.
    std::shared_ptr<KQRadarManager> m_engine;
    std::shared_ptr<KQStockAbnormalNoticeViewController> m_controller;
    RecordingChart* m_chart = nullptr;
    // The codes passed to the showStock hook, in order; a single click must add nothing here.
    std::vector<std::string> m_shown;
};

// One cell is reused for several alerts, so the later steps also check that nothing of the alert
// before is left behind.
TEST_F(RadarWindowTest, CellShowsTimeSizeKindAndDirectionColour) {
    KQStockAbnormalNoticeViewCell cell(m_port);
    const struct {
        int32_t time;
        QString text;
    } times[] = {{93015, "09:30"}, {150000, "15:00"}, {0, "00:00"}};
    // The text is made from the HHMMSS number without its seconds and with leading zeros: 93015
    // gives 09:30 and 0 gives 00:00.
    for (const auto& t : times) {
        EXPECT_EQ(KQStockAbnormalNoticeViewCell::timeText(t.time), t.text);
    }
    cell.showData(alertOf("E00700", 4, -1, 93015, 12000.6));
    EXPECT_EQ(cell.stockLabel()->text(), QString("腾讯控股"));
    EXPECT_EQ(cell.timeLabel()->text(), QString("09:30"));
    // 12000.6 shares are rounded to the nearest whole number, not cut to 12000.
    EXPECT_EQ(cell.numberLabel()->text(), QString("12001"));
    EXPECT_EQ(cell.contentLabel()->text(), QString("急速涨跌"));
    EXPECT_FALSE(cell.noticeImageView()->pixmap().isNull());
    // The flag chooses the colour: -1 gives red here and 1 gives green below.
    EXPECT_EQ(cell.priceLabel()->textColor(), ThemeColors::colorWithName("g-red"));
    cell.showData(alertOf("E00700", 1, 1));
    EXPECT_EQ(cell.timeLabel()->textColor(), ThemeColors::colorWithName("g-green"));
    cell.showData(nullptr);  // leaves the cell as it was
    EXPECT_EQ(cell.contentLabel()->text(), QString("大手成交"));
    // Neither is a single known kind: 3 is 1 and 2 together, and 16 lies above the highest kind,
    // 8. The text and the picture must be emptied, and E99999, which has no security, gives an
    // empty name.
    for (const int32_t kind : {3, 16}) {
        cell.showData(alertOf("E99999", kind, 0));
        EXPECT_EQ(cell.contentLabel()->text(), QString());
        EXPECT_TRUE(cell.noticeImageView()->pixmap().isNull()) << kind;  // not the previous alert's image
        EXPECT_EQ(cell.stockLabel()->text(), QString());
        EXPECT_EQ(cell.stockLabel()->textColor(), ThemeColors::colorWithName("g-appColor"));
    }
}

// The record is edited in place between the calls, which shows that startRadarAlert() reads it
// anew each time, even while the engine is already running.
TEST_F(RadarWindowTest, StartingAppliesTheStoredRecordEachTime) {
    auto record = AppUserPreference::defaultPreference()->leiDaSetting();
    openPanel();
    // 15 is the four kinds together, 1 + 2 + 4 + 8. In the type mask of 5 stocks count 1, so
    // switching them off below leaves 4.
    EXPECT_EQ(m_engine->filterIndex(), 15);
    EXPECT_EQ(m_engine->secType(), 5);
    EXPECT_EQ(m_engine->soundFrequency(), 5);
    EXPECT_TRUE(m_engine->isWorking());
    record->setStock(false);
    record->setFilterIndex(9);
    // A number below zero is taken as 0. Further down the number is 2 but the sound is off, and
    // that gives 0 as well.
    record->setNumberOfBi(-3);
    m_controller->startRadarAlert();
    EXPECT_EQ(m_engine->secType(), 4);
    EXPECT_EQ(m_engine->filterIndex(), 9);
    EXPECT_EQ(m_engine->soundFrequency(), 0);
    record->setNumberOfBi(2);
    record->setIsHaveSound(false);
    m_controller->startRadarAlert();
    EXPECT_EQ(m_engine->soundFrequency(), 0);
    EXPECT_EQ(radarChannels(), std::vector<std::string>{"+"});  // started once

    AppUserPreference::resetForTesting();
    AppUser::defaultUser().setUAPID("");
    m_controller->startRadarAlert();  // no preferences: everything off
    EXPECT_EQ(m_engine->filterIndex(), 0);
    EXPECT_EQ(m_engine->secType(), 0);
}

TEST_F(RadarWindowTest, NewAlertsGoOnTopKeepTheSelectionAndTheListIsBounded) {
    Panel* panel = openPanel();
    KQStockAbnormalNoticeView* list = m_controller->noticeView();
    // Times run from 93000 to 93500 and the codes alternate, so row 3 holds the alert of 93200,
    // one of E00700.
    for (int i = 0; i < 6; ++i) {
        m_engine->ProcNewData(alertOf(i % 2 ? "EHIFC" : "E00700", 1 << (i % 4), -1, 93000 + i * 100));
    }
    ASSERT_EQ(list->alerts().rowCount(), 6);
    EXPECT_EQ(list->alerts().alertAt(0)->time(), 93500);  // newest first
    clickRow(3);
    ASSERT_TRUE(m_chart);
    EXPECT_EQ(m_chart->codes, std::vector<std::string>{"E00700"});
    const auto chosen = list->alerts().alertAt(3);
    m_engine->ProcNewData(alertOf("E00700", 2, 1, 93600));
    // One alert on top moves the chosen one from row 3 to row 4: the selection follows the alert,
    // not the row number.
    EXPECT_EQ(list->tableView()->selectedRow(), 4);
    EXPECT_EQ(list->alerts().alertAt(4), chosen);
    EXPECT_EQ(m_chart->codes, std::vector<std::string>{"E00700"});  // not reloaded

    // Seven alerts have come so far. With the eighth, the limit of 5 keeps 93700 down to 93300,
    // and the chosen one of 93200 is among those dropped.
    list->setMaxAlerts(5);
    m_engine->ProcNewData(alertOf("E00700", 8, 0, 93700));
    EXPECT_EQ(list->alerts().rowCount(), 5);
    EXPECT_EQ(list->alerts().alertAt(0)->time(), 93700);
    EXPECT_EQ(list->alerts().alertAt(4)->time(), 93300);
    test::saveShot(*panel, "radar-window-alerts");
}

// Both counters, rowsWorkedOut() and textsLaidOut(), are running totals, so what counts is how
// much they grow from one paint to the next.
TEST_F(RadarWindowTest, ANewAlertWorksOutOnlyItsOwnRowAndDrawsAsAfresh) {
    openPanel();
    RadarAlertListView* table = m_controller->noticeView()->tableView();
    for (int i = 0; i < 8; ++i) {
        m_engine->ProcNewData(alertOf(i % 2 ? "EHIFC" : "E00700", 1 << (i % 4),
                                      static_cast<int16_t>(i % 3 - 1), 93000 + i * 100, 12000 + i));
    }
    // Grabbing paints the viewport at once, so the counters are read after the rows have been
    // drawn.
    table->viewport()->grab();
    EXPECT_EQ(table->rowsWorkedOut(), 8u);
    const size_t laidOut = table->textsLaidOut();

    // Texts every one of which an earlier row shows: one row worked out, nothing shaped again.
    m_engine->ProcNewData(alertOf("E00700", 1, -1, 93000, 12000));
    table->viewport()->grab();
    EXPECT_EQ(table->rowsWorkedOut(), 9u);
    EXPECT_EQ(table->textsLaidOut(), laidOut);
    // A second paint with nothing new has to use the kept rows, so the total stays at 9.
    table->viewport()->grab();
    EXPECT_EQ(table->rowsWorkedOut(), 9u);

    // The kept rows draw what rows worked out afresh draw.
    const QImage kept = table->viewport()->grab().toImage();
    // The event makes the table give up its kept rows although the language is the same, so the
    // same picture is drawn from scratch: 9 rows worked out again, 9 + 9 = 18.
    QEvent languageChange(QEvent::LanguageChange);
    QCoreApplication::sendEvent(table, &languageChange);
    const QImage afresh = table->viewport()->grab().toImage();
    EXPECT_EQ(table->rowsWorkedOut(), 18u);
    EXPECT_EQ(kept, afresh);
}

// What a widget was asked to repaint.
struct PaintedRegion : QObject {
    // Watches the widget from here on; Qt takes the filter away when this object is destroyed at
    // the end of its scope.
    explicit PaintedRegion(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            // The regions are added up, as one change may be painted in several events.
            region += static_cast<QPaintEvent*>(event)->region();
            ++paints;
        }
        // Passes the event on, so the widget still paints itself.
        return false;
    }
    QRegion region;
    int paints = 0;
};

// A new alert moves the drawn rows down with their colours and draws only the row it opens at the top; what
// shows is what the list drawn afresh shows, the selection gone down with its alert. When the list is full
// the oldest row's old place is cleared too.
TEST_F(RadarWindowTest, ANewAlertDrawsOnlyTheRowItOpens) {
    Panel* panel = openPanel();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    KQStockAbnormalNoticeView* list = m_controller->noticeView();
    RadarAlertListView* table = list->tableView();
    for (int i = 0; i < 6; ++i) {
        m_engine->ProcNewData(alertOf(i % 2 ? "EHIFC" : "E00700", 1 << (i % 4),
                                      static_cast<int16_t>(i % 3 - 1), 93000 + i * 100, 12000 + i));
    }
    clickRow(2);
    // In the first round 6 rows grow to 7 and the selection moves from row 2 to 3. In the second
    // the limit is set to the present 7, so one row drops out as one comes in, and the selection
    // moves on to 4.
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full ? "full list" : "room left");
        if (full) {
            list->setMaxAlerts(static_cast<size_t>(list->alerts().rowCount()));
        }
        // Paints still pending from the click or the round before are run first, or the filter
        // would count them as caused by the new alert.
        QCoreApplication::processEvents();
        PaintedRegion painted(table->viewport());
        m_engine->ProcNewData(alertOf("E00700", 4, 1, 94000, 500));
        ASSERT_TRUE(QTest::qWaitFor([&] { return painted.paints > 0; }));
        QRegion allowed(table->visualRect(0));
        if (full) {
            // The place just past the last row, into which the shift carries the picture of the
            // alert that is dropped.
            allowed += table->visualRect(list->alerts().rowCount());
        }
        EXPECT_TRUE((painted.region - allowed).isEmpty())
            << "repainted " << painted.region.boundingRect().height() << " points of the list's height";
        EXPECT_FALSE(painted.region.intersects(table->visualRect(1)));

        const QPoint origin = table->viewport()->mapTo(panel, QPoint());
        // This takes the pixels now on the screen, shifted rows included, whereas grab() below
        // paints the viewport anew. Both are brought to RGB32, so that a difference in format
        // cannot make equal pictures differ.
        const QImage shown = panel->screen()
                                 ->grabWindow(panel->winId(), origin.x(), origin.y(),
                                              table->viewport()->width(), table->viewport()->height())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        const QImage afresh = table->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(shown, afresh);
    }
    EXPECT_EQ(table->selectedRow(), 4);
}

TEST_F(RadarWindowTest, EveryKindShowsWholeInsideTheList) {
    expectEveryKindWhole();
}

TEST_F(RadarWindowTest, EveryKindShowsWholeInsideTheListInEnglishToo) {
    // Made before the panel opens and kept to the end of the test, so that the window is both
    // built and read in English.
    const test::EnglishScreens english(m_dir / "resources");
    expectEveryKindWhole();
}

// The scroll bar that comes with a full list narrows the rows with it: a kind's name still ends inside the
// rows, before the bar, never cut by it.
TEST_F(RadarWindowTest, InEnglishKindsEndBeforeAFullListsScrollBar) {
    const test::EnglishScreens english(m_dir / "resources");
    Panel* panel = openPanel();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    KQStockAbnormalNoticeView* list = m_controller->noticeView();
    RadarAlertListView* table = list->tableView();
    ASSERT_FALSE(table->verticalScrollBar()->isVisible());
    for (int i = 0; i < 40; ++i)
        m_engine->ProcNewData(alertOf("E00700", 2, 1, 93000 + i));
    ASSERT_TRUE(test::pumpEventsUntil([table] { return table->verticalScrollBar()->isVisible(); }));
    QApplication::processEvents();
    const QImage shot = table->viewport()->grab().toImage();
    const int right = shot.width() - 1;
    for (int row = 0; row < 5; ++row) {
        const QRect rect = table->visualRect(row);
        // The leftmost pixel gives the row's own background. The last column has to show that
        // colour at every height of the row, since a letter reaching the edge would leave another
        // one there.
        const QColor background = shot.pixelColor(0, rect.center().y());
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            EXPECT_EQ(shot.pixelColor(right, y).name(), background.name())
                << row << " at " << y << " width " << shot.width();
        }
    }
    test::saveShot(*panel, "radar-window-scrolled-en");
}

TEST_F(RadarWindowTest, FirstClickWidensToTheLeftAndDoubleClickShowsTheStock) {
    Panel* panel = openPanel();
    // Each goes on top of the one before, so row 0 is EHIFC, row 1 the empty code and row 2
    // E00700.
    for (const char* code : {"E00700", "", "EHIFC"}) {
        m_controller->noticeView()->addAlert(alertOf(code, 1, -1));
    }
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    const QRect before = panel->geometry();
    clickRow(1);  // an empty code: the chart opens with no security
    const QRect after = panel->geometry();
    // The left edge moves out by the width the panel gains, so the right edge stays where it was.
    EXPECT_EQ(after.left(), before.left() - KQStockAbnormalNoticeView::kListWidth);
    EXPECT_EQ(after.width(), before.width() + KQStockAbnormalNoticeView::kListWidth);
    EXPECT_TRUE(m_controller->noticeView()->isChartShown());
    ASSERT_TRUE(m_chart);
    EXPECT_TRUE(m_chart->codes.empty());
    // With no code there is no stock to show, so the double click must not reach the hook.
    clickRow(1, true);
    EXPECT_TRUE(m_shown.empty());
    clickRow(0, true);
    EXPECT_EQ(panel->geometry().width(), after.width());  // only the first click widens
    // A click followed by a double click on the same row loads the chart only once.
    EXPECT_EQ(m_chart->codes, std::vector<std::string>{"EHIFC"});
    EXPECT_EQ(m_shown, std::vector<std::string>{"EHIFC"});
    clickRow(0);
    EXPECT_EQ(m_chart->codes, std::vector<std::string>{"EHIFC"});  // the same code again: no reload
    test::saveShot(*panel, "radar-window-chart");
}

// While the pointer rests on the list its rows stay where they are, so that a double click opens the alert
// the user aimed at; the alerts that came meanwhile go in on top, in their order, once it leaves.
TEST_F(RadarWindowTest, RowsHoldStillUnderTheRestingPointerAndGoInAsItLeaves) {
    expectRowsHoldUnderTheRestingPointer();
}

TEST_F(RadarWindowTest, RowsHoldStillUnderTheRestingPointerInEnglishToo) {
    const test::EnglishScreens english(m_dir / "resources");
    expectRowsHoldUnderTheRestingPointer();
}

TEST_F(RadarWindowTest, ScrollingAwayStopsBackAtTopRestartsClosingStops) {
    Panel* panel = openPanel();
    // Sixty alerts give the list a scroll range; without one the scroll bar could not leave the
    // top.
    for (int i = 0; i < 60; ++i) {
        m_engine->ProcNewData(alertOf("E00700", 1, 0));
    }
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    QScrollBar* scroller = m_controller->noticeView()->tableView()->verticalScrollBar();
    ASSERT_GT(scroller->maximum(), 0);
    scroller->setValue(scroller->maximum());
    EXPECT_FALSE(m_engine->isWorking());
    scroller->setValue(0);
    EXPECT_TRUE(m_engine->isWorking());
    panel->close();
    EXPECT_FALSE(m_engine->isWorking());
    // One entry for each change of state: opened, scrolled away, back at the top, closed.
    EXPECT_EQ(radarChannels(), (std::vector<std::string>{"+", "-", "+", "-"}));
    // Reopened, the window shows every earlier alert.
    openPanel();
    EXPECT_EQ(m_controller->noticeView()->alerts().rowCount(), 60);
}

}  // namespace
}  // namespace kq
