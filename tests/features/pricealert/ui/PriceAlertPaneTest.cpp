/*
 * Drives the price alert pane and its form, lists and row cells with Qt test events, then checks
 * what they show and what reaches the alert engine. A fixture wires one quote manager, one
 * security master and one engine together, and installs that engine as the default before a pane
 * is built. Alerts enter through the form or directly through the engine, quotes come from a map
 * that tests edit at will, and the engine's hooks record prompts, server updates and, in one test,
 * notifications. Firing an alert means storing it first and then showing the engine a quote past
 * its threshold. The two cell tests at the end need no fixture and check texts and row heights
 * from plain records.
 */
#include "features/pricealert/ui/Portfolio_offerToPriceView.h"

#include "EnglishScreens.h"
#include "PaneTestSupport.h"
#include "ScreenTest.h"
#include "WholeTexts.h"
#include "features/pricealert/core/Portfolio_offerToPrice.h"
#include "features/pricealert/core/PriceAlertNotifications.h"
#include "features/pricealert/ui/Portfolio_AddOfferToPriceController.h"
#include "features/pricealert/ui/Portfolio_HistoryOfferToPriceCell.h"
#include "features/pricealert/ui/Portfolio_HistoryOfferToPriceController.h"
#include "features/pricealert/ui/Portfolio_MyOfferToPriceController.h"
#include "features/pricealert/ui/Portfolio_MyOfferToPriceControllerCell.h"
#include "features/pricealert/ui/PriceAlertCellText.h"
#include "features/pricealert/ui/PriceAlertRowList.h"
#include "foundation/AppUser.h"
#include "foundation/AppUserPreference.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/ItemBaseInfo.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "ui/LocalizedText.h"
#include "ui/Popover.h"
#include "ui/TableHelpers.h"
#include "ui/controls/NSBackgroundTextField.h"
#include "ui/controls/NSHighLightButton.h"
#include "ui/controls/NSLabel.h"
#include "ui/controls/XQSearchField.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolTip>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kq {
namespace {

// One cached quote as a test writes it. The absolute change is not a field: the report derives it
// from nominal and prevclose, while chgPer is taken as given and need not agree with them.
struct Quote {
    std::string name;
    float nominal = 0;
    float prevclose = 0;
    float chgPer = 0;
};

// The recording manager with a quote cache of whole reports.
class QuoteManager : public test::pane::RecordingManager {
public:
    // Builds a new report on each call from the current map entry, so an edit to quotes shows in
    // the next report but not in those already handed out. An unknown code gives null, which
    // stands for "nothing cached".
    std::shared_ptr<ItemReport> itemReportOfStockCode(const std::string& code) const override {
        const auto found = quotes.find(code);
        if (found == quotes.end()) {
            return nullptr;
        }
        auto report = std::make_shared<ItemReport>();
        report->setStockCode(code);
        // The lookup inserts an empty pointer for a code seen for the first time, and the
        // reference lets the next lines fill it in place. Later reports of that code then share
        // one CStock.
        auto& stock = m_stocks[code];
        if (!stock) {
            stock = CStock::create();
        }
        // The name is written again on each call, so a test that renames a quote also renames the
        // stock object shared by earlier reports.
        stock->baseInfo()->setName(found->second.name);
        report->setStock(stock);
        report->setNominal(found->second.nominal);
        report->setPrevclose(found->second.prevclose);
        // For the entry of E00700 this is 400 - 390 = 10; with nominal 390 and prevclose 400 it is
        // -10.
        report->setChg(found->second.nominal - found->second.prevclose);
        report->setChgPer(found->second.chgPer);
        report->setDate(20261217);
        return report;
    }
    // Goes through itemReportOfStockCode, so both views of a quote agree and a code without an
    // entry gives null here too.
    std::shared_ptr<const QuoteReport> quoteReport(const std::string& code) const override {
        const auto report = itemReportOfStockCode(code);
        return report ? std::make_shared<const QuoteReport>(report->report()) : nullptr;
    }
    // Public so that tests can add, change or erase a quote between steps; erasing an entry makes
    // the form start without a cached quote.
    std::map<std::string, Quote> quotes;

private:
    // The securities the reports name, as the quote cache keeps them.
    mutable std::map<std::string, std::shared_ptr<CStock>> m_stocks;
};

// Common ground for the pane tests: a fresh user, two quoted stocks, one unquoted security and an
// engine whose hooks report into the fixture. A test calls show() itself, so it can store alerts
// before the pane exists.
class PriceAlertPaneTest : public test::ScreenTest {
protected:
    // Runs before each test. The user and preference singletons are reset first because they
    // outlive a fixture, and the user ID is set on the fresh user.
    void SetUp() override {
        ScreenTest::SetUp();
        AppUser::resetForTesting();
        AppUserPreference::resetForTesting();
        AppUser::defaultUser().setUAPID("7001");
        writeImage("shezhi", QSize(18, 18), kSetColor);
        writeImage("shanchu", QSize(18, 18), kDeleteColor);
        // Cleared after the two button images are written, so that a picture cached by an earlier
        // test cannot stand in for them when pixels are compared.
        ImageUtils::clearImageCache();
        manager->useSecurities(securities);
        security("E00700", "腾讯控股");
        security("E00005", "汇丰控股");
        security("A600000", "浦发银行");
        manager->quotes["E00700"] = {"腾讯控股", 400.0f, 390.0f, 2.56f};
        // Price and previous close are equal, which makes this the unchanged stock; E00700 is the
        // risen one. A600000 is known to the security master but has no quote until a test adds
        // it.
        manager->quotes["E00005"] = {"汇丰控股", 60.0f, 60.0f, 0.0f};
        engine = std::make_shared<Portfolio_offerToPrice>(manager);
        PriceAlertHooks hooks;
        // Prompts are collected instead of shown, so a refusal can be checked by its text.
        hooks.showPrompt = [this](const std::string& text) { prompts.push_back(text); };
        hooks.updataTOserver = [this](const PriceNoticSeting& alert) { mirrored.push_back(alert.stockCode); };
        // Answers at once from the quote map. The second argument, a weak pointer, is not used.
        hooks.requestQuoteReport = [this](const std::string& code, std::weak_ptr<void>) {
            return manager->quoteReport(code);
        };
        engine->setHooks(std::move(hooks));
        // The pane is constructed from the manager alone, so the engine has to be the default
        // instance before show() is called.
        Portfolio_offerToPrice::setDefaultPortfolio_offerToPrice(engine);
    }
    // Undoes the setup in reverse: the pane goes first, while the default engine and the user
    // singletons it was built on still exist.
    void TearDown() override {
        pane.reset();
        Portfolio_offerToPrice::setDefaultPortfolio_offerToPrice(nullptr);
        AppUserPreference::resetForTesting();
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }

    // Two plain, distinct colours let a single pixel tell which button image was drawn, or that
    // neither was.
    static inline const QColor kSetColor{0x11, 0xAA, 0x33};
    static inline const QColor kDeleteColor{0xAA, 0x11, 0x77};

    // Adds a name to the security master only. It creates no quote, so a stock that should have a
    // price needs an entry in manager->quotes as well.
    void security(const std::string& code, const std::string& name) {
        auto record = std::make_shared<StockBaseInfor>();
        record->stockCode = code;
        record->stockName = name;
        securities.insertStockBaseInfo(record);
    }
    // A threshold of 0 means switched off here, so alert("E00700", 410, 380) turns on rise and
    // fall and leaves the day change off. A threshold that is on but 0 must be set by hand
    // afterwards. Mode 0 reminds once a day, mode 1 once only.
    static std::shared_ptr<PriceNoticSeting> alert(const std::string& code, float up, float down = 0,
                                                   float day = 0, int32_t mode = 0) {
        auto made = std::make_shared<PriceNoticSeting>();
        made->stockCode = code;
        made->isupTOfloat = up != 0;
        made->upTOfloat = up;
        made->isdownTOfloat = down != 0;
        made->downTOfloat = down;
        made->isdayED_TOfloat = day != 0;
        made->dayED_TOfloat = day;
        made->isOfferAction = mode;
        return made;
    }
    // Assignment builds the new pane before it destroys an old one, so a test that opens a second
    // pane resets the first beforehand.
    void show() {
        pane = std::make_unique<Portfolio_offerToPriceView>(manager);
        pane->resize(230, 460);
        pane->show();
        QApplication::processEvents();
    }
    Portfolio_AddOfferToPriceController& form() { return pane->addController(); }
    QLineEdit* field(NSBackgroundTextField* box) { return box->textField(); }
    // Sends real key events one character at a time, so the field's input filter runs as it does
    // for a user. Keys go in at the cursor and do not replace existing text unless it is selected
    // first.
    void type(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        QTest::keyClicks(edit, text);
        QApplication::processEvents();
    }
    // Stores a rise alert one below the price and then reports that price, so the threshold is
    // already crossed: 62 fires an alert set at 61. The alert has to be stored before showData, or
    // there would be nothing to fire.
    void fireHistory(const std::string& code, float nominal) {
        engine->addPriceNoticSingle(alert(code, nominal - 1.0f));
        manager->quotes[code].nominal = nominal;
        engine->showData(manager->quoteReport(code));
    }
    // Keeps the screenshots where asked (KQ_KEEP_SCREENSHOTS).
    static void keep(const QImage& image, const std::string& name) {
        // Without the variable nothing is written. The result of save is not checked, so a missing
        // directory loses the pictures without failing a test.
        if (const char* dir = std::getenv("KQ_KEEP_SCREENSHOTS")) {
            image.save(QString::fromStdString(std::string(dir) + "/pricealert-" + name + ".png"));
        }
    }
    // Pending events are handled first so that the picture shows the layout and texts after the
    // last step.
    QImage grab(QWidget* widget) {
        QApplication::processEvents();
        return widget->grab().toImage();
    }
    // The cursor over a point of a widget; the offscreen platform places it without a move event.
    static void restPointer(QWidget* widget, QPoint at) {
        QCursor::setPos(widget->mapToGlobal(at));
        QApplication::processEvents();
    }

    // The pane's own security master, handed to it through its port.
    StockBaseInfroManager securities;
    // Members are destroyed in reverse order, so the pane and the engine go before the manager
    // they were given, and the manager before the security master.
    std::shared_ptr<QuoteManager> manager = std::make_shared<QuoteManager>();
    std::shared_ptr<Portfolio_offerToPrice> engine;
    std::unique_ptr<Portfolio_offerToPriceView> pane;
    std::vector<std::string> prompts;
    // Codes passed to the server hook, in order and with repeats, so a test can tell one update
    // from two.
    std::vector<std::string> mirrored;
    // This member and the next two depend on their order: the directory gives the path, the string
    // holds it, and the variable is set from that string. All three are initialised before SetUp
    // runs, so the data directory is redirected before the engine is created.
    test::TempDir dir;
    std::string dataHome = (dir / "data").string();
    test::ScopedVariable data{"XDG_DATA_HOME", dataHome.c_str()};
};

// Follows the three ways into a page: the start page, a strip button and a posted request. Strip
// index 0 is the form, 1 the history and 2 the user's own alerts.
TEST_F(PriceAlertPaneTest, OpensOnHistoryAndEditRequestOpensTheFormOnTheStock) {
    show();
    EXPECT_EQ(pane->currentIndex(), Portfolio_offerToPriceView::kPageHistory);
    EXPECT_EQ(pane->tabView()->currentIndex(), 1);
    EXPECT_TRUE(pane->tabButtonView()->selectedAtIndex(1));
    EXPECT_EQ(pane->nameLabel()->text(), QStringLiteral("提醒历史"));

    // The strip's add button switches without a stock; the edit request brings one.
    QTest::mouseClick(pane->tabButtonView()->buttonAtIndex(0), Qt::LeftButton);
    EXPECT_EQ(pane->currentIndex(), Portfolio_offerToPriceView::kPageAdd);
    EXPECT_EQ(form().itemCode(), "");
    PriceAlertNotifications::postShowAddOfferToPrice("E00700");
    QApplication::processEvents();
    EXPECT_EQ(pane->currentIndex(), Portfolio_offerToPriceView::kPageAdd);
    EXPECT_EQ(pane->nameLabel()->text(), QStringLiteral("添加到价提醒"));
    EXPECT_EQ(form().itemCode(), "E00700");
    EXPECT_EQ(form().mStockCode(), "E00700");
    EXPECT_EQ(form().nameField()->text(), QStringLiteral("腾讯控股"));

    // Every cancel returns to the history, whatever the fields hold.
    type(field(form().upTOField()), "500");
    QTest::mouseClick(form().canelButton(), Qt::LeftButton);
    EXPECT_EQ(pane->currentIndex(), Portfolio_offerToPriceView::kPageHistory);
    EXPECT_TRUE(pane->tabButtonView()->selectedAtIndex(1));
    EXPECT_EQ(pane->nameLabel()->text(), QStringLiteral("提醒历史"));
}

// The name field's width is fixed at half the form: a longer (English) name shows cut, whole in its tip.
TEST_F(PriceAlertPaneTest, ALongNameShowsCutWithTheWholeNameAsItsTip) {
    show();
    const QString name = QStringLiteral("Cheung Wing Group Holdings International");
    // Replaces the cached entry before the form asks for the stock, so the long name is what the
    // form finds.
    manager->quotes["E00005"] = {name.toStdString(), 60.0f, 60.0f, 0.0f};
    pane->showAddOfferToPrice("E00005");
    manager->deliver(test::pane::pageReply({{"E00005", 60.0f, 60.0f}}));
    QLabel* shown = form().nameField();
    // U+2026 is the ellipsis. With it chopped off, the rest must be the start of the full name,
    // which rules out a cut in the middle; the width check then proves that the cut was far
    // enough.
    ASSERT_TRUE(shown->text().endsWith(QChar(0x2026))) << shown->text().toStdString();
    EXPECT_TRUE(name.startsWith(shown->text().chopped(1)));
    EXPECT_LE(shown->fontMetrics().horizontalAdvance(shown->text()), shown->width());
    EXPECT_EQ(shown->toolTip(), name);

    // One that fits shows whole, with no tip.
    manager->quotes["E00700"] = {"Tencent", 390.0f, 400.0f, -10.0f};
    pane->showAddOfferToPrice("E00700");
    manager->deliver(test::pane::pageReply({{"E00700", 390.0f, 400.0f}}));
    // The same label is used for both stocks, so this also shows that the shortened text and tip
    // of the first do not linger.
    EXPECT_EQ(shown->text(), QStringLiteral("Tencent"));
    EXPECT_TRUE(shown->toolTip().isEmpty());
}

// A page reply counts for the form when it holds exactly one code and that code is the chosen one.
// Replies for longer lists pass through the same manager and must not touch the form.
TEST_F(PriceAlertPaneTest, QuoteLineTakesOnlyTheSingleCodeReplyOfTheChosenStock) {
    // With the entry gone the manager returns null, which forces the form to send a query instead
    // of reading the cache.
    manager->quotes.erase("E00005");
    show();
    form().onItemChangeWithStockCode("E00005");
    // Nothing cached: one page query of that code alone, and the form waits.
    ASSERT_FALSE(manager->pageRequests().empty());
    // The last request is the one looked at, since opening the pane may have sent others before
    // it.
    EXPECT_EQ(manager->pageRequests().back()->itemCodes(), std::vector<std::string>{"E00005"});
    EXPECT_EQ(form().nameField()->text(), QStringLiteral("--"));
    pane->showAddOfferToPrice("E00005");  // on screen now: the form hears replies
    manager->quotes["E00005"] = {"汇丰控股", 60.0f, 60.0f, 0.0f};
    // The first reply contains the right code but also a second one, and the next has a single but
    // different code; both are ignored. The quote is already in the map by now, so the dashes
    // prove that the form waits for its reply.
    manager->deliver(test::pane::pageReply({{"E00005", 60.0f, 60.0f}, {"E00700", 390.0f, 400.0f}}));
    manager->deliver(test::pane::pageReply({{"E00700", 390.0f, 400.0f}}));
    EXPECT_EQ(form().nameField()->text(), QStringLiteral("--"));
    manager->deliver(test::pane::pageReply({{"E00005", 60.0f, 60.0f}}));
    EXPECT_EQ(form().nameField()->text(), QStringLiteral("汇丰控股"));
    // Flat: no arrow, both quote fields in the plain text colour.
    EXPECT_EQ(form().upORdownField()->text(), QStringLiteral("60.000 "));
    EXPECT_EQ(form().EDduField()->text(), QStringLiteral("0.00%  0.000"));
    EXPECT_EQ(form().upORdownField()->palette().color(QPalette::WindowText), skinColor("g-appColor", 0));

    // A security the user may not see: "--" and nothing pre-filled.
    engine->addPriceNoticSingle(alert("A600000", 20.0f));
    manager->quotes["A600000"] = {"浦发银行", 10.0f, 9.0f, 1.0f};
    form().setMayShowQuote([](const std::string& code) { return code != "A600000"; });
    form().onItemChangeWithStockCode("A600000");
    EXPECT_EQ(form().nameField()->text(), QStringLiteral("--"));
    EXPECT_EQ(form().upORdownField()->text(), QStringLiteral("--"));
    EXPECT_TRUE(field(form().upTOField())->text().isEmpty());
    // The form's current stock stays the previous one, because the refused code is never taken
    // over.
    EXPECT_EQ(form().mStockCode(), "E00005");

    // A change reads with the digits of the price beside it: "-10.00" beside "390.00", not "-10.000".
    manager->quotes["E00700"] = {"Tencent", 390.0f, 400.0f, -2.5f};
    form().onItemChangeWithStockCode("E00700");
    manager->deliver(test::pane::pageReply({{"E00700", 390.0f, 400.0f}}));
    // The change is 390 - 400 = -10, written with two decimals because a price of 390 is.
    EXPECT_EQ(form().EDduField()->text(), QStringLiteral("-2.50%  -10.00"));
}

// Covers both directions between boxes and fields: stored values set them when the form opens, and
// later typing in a field or unticking a box changes its partner.
TEST_F(PriceAlertPaneTest, StoredAlertPreFillsAndNumericFilterDrivesTheBoxes) {
    auto stored = alert("E00700", 412.5f, 0, 3.0f, 1);
    stored->isdownTOfloat = true;  // switched on with 0: the box on, the field untouched
    engine->addPriceNoticSingle(stored);
    show();
    pane->showAddOfferToPrice("E00700");
    EXPECT_EQ(field(form().upTOField())->text(), QStringLiteral("412.500"));
    EXPECT_TRUE(form().downTObutton()->isChecked());
    EXPECT_TRUE(field(form().downTOField())->text().isEmpty());
    EXPECT_EQ(field(form().dayED_TOField())->text(), QStringLiteral("3.000"));
    // Mode 1 of the stored alert selects the second radio button, the once-only choice.
    EXPECT_TRUE(form().chooseTObutton2()->isChecked());
    EXPECT_FALSE(form().chooseTObutton1()->isChecked());
    // The price 400 is above the previous close of 390, hence the up arrow and the red.
    EXPECT_EQ(form().upORdownField()->text(), QStringLiteral("400.00 ⬆︎"));
    EXPECT_EQ(form().upORdownField()->palette().color(QPalette::WindowText), skinColor("g-red", 0));
    // The boxes were set before the fields were filled.
    EXPECT_FALSE(form().sureButton()->isEnabled());

    // The filter cuts a field back to its longest leading number as the user types.
    QLineEdit* down = field(form().downTOField());
    // The filter drops the trailing x and keeps 12.5. A valid number also enables the confirm
    // button, which was off after the pre-fill.
    type(down, "12.5x");
    EXPECT_EQ(down->text(), QStringLiteral("12.5"));
    EXPECT_TRUE(form().downTObutton()->isChecked());
    EXPECT_TRUE(form().sureButton()->isEnabled());
    // Emptying the field by hand unticks its box, so no threshold stays switched on without a
    // number.
    down->selectAll();
    QTest::keyClick(down, Qt::Key_Backspace);
    EXPECT_FALSE(form().downTObutton()->isChecked());
    // A lone minus sign has no leading number, so the longest valid start is empty and so is the
    // field.
    type(down, "-");
    EXPECT_TRUE(down->text().isEmpty());
    // Unticking a box empties and closes its field.
    QTest::mouseClick(form().upTObutton(), Qt::LeftButton, {}, QPoint(4, 10));
    EXPECT_FALSE(form().upTObutton()->isChecked());
    EXPECT_TRUE(field(form().upTOField())->text().isEmpty());
    EXPECT_TRUE(field(form().upTOField())->isReadOnly());
}

// The quote is 400 in all cases. Each refused entry must show its message, clear the offending
// field alone and store nothing; a valid entry must then reach the engine and the server hook
// once.
TEST_F(PriceAlertPaneTest, ConfirmChecksAgainstTheQuoteAndStoresThroughTheEngine) {
    show();
    pane->showAddOfferToPrice("E00700");
    struct Case {
        const char* up;
        const char* down;
        const char* notice;
        bool upCleared;
        bool downCleared;
    };
    // A threshold equal to the price is refused too: 400 fails both as a rise and as a fall. 40000
    // is a hundred times the price and counts as too high, while the 380 beside it would have been
    // valid.
    const Case cases[] = {
        {"400", "", "涨到价不能低于现价", true, false},
        {"40000", "380", "不能太高", true, false},  // the rise fails first; the fall keeps its text
        {"", "400", "跌到价不能高于现价", false, true},
    };
    for (const Case& c : cases) {
        field(form().upTOField())->setText(c.up);
        field(form().downTOField())->setText(c.down);
        // The boxes are ticked after the texts are set, so both are on whatever setting the texts
        // did to them.
        form().upTObutton()->setChecked(true);
        form().downTObutton()->setChecked(true);
        // Called directly, so the check runs even when the button itself would be disabled.
        form().sureButtonAction();
        EXPECT_EQ(form().redNotic()->text(), QString::fromUtf8(c.notice)) << c.up << "/" << c.down;
        // A field may be empty because the check cleared it or because the case left it empty from
        // the start; the second half of the condition covers the latter.
        EXPECT_EQ(field(form().upTOField())->text().isEmpty(), c.upCleared || !*c.up) << c.up;
        EXPECT_EQ(field(form().downTOField())->text().isEmpty(), c.downCleared || !*c.down) << c.down;
        EXPECT_TRUE(engine->priceNoticS().empty());
    }
    field(form().downTOField())->clear();
    // 420 lies above the price of 400, and with the fall field empty the rise is the one threshold
    // to be stored.
    type(field(form().upTOField()), "420");
    QTest::mouseClick(form().chooseTObutton2(), Qt::LeftButton, {}, QPoint(4, 10));
    ASSERT_TRUE(form().sureButton()->isEnabled());
    QTest::mouseClick(form().sureButton(), Qt::LeftButton);
    EXPECT_TRUE(form().redNotic()->text().isEmpty());
    ASSERT_EQ(engine->priceNoticS().size(), 1u);
    const auto& saved = *engine->priceNoticS().front();
    EXPECT_EQ(saved.stockCode, "E00700");
    EXPECT_TRUE(saved.isupTOfloat);
    EXPECT_FLOAT_EQ(saved.upTOfloat, 420.0f);
    EXPECT_FALSE(saved.isdownTOfloat);
    EXPECT_EQ(saved.isOfferAction, 1);
    // A single entry also proves that none of the three refusals was sent to the server.
    EXPECT_EQ(mirrored, std::vector<std::string>{"E00700"});

    // Cancel with every field empty deletes the stored alert.
    for (auto* box : {form().upTOField(), form().downTOField(), form().dayED_TOField()}) {
        field(box)->clear();
    }
    QTest::mouseClick(form().canelButton(), Qt::LeftButton);
    EXPECT_TRUE(engine->priceNoticS().empty());
}

TEST_F(PriceAlertPaneTest, SearchPopoverListsMatchesReturnChoosesTheSelectedRow) {
    show();
    QTest::mouseClick(pane->tabButtonView()->buttonAtIndex(0), Qt::LeftButton);
    XQSearchField* search = form().searchField();
    // The prefix matches E00700 and E00005 but not A600000, so at least two rows are expected.
    type(search, "E00");
    ASSERT_TRUE(form().stockSearchPopover()->isShown());
    const int64_t count = form().mSearchPopoverShowViewController()->arry().rowCount();
    ASSERT_GE(count, 2);
    EXPECT_EQ(form().mSearchPopoverShowViewController()->selectedRow(), 0);
    keep(grab(form().stockSearchPopover()), "search-popover");
    // The keys go to the search field, which keeps the focus while it moves the selection in the
    // popover.
    QTest::keyClick(search, Qt::Key_Down);
    EXPECT_EQ(form().mSearchPopoverShowViewController()->selectedRow(), 1);
    // Read before Return is pressed, so the expectation does not depend on what the list holds
    // once the popover is closed.
    const std::string chosen = form().mSearchPopoverShowViewController()->arry().rowAt(1)->stockCode;
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_FALSE(form().stockSearchPopover()->isShown());
    EXPECT_EQ(form().itemCode(), chosen);
    // The field shows the code without its leading market letter: E00700 reads 00700.
    EXPECT_EQ(search->text().toStdString(), chosen.substr(1));
    // Clearing the text leaves the results as they were.
    search->clear();
    // Runs the search on an empty text directly. The row count must still equal the one taken
    // while E00 was typed.
    form().searchActionWithText(QString());
    EXPECT_EQ(form().mSearchPopoverShowViewController()->arry().rowCount(), count);
}

TEST_F(PriceAlertPaneTest, MyAlertsFollowTheEngineAndActOnTheRowUnderThePointer) {
    engine->addPriceNoticSingle(alert("E00005", 61.0f));
    // Stored second and therefore shown as row 0: the newest alert stands at the top. Its two
    // thresholds give the taller row.
    engine->addPriceNoticSingle(alert("E00700", 410.0f, 380.0f));
    show();
    QTest::mouseClick(pane->tabButtonView()->buttonAtIndex(2), Qt::LeftButton);
    Portfolio_MyOfferToPriceController& mine = pane->myController();
    PriceAlertRowList* list = mine.tableView();
    ASSERT_EQ(list->numberOfRows(), 2);
    EXPECT_EQ(list->rowRect(0).height(), 80);  // two thresholds
    EXPECT_EQ(list->rowRect(1).height(), 60);
    keep(grab(pane.get()), "my-alerts");

    // A resting pointer shows the buttons of its row after a reload, without a move.
    restPointer(list->viewport(), list->rowRect(1).center());
    list->reloadData();
    // The viewport is grabbed rather than the pane, so row rectangles can be used as picture
    // coordinates without mapping.
    QImage shot = grab(list->viewport());
    const QPoint setAt = list->setButtonRect(list->rowRect(1)).center();
    const QPoint deleteAt = list->deleteButtonRect(list->rowRect(1)).center();
    EXPECT_TRUE(sameRgb(pixel(shot, setAt.x(), setAt.y()), kSetColor));
    EXPECT_TRUE(sameRgb(pixel(shot, deleteAt.x(), deleteAt.y()), kDeleteColor));
    // The same spot in the row without the pointer must not show the button colour, so the buttons
    // belong to one row at a time.
    const QPoint otherRow = list->setButtonRect(list->rowRect(0)).center();
    EXPECT_FALSE(sameRgb(pixel(shot, otherRow.x(), otherRow.y()), kSetColor));

    // Set opens the form on the row's stock; the list and the alert stay.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->setButtonRect(list->rowRect(0)).center());
    EXPECT_EQ(pane->currentIndex(), Portfolio_offerToPriceView::kPageAdd);
    EXPECT_EQ(form().itemCode(), "E00700");
    QTest::mouseClick(pane->tabButtonView()->buttonAtIndex(2), Qt::LeftButton);
    // Delete removes the row at once; the rows left act on their new numbers.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->deleteButtonRect(list->rowRect(0)).center());
    ASSERT_EQ(list->numberOfRows(), 1);
    EXPECT_EQ(mine.dataSource().front()->stockCode, "E00005");
    // The rectangle is computed again because the remaining row moved up and is 60 high where the
    // deleted one was 80; the old position could miss its button.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->deleteButtonRect(list->rowRect(0)).center());
    EXPECT_EQ(list->numberOfRows(), 0);
    EXPECT_TRUE(engine->priceNoticS().empty());
    keep(grab(pane.get()), "my-alerts-empty");
}

TEST_F(PriceAlertPaneTest, ThirtyAlertsFillTheListAndTheThirtyFirstIsRefused) {
    show();
    QTest::mouseClick(pane->tabButtonView()->buttonAtIndex(2), Qt::LeftButton);
    for (int i = 0; i < 30; ++i) {
        // Gives 30 different codes, E10000 to E10029, none of which has a quote; alerts can be
        // stored without one.
        engine->addPriceNoticSingle(alert("E" + std::to_string(10000 + i), 5.0f));
    }
    EXPECT_EQ(pane->myController().tableView()->numberOfRows(), 30);
    // The refused alert is a new code. It returns false, prompts once and pushes out none of the
    // 30.
    EXPECT_FALSE(engine->addPriceNoticSingle(alert("E00700", 500.0f)));
    EXPECT_EQ(prompts, std::vector<std::string>{"超出上限"});
    EXPECT_EQ(pane->myController().tableView()->numberOfRows(), 30);
    // A replacement of one of the 30 goes to the top.
    engine->addPriceNoticSingle(alert("E10005", 6.0f));
    EXPECT_EQ(pane->myController().dataSource().front()->stockCode, "E10005");
    EXPECT_EQ(pane->myController().tableView()->numberOfRows(), 30);
}

// Checks that firings appear newest first, that the row buttons act on the right entry, and that
// clearing is lasting.
TEST_F(PriceAlertPaneTest, HistoryShowsFiringsAtTheTopAndClearsFromTheMenu) {
    show();
    Portfolio_HistoryOfferToPriceController& history = pane->historyController();
    keep(grab(pane.get()), "history-empty");
    // Before any alert the empty list says so.
    const auto emptyWord = [&history]() -> QString {
        const auto* tip = qobject_cast<QLabel*>(TableHelpers::tipView(history.tableView()));
        return tip && tip->isVisibleTo(tip->parentWidget()) ? tip->text() : QString();
    };
    EXPECT_EQ(emptyWord(), QStringLiteral("暂无数据"));
    fireHistory("E00005", 62.0f);
    fireHistory("E00700", 420.0f);
    PriceAlertRowList* list = history.tableView();
    ASSERT_EQ(list->numberOfRows(), 2);
    EXPECT_TRUE(emptyWord().isEmpty());
    EXPECT_EQ(history.dataSource().front()->stockCode, "E00700");
    keep(grab(pane.get()), "history");
    // Set posts the row's code; the pane opens the form on it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->setButtonRect(list->rowRect(1)).center());
    EXPECT_EQ(form().itemCode(), "E00005");
    QTest::mouseClick(pane->tabButtonView()->buttonAtIndex(1), Qt::LeftButton);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->deleteButtonRect(list->rowRect(0)).center());
    ASSERT_EQ(list->numberOfRows(), 1);
    EXPECT_EQ(history.dataSource().front()->stockCode, "E00005");
    QMenu* menu = history.contentMenu();
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().front()->text(), QStringLiteral("清空历史提醒"));
    menu->actions().front()->trigger();
    EXPECT_EQ(list->numberOfRows(), 0);
    EXPECT_EQ(emptyWord(), QStringLiteral("暂无数据"));
    // The history button brings nothing back.
    QTest::mouseClick(pane->tabButtonView()->buttonAtIndex(0), Qt::LeftButton);
    QTest::mouseClick(pane->tabButtonView()->buttonAtIndex(1), Qt::LeftButton);
    EXPECT_EQ(list->numberOfRows(), 0);
}

TEST_F(PriceAlertPaneTest, FormScreenshotsEmptyAndFilled) {
    show();
    QTest::mouseClick(pane->tabButtonView()->buttonAtIndex(0), Qt::LeftButton);
    const QImage empty = grab(pane.get());
    keep(empty, "add-empty");
    // The form's ground is the skin's first background.
    const QWidget* page = form().view();
    // A point three pixels in from the bottom right corner of the form, mapped to the pane because
    // the picture covers the whole pane.
    const QPoint ground = page->mapTo(pane.get(), QPoint(page->width() - 3, page->height() - 3));
    EXPECT_TRUE(sameRgb(pixel(empty, ground.x(), ground.y()), skinColor("g-background1", 0)));
    pane->showAddOfferToPrice("E00700");
    type(field(form().upTOField()), "420");
    keep(grab(pane.get()), "add-filled");
    EXPECT_TRUE(form().sureButton()->isEnabled());
}

// The form's captions, the lists' names and the history's sentence show whole in either language: a name too
// long for its line ends with an ellipsis and shows whole in the row's tip, and the sentence of the
// threshold crossed begins as a sentence and keeps its price; the notification says it after the price.
TEST_F(PriceAlertPaneTest, FormListsAndHistoryShowTextsWholeInBothLanguages) {
    const struct {
        bool english;
        std::string code;  // one for each language: the security master keeps the first name it is given
        const char* name;
        // The expected sentences follow from the firing below: the price is 6.11 and the alert
        // sits one below it, at 5.11, both written with three decimals.
        const char* status;
        const char* notice;
    } cases[] = {
        {false, "E00001", "长和", "上涨到设置的5.110", "长和(00001.HK)最新价:6.110上涨到设置的5.110"},
        {true, "E00002", "Cheung Wing Group Holdings International", "Rose to alert price 5.110",
         "Cheung Wing Group Holdings International(00002.HK)Last: 6.110. Rose to alert price 5.110"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.english);
        // Filled for the English pass alone and released at the end of each pass, after the pane
        // has been reset.
        std::optional<test::EnglishScreens> language;
        if (c.english) {
            language.emplace(m_dir / "resources");
        }
        AppUserPreference::resetForTesting();
        security(c.code, c.name);
        manager->quotes[c.code] = {c.name, 6.11f, 6.0f, 1.8f};
        std::vector<std::string> notices;
        // This set records notification texts and answers quote requests; showPrompt and
        // updataTOserver are left unassigned.
        PriceAlertHooks hooks;
        hooks.requestQuoteReport = [this](const std::string& code, std::weak_ptr<void>) {
            return manager->quoteReport(code);
        };
        hooks.deliverNotification = [&notices](const UserNotification& notification, auto) {
            notices.push_back(notification.informativeText);
        };
        engine->setHooks(std::move(hooks));
        show();
        pane->resize(208, 460);  // the main window's left pane

        pane->showAddOfferToPrice(c.code);
        QApplication::processEvents();
        // Compared with an empty list instead of tested for emptiness, so a failure prints the
        // captions that were cut.
        EXPECT_EQ(test::cutTexts(*form().view()), std::vector<std::string>{});
        NSLabel* frequency = form().chooseField();
        EXPECT_LE(frequency->sizeHint().width(), frequency->width())
            << frequency->text().value_or(QString()).toStdString();
        EXPECT_LE(frequency->geometry().right(), form().view()->width());
        // Each refusal shows whole under the buttons.
        QLabel* refusal = form().redNotic();
        for (const char* key : {"不能太高", "涨到价不能低于现价", "不能太低", "跌到价不能高于现价"}) {
            refusal->setText(localizedText(key));
            form().view()->resize(form().view()->size());
            // Setting the same size again sends no resize event in Qt. Growing by one pixel and
            // shrinking back does, so the message is laid out for its new text before it is
            // measured.
            pane->resize(208, 461);
            pane->resize(208, 460);
            QApplication::processEvents();
            EXPECT_LE(refusal->fontMetrics().horizontalAdvance(refusal->text()), refusal->width()) << key;
            // A message wider than its space could also slide out at the left edge, which the
            // width check alone would not notice.
            EXPECT_GE(refusal->x(), 0) << key;
        }
        refusal->clear();
        keep(grab(pane.get()), c.english ? "add-en" : "add-zh");

        fireHistory(c.code, 6.11f);
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices.front(), c.notice);
        QTest::mouseClick(pane->tabButtonView()->buttonAtIndex(1), Qt::LeftButton);
        Portfolio_HistoryOfferToPriceController& history = pane->historyController();
        ASSERT_FALSE(history.dataSource().empty());
        // A cell made by hand and filled with the newest entry gives the texts and rectangles to
        // measure; the row itself comes from the list, so its real width applies.
        Portfolio_HistoryOfferToPriceCell fired;
        fired.showDataCell(*history.dataSource().front());
        const QRect firedRow = history.tableView()->rowRect(0);
        const QFont bold = PriceAlertCellText::boldFont(12);
        EXPECT_EQ(fired.texts().status, QString::fromUtf8(c.status));
        EXPECT_LE(PriceAlertCellText::width(fired.texts().status, bold), fired.statusRect(firedRow).width());
        // The longest sentences: a fall to a price of four figures and a day change of two, negative.
        for (const auto& [key, figure] :
             {std::pair{"下跌到到设置的", "1234.000"}, std::pair{"日涨跌幅超过设置的", "-10.000%"}}) {
            const QString longest = localizedText(key) + QString::fromUtf8(figure);
            EXPECT_LE(PriceAlertCellText::width(longest, bold), fired.statusRect(firedRow).width())
                << longest.toStdString();
        }
        keep(grab(pane.get()), c.english ? "history-en" : "history-zh");

        // A rise to 7 lies above the price of 6.11 and is the newest alert, so it is the first row
        // of the user's own list.
        engine->addPriceNoticSingle(alert(c.code, 7.0f));
        QTest::mouseClick(pane->tabButtonView()->buttonAtIndex(2), Qt::LeftButton);
        Portfolio_MyOfferToPriceControllerCell mine;
        mine.showDataCell(*pane->myController().dataSource().front(), securities);
        keep(grab(pane.get()), c.english ? "my-alerts-en" : "my-alerts-zh");

        const struct {
            PriceAlertRowList* list;
            QRect name;
            QString tip;
        } lists[] = {
            {history.tableView(), fired.nameRect(firedRow), fired.nameTip(firedRow)},
            {pane->myController().tableView(), mine.nameRect(pane->myController().tableView()->rowRect(0)),
             mine.nameTip(pane->myController().tableView()->rowRect(0))},
        };
        for (const auto& one : lists) {
            const QString name = QString::fromUtf8(c.name);
            // The name keeps to its row; in Chinese it shows whole, in English cut with the whole as the tip.
            EXPECT_LE(one.name.right(), one.list->viewport()->width() - 6);
            EXPECT_GE(one.name.width(), 50);
            // The whole name counts as cut when it is wider than its rectangle, and the tip must
            // be set in exactly that case.
            const bool cut = PriceAlertCellText::width(name, bold) > one.name.width();
            EXPECT_EQ(cut, c.english);
            EXPECT_EQ(one.tip, cut ? name : QString());
            one.list->parentWidget()->window()->show();
            // The pane is on the user's own alerts now, so the history list is hidden and its tip
            // is checked by value alone; the help event below is for the list on screen.
            if (!one.list->isVisible()) {
                continue;
            }
            // Sent straight to the viewport with local and global position, so the test need not
            // hover and wait.
            QHelpEvent tip(QEvent::ToolTip, one.name.center(),
                           one.list->viewport()->mapToGlobal(one.name.center()));
            QApplication::sendEvent(one.list->viewport(), &tip);
            // No visible tip counts as an empty string, which is what the name that fits must
            // give.
            EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text() : QString(), one.tip);
            QToolTip::hideText();
        }
        // The alert passed here has no threshold on, so the stock code alone identifies the one to
        // remove. It leaves the engine before the next language starts.
        engine->removePriceNoticSingle(alert(c.code, 0));
        // The pane must go before the pass ends, since the English setting it was built under is
        // released there.
        pane.reset();
    }
}

// One table drives three static functions of the row. Language 3 gives English; 1 and 2 both give
// Chinese texts here.
TEST(PriceAlertCellTest, TextsInTheThreeLanguagesAndRowHeights) {
    struct Case {
        float up;
        float down;
        float day;
        int32_t mode;
        uint64_t lang;
        const char* mode_;
        const char* thresholds;
        int height;
    };
    // A row is 80 high from two thresholds on, three included, and 60 for one or none. Mode 2 has
    // no text, and a negative day change of -3 still counts as switched on because it is not 0.
    const Case cases[] = {
        {12.5f, 0, 3.0f, 0, 1, "提醒设置（每日一次）", "股价涨到：12.500 日涨跌幅超(%)：3.000", 80},
        {12.5f, 9.8f, 3.0f, 1, 3, "Alert Setting(Only once)",
         "Price >= 12.500 price <= 9.800 Day Chg% >= 3.000", 80},
        {0, 9.8f, 0, 0, 2, "提醒设置（每日一次）", "股价跌到：9.800", 60},
        {0, 0, 0, 2, 1, "", "", 60},
        {0, 0, -3.0f, 1, 2, "提醒设置（仅提醒一次）", "日涨跌幅超(%)：-3.000", 60},
        {12.5f, 9.8f, 0, 0, 3, "Alert Setting(Once a day)", "Price >= 12.500 price <= 9.800", 80},
    };
    for (const Case& c : cases) {
        PriceNoticSeting alert;
        alert.isupTOfloat = c.up != 0;
        alert.upTOfloat = c.up;
        alert.isdownTOfloat = c.down != 0;
        alert.downTOfloat = c.down;
        alert.isdayED_TOfloat = c.day != 0;
        alert.dayED_TOfloat = c.day;
        alert.isOfferAction = c.mode;
        EXPECT_EQ(Portfolio_MyOfferToPriceControllerCell::modeText(alert, c.lang),
                  QString::fromUtf8(c.mode_));
        EXPECT_EQ(Portfolio_MyOfferToPriceControllerCell::thresholdText(alert, c.lang),
                  QString::fromUtf8(c.thresholds));
        EXPECT_EQ(Portfolio_MyOfferToPriceControllerCell::heightOfRow(alert), c.height) << c.thresholds;
    }
}

// An entry with a code and numbers but no name, time or status must show dashes in place of
// blanks.
TEST(PriceAlertCellTest, HistoryRowShowsDashesForMissingTexts) {
    HistoryPriceNotic entry;
    entry.stockCode = "E00700";
    entry.nominalPrice = 420.0f;
    entry.chgPer = 2.5f;
    Portfolio_HistoryOfferToPriceCell cell;
    cell.showDataCell(entry);
    // The leading E is dropped and .HK added, giving 00700.HK.
    EXPECT_EQ(cell.texts().code, QStringLiteral("00700.HK"));
    EXPECT_EQ(cell.texts().name, QStringLiteral("--"));
    EXPECT_EQ(cell.texts().time, QStringLiteral("--"));
    EXPECT_EQ(cell.texts().status, QStringLiteral("--"));
    // A rise carries an explicit plus sign and two decimals.
    EXPECT_EQ(cell.texts().change, QStringLiteral("+2.50%"));
    // The same cell is filled a second time, so the dashes also prove that the code of the first
    // entry is not kept.
    entry.stockCode.clear();
    cell.showDataCell(entry);
    EXPECT_EQ(cell.texts().code, QStringLiteral("--"));
}

}  // namespace
}  // namespace kq
