/*
 * Tests the quote header of the stock page: its figures, date line, status, badges, night switch
 * and buttons. Most tests write a cached report for a code, put the header on that code, change
 * the report and then deliver a push, which makes the header read the report again. Setting the
 * code a second time changes nothing, so tests go to another code first when they need a fresh
 * start. Time for flashes and spinning comes from a manual clock. Layout tests compare rectangles
 * at fixed header sizes, so their numbers follow from margins, gaps and image widths.
 */
#include "features/stockdetail/ui/StockDetailOfNominalPriceViewController.h"
#include "foundation/PortfolioNotifications.h"

#include "RecordingPort.h"
#include "ScreenTest.h"
#include "features/stockdetail/core/QuoteHeaderBadges.h"
#include "features/stockdetail/ui/StockDetailOfNominalPriceView.h"
#include "features/stockdetail/ui/StockDetailViewController.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/MarketLinkNotifications.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_ZQXXResponse.h"
#include "marketdata/messages/quote/VEZ_NightTrade_Status_Request.h"
#include "marketdata/messages/quote/VEZ_NightTrade_Status_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_FLOAT_Response.h"
#include "marketdata/reference/KQCBlock_AHReader.h"
#include "marketdata/reference/ReferenceTables.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "marketdata/service/KQRDSRequestProxy.h"
#include "platform/Bundle.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "support/TestSupport.h"
#include "ui/ImageUtils.h"
#include "ui/KQShareButton.h"
#include "ui/LocalizedText.h"
#include "ui/OwnerTimers.h"
#include "ui/SharePicture.h"
#include "ui/controls/NSRefreshButton.h"
#include "ui/controls/NSSelectedButton.h"
#include "ui/controls/XQButton.h"

#include <QApplication>
#include <QDateTime>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QRegion>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kq::test {
namespace {

using Strings = std::vector<std::string>;

// The marks after a price above and below its previous close.
const QString kRiseArrow = QStringLiteral("\u2B06\uFE0E");
// Both arrows end in U+FE0E, the variation selector that asks for the plain text glyph instead of
// an emoji. The expected price texts are compared whole, so they need it as well.
const QString kFallArrow = QStringLiteral("\u2B07\uFE0E");

// A point inside the price line's flash area that no glyph of the price reaches.
constexpr int kFlashProbeX = 155;
constexpr int kFlashProbeY = 34;

// Holds one header, m_header, on a recording port with its own securities table. Tests that depend
// on the edition or the language build a further header after changing those settings, since
// m_header already has its view by the end of SetUp.
class QuoteHeaderTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        OwnerTimers::setClock(m_clock);
        registerQuoteMessages();
        AppUser::resetForTesting();
        AppUser::defaultUser().setUAPID("7");
        AppUser::defaultUser().setHkAuthority(AppUser::kHkAuthorityRealTime);
        // The table is emptied before the three securities are filed, so a code is known to the
        // master only if this method or the test itself files it.
        m_tables->securities->clean();
        KQRDSRequestProxy::shareProxy()->setDataManager(m_manager);
        stock("E00700", 'A');
        stock("E00005", 'A');
        stock("EHSIF", 'F');
        m_header->view()->resize(360, 90);
        m_header->view()->show();
    }
    void TearDown() override {
        // The header goes first, while the data manager, the user and the clock it works with are
        // still in place. The process-wide settings are undone only after that.
        m_header.reset();
        KQRDSRequestProxy::shareProxy()->setDataManager(nullptr);
        m_tables->securities->clean();
        AppUser::resetForTesting();
        OwnerTimers::setClock(nullptr);
        ScreenTest::TearDown();
    }
    // Files a security whose name is its code, which is why a test can expect nameText() to be
    // "E00700". The type is stored twice, as a byte and as a one-letter string, and both have to
    // say the same.
    void stock(const std::string& code, char type) const {
        auto record = std::make_shared<StockBaseInfor>();
        record->stockCode = code;
        record->stockName = code;
        record->cSecurityType = static_cast<uint8_t>(type);
        record->SecurityType = std::string(1, type);
        m_tables->securities->insertStockBaseInfo(record);
    }
    // Creates the cached report of a code or changes the one already there, so an earlier pointer
    // to it sees the new figures. The header learns nothing until push() or a change of code. Each
    // call sets the time back to 93512 and leaves the date alone, so a test that wants another
    // time sets it after this call.
    std::shared_ptr<ItemReport> report(const std::string& code, float last, float prevClose) {
        auto item = m_manager->reports[code];
        if (!item) {
            item = std::make_shared<ItemReport>();
            item->setStockCode(code);
            m_manager->reports[code] = item;
        }
        item->setNominal(last);
        item->setPrevclose(prevClose);
        item->setTime(93512);
        return item;
    }
    // Delivers a frame with a type and a code but no figure. What the header shows afterwards
    // therefore comes from the cached report, and the frame is only the signal to read it.
    void push(const std::string& code) {
        auto frame = std::make_shared<VEZ_TTFRAME_DATA_FLOAT_Response>();
        frame->setType(VEZ_TTFRAME_DATA_FLOAT_Response::kType);
        frame->setItemCode(code);
        m_manager->deliver(frame);
    }
    // Delivers a status on its own, apart from the report, so a test can set the two against each
    // other.
    void statusPush(const std::string& code, char status) {
        auto frame = std::make_shared<RDSTTFRAME_DATA_ZQXXResponse>();
        frame->setType(RDSTTFRAME_DATA_ZQXXResponse::kType);
        frame->setItemCode(code);
        frame->setCStatus(status);
        m_manager->deliver(frame);
    }
    // The reply names no security. A header takes it or leaves it by the kind of security it is
    // on, which is what the night tests check.
    void nightReply(bool night) {
        auto frame = std::make_shared<VEZ_NightTrade_Status_Response>();
        frame->setType(VEZ_NightTrade_Status_Request::kResponseType);
        frame->setNightTrade(night);
        m_manager->deliver(frame);
    }
    StockDetailOfNominalPriceView* view() { return m_header->nominalPriceView(); }
    // The English string table of the application itself, in the test's bundle.
    void useTheApplicationsEnglishTexts() {
        const auto english = m_dir / "resources" / "strings" / "en";
        std::filesystem::create_directories(english);
        std::filesystem::copy_file(sourceRoot() / "resources" / "strings" / "en" / "Localizable.strings",
                                   english / "Localizable.strings");
    }
    // A header in `lang`, at the width of the stock screen's right pane, shown.
    std::unique_ptr<StockDetailOfNominalPriceViewController> headerIn(uint64_t lang) {
        settings().setLang(lang);
        Bundle::setPreferredLanguage(lang == AppSetting::kLangEnglish ? "en" : "zh-Hans");
        auto header = std::make_unique<StockDetailOfNominalPriceViewController>(
            false, m_port, AppUser::defaultUser(), AppSetting::defaultSetting());
        header->view()->resize(320, 90);
        header->view()->show();
        return header;
    }
    // grab() paints the view at the moment of the call, so the colour belongs to the manual
    // clock's present time and no event loop has to run.
    QColor flashProbe() { return pixel(view()->grab().toImage(), kFlashProbeX, kFlashProbeY); }

    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    // The port's tables, the test's own: its securities are filed here.
    std::shared_ptr<ReferenceTables> m_tables = ReferenceTables::make();
    std::shared_ptr<RecordingDataManager> m_manager = std::make_shared<RecordingDataManager>();
    std::shared_ptr<MarketDataPort> m_port =
        std::make_shared<RecordingPort>(m_manager, *m_tables->securities);
    std::unique_ptr<StockDetailOfNominalPriceViewController> m_header =
        std::make_unique<StockDetailOfNominalPriceViewController>(false, m_port, AppUser::defaultUser(),
                                                                  AppSetting::defaultSetting());
};

TEST_F(QuoteHeaderTest, ThePublicEditionsShareButtonHandsOverAPictureOfThePage) {
    // The button is settled when the view is made: m_header follows the edition in force at that
    // time, and the test needs a new header after each setLedrinox() to see the other case.
    EXPECT_EQ(view()->shareButton() != nullptr, AppUser::defaultUser().isLedrinox());
    AppUser::defaultUser().setLedrinox(true);
    StockDetailOfNominalPriceViewController header(false, m_port, AppUser::defaultUser(),
                                                   AppSetting::defaultSetting());
    QWidget page;
    page.resize(360, 200);
    header.view()->setParent(&page);
    header.view()->resize(360, 90);
    page.show();
    KQShareButton* share = header.nominalPriceView()->shareButton();
    ASSERT_NE(share, nullptr);
    EXPECT_TRUE(share->isVisible());
    // The picture covers the whole 360 by 200 page that holds the header, with a band added to its
    // height. Its size is read in device-independent units, so the screen's scale does not matter.
    const QImage picture = share->imageToShared();
    EXPECT_EQ(picture.deviceIndependentSize().toSize(), QSize(360, 200 + SharePicture::kBandHeight));
    AppUser::defaultUser().setLedrinox(false);
    StockDetailOfNominalPriceViewController broker(false, m_port, AppUser::defaultUser(),
                                                   AppSetting::defaultSetting());
    broker.view();
    EXPECT_EQ(broker.nominalPriceView()->shareButton(), nullptr);
}

// The broker-queue button shows for a Hong Kong security and hands the shell's hook the page's code.
TEST_F(QuoteHeaderTest, TheBrokerQueueButtonOpensTheWindowOnAHongKongCode) {
    std::vector<std::string> opened;
    m_header->setOpenDalishi([&](const std::string& code) { opened.push_back(code); });
    m_header->onItemChangeWithStockCode("NAAPL");
    // isHidden() reads the button's own flag. isVisible() would also depend on whether its parents
    // are on screen.
    EXPECT_TRUE(view()->dalishiButton()->isHidden());
    m_header->onItemChangeWithStockCode("E00700");
    EXPECT_FALSE(view()->dalishiButton()->isHidden());
    view()->dalishiButton()->click();
    EXPECT_EQ(opened, (std::vector<std::string>{"E00700"}));
}

TEST_F(QuoteHeaderTest, PushesOfTheCodeRefreshTheTextsAndOthersChangeNothing) {
    report("E00700", 350.0f, 340.0f);
    report("E00005", 60.0f, 61.0f);
    m_header->onItemChangeWithStockCode("E00700");
    EXPECT_EQ(view()->priceText(), QString("350.00") + kRiseArrow);
    // The cached report of the other code really changes, so the unchanged text shows that the
    // header compares the code of a push with its own.
    report("E00005", 62.0f, 61.0f);
    push("E00005");
    EXPECT_EQ(view()->priceText(), QString("350.00") + kRiseArrow);
    // The price reads "352.40" with its two decimals, and the colour key is "rise" because 352.4
    // is above the previous close of 340.
    report("E00700", 352.4f, 340.0f);
    push("E00700");
    EXPECT_EQ(view()->priceText(), QString("352.40") + kRiseArrow);
    EXPECT_EQ(view()->priceColorKey(), "rise");
}

// A push repaints the figures it changed and nothing else of the header: not the name line, the date line or
// the buttons over the header, which a repaint of the whole header draws again too.
TEST_F(QuoteHeaderTest, APushRepaintsOnlyTheFiguresItChanged) {
    report("E00700", 350.0f, 340.0f);
    m_header->onItemChangeWithStockCode("E00700");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_header->view()));
    // Paints left over from showing the header are worked off before the filter goes in; otherwise
    // they would be counted as the push's own.
    QApplication::processEvents();
    // Collects what is painted in the header and its child widgets. Each region is moved into the
    // header's coordinates so that they can be added up, and returning false lets the paint go on
    // as usual.
    struct Painted : QObject {
        QWidget* header = nullptr;
        QRegion region;
        int paints = 0;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Paint) {
                const QPoint offset = static_cast<QWidget*>(watched)->mapTo(header, QPoint());
                region += static_cast<QPaintEvent*>(event)->region().translated(offset);
                ++paints;
            }
            return false;
        }
    } painted;
    painted.header = view();
    view()->installEventFilter(&painted);
    // findChildren goes down through all levels, but it sees only the widgets that exist now; one
    // made later would not be watched.
    for (QWidget* child : view()->findChildren<QWidget*>())
        child->installEventFilter(&painted);

    push("E00700");
    QApplication::processEvents();
    EXPECT_EQ(painted.paints, 0) << "the same figures again";

    report("E00700", 352.4f, 340.0f);
    push("E00700");
    ASSERT_TRUE(QTest::qWaitFor([&] { return painted.paints > 0; }));
    // The three areas a price change may touch. Taking them away from the painted region has to
    // leave nothing, so a repaint of the full header fails here even if the picture looks right.
    const QRegion figures = QRegion(StockDetailOfNominalPriceView::priceRect()) +
                            StockDetailOfNominalPriceView::changeRect() +
                            StockDetailOfNominalPriceView::percentRect();
    EXPECT_TRUE((painted.region - figures).isEmpty()) << "repainted " << painted.region.boundingRect().width()
                                                      << "x" << painted.region.boundingRect().height();
}

TEST_F(QuoteHeaderTest, FiguresMarksAndTheDateLineOfEachKindOfSecurity) {
    stock("EHSI", 'I');
    stock("NAAPL", 'A');
    AppUser::defaultUser().setUSBMP(false);
    AppUser::defaultUser().setUSCompliance(false);
    // `upper` and `lower` are the two lines beside the price and not fixed meanings. A stock has
    // its percentage in the upper line and an index its change, so changeText() returns "+0.69%"
    // for E00700 but "+100.00" for EHSI.
    struct Case {
        const char* code;
        float last;
        float prevClose;
        int32_t date;
        int32_t time;
        QString price;
        const char* upper;
        const char* lower;
        const char* dateLine;
    };
    // The percentage is the change over the previous close: 2.40 / 350 is 0.686 %, shown as
    // +0.69%, and -0.5 / 62 is -0.81%. An equal price has neither arrow nor sign. The time 250130
    // is shown modulo 24 hours as 01:01:30. E00001 and EHIFC have a report but no filed record,
    // and still show their figures.
    const Case cases[] = {
        {"E00700", 352.4f, 350.0f, 20261218, 101530, QString("352.40") + kRiseArrow, "+0.69%", "+2.40",
         "12/18 10:15:30"},
        {"E00700", 340.0f, 350.0f, 20261218, 101530, QString("340.00") + kFallArrow, "-2.86%", "-10.00",
         "12/18 10:15:30"},
        {"E00700", 350.0f, 350.0f, 0, 101530, "350.00", "0.00%", "0.00", "-- 10:15:30"},
        // A date of other than eight digits or a time past the minute's 59 seconds is no date or time.
        {"E00700", 350.0f, 350.0f, 991230, 106130, "350.00", "0.00%", "0.00", "-- --"},
        {"E00700", 350.0f, 350.0f, 20261318, 101560, "350.00", "0.00%", "0.00", "-- --"},
        // A change reads with the digits of the price beside it, never fewer than two; an index shows its
        // change first, then percentage.
        {"EHSI", 19800.0f, 19700.0f, 20261218, 101530, QString("19800") + kRiseArrow, "+100.00", "+0.51%",
         "12/18 10:15:30"},
        // The night session of a future runs past midnight.
        {"EHSIF", 19650.0f, 19600.0f, 20261218, 250130, QString("19650") + kRiseArrow, "+0.26%", "+50.00",
         "12/18 01:01:30"},
        // A fall reads as a rise does, not with a third decimal; a price of three decimals gives its change
        // three.
        {"E00001", 61.5f, 62.0f, 20261218, 101530, QString("61.500") + kFallArrow, "-0.81%", "-0.500",
         "12/18 10:15:30"},
        {"EHIFC", 19615.0f, 19790.0f, 20261218, 101530, QString("19615") + kFallArrow, "-0.88%", "-175.00",
         "12/18 10:15:30"},
        // A US stock without the accepted data terms: no figures, but the zero texts.
        {"NAAPL", 190.0f, 188.0f, 20261218, 101530, "--", "0.00%", "0.00", "12/18 10:15:30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.last));
        // Going through another code makes each row start afresh. Several rows use E00700 in turn,
        // and setting the same code again would leave the header as the last row left it, with a
        // later date that an older or missing one cannot replace.
        m_header->onItemChangeWithStockCode("E00005");
        auto item = report(c.code, c.last, c.prevClose);
        // Date and time are set after report(), which has just put its own time into the item, and
        // before the change of code that reads them.
        item->setDate(c.date);
        item->setTime(c.time);
        m_header->onItemChangeWithStockCode(c.code);
        EXPECT_EQ(view()->priceText(), c.price);
        EXPECT_EQ(view()->changeText(), QString::fromUtf8(c.upper));
        EXPECT_EQ(view()->percentText(), QString::fromUtf8(c.lower));
        EXPECT_EQ(view()->timeText(), QString::fromUtf8(c.dateLine));
    }
}

TEST_F(QuoteHeaderTest, AnOlderQuoteLeavesTheDateLineButShowsItsFigures) {
    auto item = report("E00700", 352.4f, 350.0f);
    item->setDate(20261218);
    item->setTime(101500);
    m_header->onItemChangeWithStockCode("E00700");
    // The item is the cached report itself, so these changes are what the next push reads. The
    // time goes back one second, from 10:15:00 to 10:14:59: the date line keeps the later time
    // while the price still moves to 352.60.
    item->setNominal(352.6f);
    item->setTime(101459);
    push("E00700");
    EXPECT_EQ(view()->timeText(), "12/18 10:15:00");
    EXPECT_EQ(view()->priceText(), QString("352.60") + kRiseArrow);
}

TEST_F(QuoteHeaderTest, StatusPushSetsTheStatusUntilAReportCarriesAState) {
    report("E00700", 350.0f, 340.0f);
    m_header->onItemChangeWithStockCode("E00700");
    // A status for another code must leave this header's status empty.
    statusPush("E00005", 'S');
    EXPECT_EQ(view()->statusText(), "");
    statusPush("E00700", 'S');
    const QString suspended = view()->statusText();
    EXPECT_FALSE(suspended.isEmpty());
    push("E00700");  // a report without a state leaves it
    EXPECT_EQ(view()->statusText(), suspended);
    report("E00700", 350.0f, 340.0f)->setMarketStates("交易中");
    push("E00700");
    EXPECT_EQ(view()->statusText(), "交易中");
    // An unknown status letter clears the text, although the cached report still carries 交易中; the
    // latest message decides until the next report is read.
    statusPush("E00700", '?');
    EXPECT_EQ(view()->statusText(), "");
}

TEST_F(QuoteHeaderTest, APriceMoveFlashesAndTheFlashClearsAfterward) {
    report("E00700", 350.0f, 340.0f);
    m_header->onItemChangeWithStockCode("E00700");
    // The expected colour comes from the white skin, so these comparisons hold only while that
    // skin is in use.
    const QColor background = skinColor("g-background1", AppSetting::kSkinWhite);
    EXPECT_TRUE(sameRgb(flashProbe(), background));  // the first price of a security is no move
    EXPECT_FALSE(view()->priceFlash().isRunning(KQBaseView::now()));

    struct Case {
        float price;
        QColor peak;
    };
    // White skin, red for rise.
    for (const Case& move :
         {Case{351.0f, KQBaseView::kLightRedFlash}, Case{349.0f, KQBaseView::kLightGreenFlash}}) {
        // The direction is taken from the price shown before and not from the previous close: 349
        // is above the close of 340 but below the 351 of the first move, so it flashes green. The
        // order of the two moves therefore matters.
        report("E00700", move.price, 340.0f);
        push("E00700");
        EXPECT_TRUE(view()->priceFlash().isRunning(KQBaseView::now())) << move.price;
        // The colour is strongest after half the duration and back at the background after the
        // second half, so the flash is probed at exactly these two moments.
        m_clock->advance(FlashAnimation::kHalfDuration);
        EXPECT_TRUE(sameRgb(flashProbe(), move.peak)) << move.price;
        m_clock->advance(FlashAnimation::kHalfDuration);
        EXPECT_TRUE(sameRgb(flashProbe(), background)) << move.price;
    }
    // An unchanged price does not flash.
    push("E00700");
    EXPECT_FALSE(view()->priceFlash().isRunning(KQBaseView::now()));

    // Green for rise swaps the colours; a new security ends a running flash.
    settings().setGreenUP(true);
    // A move from 349 to 352 is a rise, and with green for rise it has to reach the green peak.
    report("E00700", 352.0f, 340.0f);
    push("E00700");
    m_clock->advance(FlashAnimation::kHalfDuration);
    EXPECT_TRUE(sameRgb(flashProbe(), KQBaseView::kLightGreenFlash));
    // The clock still stands at the peak, so the background can only be back because the change of
    // security ended the flash.
    m_header->onItemChangeWithStockCode("E00005");
    EXPECT_TRUE(sameRgb(flashProbe(), background));
}

TEST_F(QuoteHeaderTest, NightStatusOfAFutureShowsTheSwitchAndPostsItsSide) {
    // Notes the "object" value of each notification. A missing value would show up as an empty
    // string in the list and fail the comparisons.
    Strings posted;
    auto token = NotificationCenter::defaultCenter().addObserver(
        StockDetailOfNominalPriceView::kNightNotification,
        [&](const Notification& note) { posted.push_back(note.userInfo.value("object", "")); });
    report("EHSIF", 20000.0f, 19900.0f);
    m_header->onItemChangeWithStockCode("EHSIF");
    // A future asks for the night status before its quote and its channel. That request names no
    // code, which matches a reply that names none.
    EXPECT_EQ(m_manager->sent, (Strings{"10048 ", "10006 EHSIF", "channel EHSIF 1 8"}));
    auto* nightSwitch = view()->nightSwitch();
    EXPECT_TRUE(nightSwitch->isHidden());

    nightReply(true);
    EXPECT_FALSE(nightSwitch->isHidden());
    EXPECT_EQ(posted, (Strings{"1"}));
    // The repeated answer must not post again, or listeners would be told of a change that did not
    // take place.
    nightReply(true);  // already shown
    EXPECT_EQ(posted.size(), 1u);

    QTest::mouseClick(nightSwitch, Qt::LeftButton);
    EXPECT_TRUE(nightSwitch->isSelected());
    EXPECT_EQ(posted, (Strings{"1", "0"}));
    // The end of the session hides the switch and posts "0" once more, even though the click has
    // already posted it.
    nightReply(false);
    EXPECT_TRUE(nightSwitch->isHidden());
    EXPECT_EQ(posted, (Strings{"1", "0", "0"}));

    // A stock neither asks nor listens.
    m_manager->sent.clear();
    m_header->onItemChangeWithStockCode("E00700");
    // The old channel is closed before the new security is asked for, and there is no 10048 for a
    // stock. A night reply that still arrives has no effect.
    EXPECT_EQ(m_manager->sent, (Strings{"channel EHSIF 0 8", "10006 E00700", "channel E00700 1 8"}));
    nightReply(true);
    EXPECT_TRUE(nightSwitch->isHidden());
}

// The switch is the futures' own: a stock, an index or a warrant opened after a future in its night session
// hides it, and a night view chosen there goes back to the whole day as at the end of the night session.
TEST_F(QuoteHeaderTest, OnlyAFutureShowsTheNightSwitch) {
    stock("EHSI", 'I');
    stock("E12345", 'W');
    Strings posted;
    auto token = NotificationCenter::defaultCenter().addObserver(
        StockDetailOfNominalPriceView::kNightNotification,
        [&](const Notification& note) { posted.push_back(note.userInfo.value("object", "")); });
    auto* nightSwitch = view()->nightSwitch();
    // Three kinds of security, each opened with the switch on either side, give six rounds. Every
    // round goes back to the future first, so the state does not carry over.
    for (const char* other : {"E00700", "EHSI", "E12345"}) {
        for (const bool nightView : {false, true}) {
            SCOPED_TRACE(std::string(other) + (nightView ? " night view" : " day view"));
            report("EHSIF", 20000.0f, 19900.0f);
            m_header->onItemChangeWithStockCode("EHSIF");
            nightReply(true);
            ASSERT_FALSE(nightSwitch->isHidden());
            // Clicks only if the switch is not yet on the wanted side; a click made regardless
            // would turn it the wrong way.
            if (nightView != nightSwitch->isSelected()) QTest::mouseClick(nightSwitch, Qt::LeftButton);
            // Cleared after the set-up, so the list holds only what leaving the future posts: "0"
            // if the switch was selected and nothing if it was not.
            posted.clear();
            report(other, 10.0f, 9.9f);
            m_header->onItemChangeWithStockCode(other);
            EXPECT_TRUE(nightSwitch->isHidden());
            EXPECT_EQ(posted, nightView ? Strings{"0"} : Strings{});
            nightReply(true);
            EXPECT_TRUE(nightSwitch->isHidden());
        }
    }
    // From one future to another the switch stays as it is.
    stock("EMHIF", 'F');
    report("EHSIF", 20000.0f, 19900.0f);
    m_header->onItemChangeWithStockCode("EHSIF");
    nightReply(true);
    report("EMHIF", 20000.0f, 19900.0f);
    // No new night reply is delivered here, so the switch is visible only because moving between
    // futures keeps it.
    m_header->onItemChangeWithStockCode("EMHIF");
    EXPECT_FALSE(nightSwitch->isHidden());
}

// The night switch sits after the badges; the status and the date before it make room rather than run under
// it, however narrow the header.
TEST_F(QuoteHeaderTest, TheNightSwitchNeverCoversTheStatus) {
    report("EHSIF", 20000.0f, 19900.0f);
    m_header->onItemChangeWithStockCode("EHSIF");
    nightReply(true);
    view()->setStatusText(QString::fromUtf8("交易中"));
    for (const int width : {180, 220, 260, 300}) {
        SCOPED_TRACE(width);
        // The view itself is resized, and the rectangles are read straight after it, with no event
        // loop in between. QRect::right() is the last pixel inside the rectangle, so "greater
        // than" lets the status start at the very next one.
        view()->resize(width, 90);
        const QRect night = view()->nightSwitch()->geometry();
        ASSERT_FALSE(view()->nightSwitch()->isHidden());
        EXPECT_GT(view()->statusLineRect().left(), night.right()) << night.right();
        EXPECT_FALSE(view()->statusLineRect().intersects(night));
    }
}

TEST_F(QuoteHeaderTest, WithoutHongKongPushRightsTheFiguresStay) {
    bool allowed = true;
    // The lambda reads `allowed` by reference, so the test can take the right away while the
    // header stays on the same code.
    m_header->setChannelPermission([&](const std::string&, const std::string&) { return allowed; });
    report("E00700", 350.0f, 340.0f);
    m_header->onItemChangeWithStockCode("E00700");
    EXPECT_EQ(view()->priceText(), QString("350.00") + kRiseArrow);
    // The report holds 352.4 and the push arrives, yet the price stays at 350.00: the right is
    // asked for again when a push comes in, not just when the code changes.
    allowed = false;
    report("E00700", 352.4f, 340.0f);
    push("E00700");
    EXPECT_EQ(view()->priceText(), QString("350.00") + kRiseArrow);
}

TEST_F(QuoteHeaderTest, TheGreyMarketLineNamesTheVenueForAHongKongCodeWithRights) {
    bool allowed = true;
    m_header->setChannelPermission([&](const std::string&, const std::string&) { return allowed; });
    // A venue is given for a Hong Kong code and for a US one, so the cases can tell "no venue"
    // (E00005) from "a venue, but not a Hong Kong code" (NAAPL).
    m_header->setDarkPoolVenues([](const std::string& code) {
        return code == "E00700" || code == "NAAPL"
                   ? std::vector<KQNameValueObject>{KQNameValueObject::objectWithName("辉立", "1")}
                   : std::vector<KQNameValueObject>{};
    });
    struct Case {
        const char* code;
        bool allowed;
        bool shown;
    };
    for (const Case& c : {Case{"E00700", true, true}, Case{"E00005", true, false}, Case{"NAAPL", true, false},
                          Case{"E00700", false, false}}) {
        // The right is changed before both changes of code, since it is looked at when the code is
        // set. The last case fails on the right alone: its code has a venue and was shown in the
        // first case.
        allowed = c.allowed;
        m_header->onItemChangeWithStockCode("E00001");  // the same code again would change nothing
        m_header->onItemChangeWithStockCode(c.code);
        EXPECT_EQ(!view()->tipsLabel()->isHidden(), c.shown) << c.code << " " << c.allowed;
    }
    allowed = true;
    m_header->onItemChangeWithStockCode("E00001");
    m_header->onItemChangeWithStockCode("E00700");
    EXPECT_EQ(view()->tipsLabel()->text(), "暗盘：辉立");
    // A name that fits needs no tooltip; the tooltip appears only with the cut text below.
    EXPECT_TRUE(view()->tipsLabel()->toolTip().isEmpty());

    // A venue longer than the line keeps beside the price ends cut, whole in the tooltip.
    const QString venue = QStringLiteral("辉立证券暗盘交易平台有限公司");
    m_header->setDarkPoolVenues([&](const std::string&) {
        return std::vector<KQNameValueObject>{KQNameValueObject::objectWithName(venue.toStdString(), "1")};
    });
    m_header->onItemChangeWithStockCode("E00001");
    m_header->onItemChangeWithStockCode("E00700");
    QLabel* tips = view()->tipsLabel();
    EXPECT_TRUE(tips->text().endsWith(QStringLiteral("…"))) << tips->text().toStdString();
    // The ellipsis has to be counted in: the cut text together with it must fit the label's width.
    EXPECT_LE(tips->fontMetrics().horizontalAdvance(tips->text()), tips->width());
    EXPECT_EQ(tips->toolTip(), QStringLiteral("暗盘：") + venue);
}

TEST_F(QuoteHeaderTest, TheWatchlistButtonFollowsTheWatchlistHereAndElsewhere) {
    std::set<std::string> codes{"E00005"};
    bool full = false;
    // The three hooks are, in order, the look-up, the adding and the removing. Adding and removing
    // change the set before they post, because a listener may ask the look-up while the
    // notification is still being handled, and it must find the new state there.
    m_header->setWatchlist({
        [&](const std::string& code) { return codes.count(code) > 0; },
        [&](const std::string& code) {
            if (full) {
                return false;
            }
            codes.insert(code);
            NotificationCenter::defaultCenter().post(std::string(kAddPortfolioNotification));
            return true;
        },
        [&](const std::string& code) {
            codes.erase(code);
            NotificationCenter::defaultCenter().post(std::string(kRemovePortfolioNotification));
            return true;
        },
    });
    auto* button = view()->buttonViewAddOrDelete();
    m_header->onItemChangeWithStockCode("E00005");
    EXPECT_TRUE(button->isSelected());
    m_header->onItemChangeWithStockCode("E00700");
    EXPECT_FALSE(button->isSelected());

    // The hook returns false and posts nothing, so the button must not switch on by itself when
    // clicked.
    full = true;  // the watchlist refuses: the button stays as it was
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(button->isSelected());
    full = false;
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(button->isSelected());
    EXPECT_EQ(codes.count("E00700"), 1u);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(button->isSelected());
    EXPECT_EQ(codes.count("E00700"), 0u);

    // Another screen adds and removes the security.
    codes.insert("E00700");
    NotificationCenter::defaultCenter().post(std::string(kAddPortfolioNotification));
    EXPECT_TRUE(button->isSelected());
    codes.erase("E00700");
    NotificationCenter::defaultCenter().post(std::string(kRemovePortfolioNotification));
    EXPECT_FALSE(button->isSelected());

    stock("W2330", 'A');
    m_header->onItemChangeWithStockCode("W2330");
    EXPECT_TRUE(button->isHidden());  // no watchlist for a Taiwan security
}

// The badges of the bottom row come from the cached report at a change of stock, take no room when empty,
// and open their market-lists block or the other line of an A+H pair.
TEST_F(QuoteHeaderTest, BadgesShowTheReportsListsAndOpenTheirBlocks) {
    // The table of A and H pairs is a process-wide reader, so it is loaded here and emptied again
    // at the end of the test.
    KQCBlock_AHReader::reader().readFileWithPath(kq::test::sourceFile(__FILE__).parent_path() / "fixtures" /
                                                 "A_H.ini");
    for (const char* asset :
         {"nominal_tong", "nominal_rong", "nominal_gu", "a_stock", "h_stock", "ke_stock"}) {
        writeImage(asset, QSize(16, 16), QColor(0x20, 0x60, 0xC0));
    }
    // Drops the images loaded earlier, so the badges take the pictures just written and have the
    // known width of 16.
    ImageUtils::clearImageCache();
    stock("E03968", 'A');
    stock("B688001", 'A');
    std::vector<std::string> blocks;
    m_header->setOpenMarketBlock([&](const std::string& block) { blocks.push_back(block); });
    std::vector<std::string> changed;
    m_header->setChangeStockAction([&](const std::string& code) { changed.push_back(code); });

    auto item = report("E03968", 35, 34);
    // The flags are set before the change of code, which is when these badges are read. The value
    // 2 gives the tooltip 深港通, and the short-sell flag is off so that a gap in the row can be
    // tested.
    item->setHgt(2);
    item->setRzrq(true);
    item->setGk(false);
    m_header->onItemChangeWithStockCode("E03968");
    EXPECT_FALSE(view()->connectBadge()->isHidden());
    EXPECT_EQ(view()->connectBadge()->toolTip(), "深港通");
    EXPECT_EQ(view()->marginBadge()->toolTip(), "可融资融券");
    EXPECT_TRUE(view()->shortSellBadge()->isHidden());
    // The short-sell badge takes no room: the A/H badge follows the margin badge.
    EXPECT_EQ(view()->ahBadge()->x(), view()->marginBadge()->geometry().right() + 1 + 2 + 2);
    EXPECT_TRUE(view()->ahBadge()->isSelected());  // the H line
    EXPECT_EQ(view()->ahBadge()->toolTip(), "点击查看A股");
    EXPECT_TRUE(view()->keButton()->isHidden());
    view()->connectBadge()->click();
    view()->marginBadge()->click();
    // The hook only notes the code, so the header is still on E03968 when the badge turns
    // unselected: the click flips it without waiting for the page to change.
    view()->ahBadge()->click();
    EXPECT_EQ(blocks, (std::vector<std::string>{"hhsgt", "013001"}));
    EXPECT_EQ(changed, (std::vector<std::string>{"B600036"}));
    EXPECT_FALSE(view()->ahBadge()->isSelected());
    EXPECT_EQ(view()->ahBadge()->toolTip(), "点击查看A股");

    report("B688001", 45, 44);
    m_header->onItemChangeWithStockCode("B688001");
    // This report sets no flags and the code has no pair, so the badges of the first security must
    // go and not linger.
    EXPECT_TRUE(view()->connectBadge()->isHidden());
    EXPECT_TRUE(view()->ahBadge()->isHidden());
    EXPECT_FALSE(view()->keButton()->isHidden());
    EXPECT_EQ(view()->keButton()->toolTip(), "科创板");
    view()->keButton()->click();
    EXPECT_EQ(blocks.back(), "B688");
    kq::test::saveShot(*view(), "quote-header-badges");

    // A code the master does not know: no badge at all.
    m_header->onItemChangeWithStockCode("E99999");
    EXPECT_TRUE(view()->keButton()->isHidden());
    EXPECT_TRUE(view()->marginBadge()->isHidden());
    KQCBlock_AHReader::reader().clean();
}

// The public edition's share button sits left of the watchlist button, 4 points apart, as the settings
// button does on its other side; there is one.
TEST_F(QuoteHeaderTest, TheShareButtonSitsLeftOfTheWatchlistButton) {
    // The edition is switched before the header is built, because the share button is made
    // together with the view.
    AppUser::defaultUser().setLedrinox(true);
    StockDetailOfNominalPriceViewController header(false, m_port, AppUser::defaultUser(),
                                                   AppSetting::defaultSetting());
    header.view()->resize(360, 90);
    header.view()->show();
    auto* view = header.nominalPriceView();
    ASSERT_NE(view->shareButton(), nullptr);
    // The settings button fixes the row: with a margin of 6 and a size of 18 it starts at x 336
    // and y 66. The watchlist button then has to end at 332, and the share button 4 points before
    // the watchlist button begins.
    EXPECT_EQ(view->buttonViewSetting()->geometry(), QRect(360 - 6 - 18, 90 - 6 - 18, 18, 18));
    EXPECT_EQ(view->buttonViewAddOrDelete()->geometry().right() + 1 + 4, view->buttonViewSetting()->x());
    EXPECT_EQ(view->shareButton()->geometry().right() + 1 + 4, view->buttonViewAddOrDelete()->x());
    // Counts by type over all levels of children, so a second share button would be found even if
    // it lay hidden under another widget.
    int shares = 0;
    for (QWidget* child : view->findChildren<QWidget*>()) {
        shares += dynamic_cast<KQShareButton*>(child) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(shares, 1);
    AppUser::defaultUser().setLedrinox(false);
}

// In the English interface, in the stock screen's right pane, nothing of the header lies over another thing:
// a long name line stays clear of the broker-queue button at its end, taking a smaller size and then losing
// its end; the status and the date, in their smaller English type, stay clear of the buttons at the right.
TEST_F(QuoteHeaderTest, InEnglishTheNameLineAndTheDateStayClearOfTheButtons) {
    // The public edition is chosen because it has the share button, the leftmost of the three,
    // which leaves the date line the least room.
    AppUser::defaultUser().setLedrinox(true);
    useTheApplicationsEnglishTexts();
    for (const uint64_t lang : {AppSetting::kLangEnglish, AppSetting::kLangSimplifiedChinese}) {
        SCOPED_TRACE(lang);
        const auto header = headerIn(lang);
        auto* view = header->nominalPriceView();
        for (const char* name : {"Tencent", "Hong Kong Exchanges and Clearing Limited"}) {
            SCOPED_TRACE(name);
            // E00388 is not among the securities filed by SetUp, so a record has to be inserted
            // before the header can show a name for it.
            auto record = std::make_shared<StockBaseInfor>();
            record->stockCode = "E00388";
            record->stockName = name;
            record->cSecurityType = 'A';
            record->SecurityType = "A";
            m_tables->securities->insertStockBaseInfo(record);
            auto item = report("E00388", 352.4f, 350.0f);
            item->setDate(20261218);
            item->setTime(101530);
            header->onItemChangeWithStockCode("E00388");
            view->setStatusText(localizedText("交易中"));
            QApplication::processEvents();
            ASSERT_FALSE(view->dalishiButton()->isHidden());
            EXPECT_EQ(view->dalishiButton()->text(), localizedText("大利市"));
            const QRect dalishi = view->dalishiButton()->geometry();
            EXPECT_FALSE(view->nameLineRect().intersects(dalishi)) << view->nameLineText().toStdString();
            // The width is measured with the font the line really uses, since that font may have
            // been made smaller to fit.
            EXPECT_LE(QFontMetrics(view->nameLineFont()).horizontalAdvance(view->nameLineText()),
                      view->nameLineRect().width());
            // Either the line is whole and ends with its code, or it is cut and ends with the
            // ellipsis U+2026; an end simply clipped at the edge fails.
            EXPECT_TRUE(view->nameLineText().endsWith("00388.HK") ||
                        view->nameLineText().endsWith(QChar(0x2026)))
                << view->nameLineText().toStdString();
            for (const QWidget* button : std::initializer_list<const QWidget*>{
                     view->shareButton(), view->buttonViewAddOrDelete(), view->buttonViewSetting()}) {
                EXPECT_FALSE(view->dateLineRect().intersects(button->geometry()));
                // Status and date share the bottom row, so each one is checked against the
                // buttons, and the next check sets them against each other.
                EXPECT_FALSE(view->statusLineRect().intersects(button->geometry()));
            }
            EXPECT_FALSE(view->statusLineRect().intersects(view->dateLineRect()));
            EXPECT_GE(view->statusLineRect().left(), 0);
        }
        saveShot(*view, lang == AppSetting::kLangEnglish ? "quote-header-english" : "quote-header-chinese");
    }
    // Gives the process-wide language choice back; without it the following tests would look up
    // their texts in the last language of the loop.
    Bundle::setPreferredLanguage("");
    AppUser::defaultUser().setLedrinox(false);
}

// A code the security master lacks (an A-share issue before its listing) says so where the name stands,
// beside its code, whole, and keeps no figure of the security shown before it.
TEST_F(QuoteHeaderTest, AnUnknownCodeSaysSoWhereTheNameStandsWithNoOtherFigures) {
    useTheApplicationsEnglishTexts();
    for (const uint64_t lang : {AppSetting::kLangSimplifiedChinese, AppSetting::kLangEnglish}) {
        SCOPED_TRACE(lang);
        const auto header = headerIn(lang);
        auto* view = header->nominalPriceView();
        // Puts real figures on the header first, so that the empty texts below show that old ones
        // were removed. It also resets the 351 left by the previous language.
        report("E00700", 350.0f, 340.0f);
        header->onItemChangeWithStockCode("E00700");
        ASSERT_FALSE(view->priceText().isEmpty());

        header->onItemChangeWithStockCode("B603901");
        const QString unknown = localizedText(StockDetailOfNominalPriceView::kUnknownSecurityText);
        // The text serves as its own key, so in English it has to differ from the key; the same
        // text would mean that the English table was not found.
        if (lang == AppSetting::kLangEnglish) {
            EXPECT_NE(unknown.toStdString(), StockDetailOfNominalPriceView::kUnknownSecurityText);
        }
        EXPECT_EQ(view->nameText(), unknown);
        EXPECT_EQ(view->codeText(), QStringLiteral("603901.SH"));
        // The line is the name, two spaces and the code. It also has to fit its rectangle, as the
        // width check after it shows, so the message is never cut.
        EXPECT_EQ(view->nameLineText(), unknown + QStringLiteral("  603901.SH"));
        EXPECT_LE(QFontMetrics(view->nameLineFont()).horizontalAdvance(view->nameLineText()),
                  view->nameLineRect().width());
        // An unknown code has empty figures, unlike the US stock without accepted terms, which
        // shows "--" and zero texts. QString() compares equal to any empty string.
        EXPECT_EQ(view->priceText(), QString());
        EXPECT_EQ(view->changeText(), QString());
        EXPECT_EQ(view->percentText(), QString());
        // A late push for the security shown before must not bring its price back under the
        // unknown code.
        report("E00700", 351.0f, 340.0f);
        push("E00700");
        EXPECT_EQ(view->priceText(), QString());
        saveShot(*view, lang == AppSetting::kLangEnglish ? "quote-header-unknown-english"
                                                         : "quote-header-unknown-chinese");

        // The way back has to work too: a known code replaces the message with its own name, which
        // here equals the code.
        header->onItemChangeWithStockCode("E00700");
        EXPECT_EQ(view->nameText(), QStringLiteral("E00700"));
    }
    Bundle::setPreferredLanguage("");
}

// Three badges and the night switch at the left of the bottom row push the status and the date right: they
// still end clear of the share button, whole, in the page's column and narrower, in both languages.
TEST_F(QuoteHeaderTest, TheDateLineFitsBetweenTheBadgesAndTheButtons) {
    AppUser::defaultUser().setLedrinox(true);
    useTheApplicationsEnglishTexts();
    for (const char* asset : {"nominal_tong", "nominal_rong", "nominal_gu"})
        writeImage(asset, QSize(16, 16), QColor(0x20, 0x60, 0xC0));
    ImageUtils::clearImageCache();
    for (const uint64_t lang : {AppSetting::kLangSimplifiedChinese, AppSetting::kLangEnglish}) {
        settings().setLang(lang);
        Bundle::setPreferredLanguage(lang == AppSetting::kLangEnglish ? "en" : "zh-Hans");
        StockDetailOfNominalPriceViewController header(false, m_port, AppUser::defaultUser(),
                                                       AppSetting::defaultSetting());
        header.view()->resize(320, 90);
        header.view()->show();
        auto* view = header.nominalPriceView();
        auto item = report("E00700", 85.85f, 84.0f);
        item->setDate(20261230);
        // Hours below ten leave a time of five digits: 94257 is 9:42:57.
        item->setTime(94257);
        header.onItemChangeWithStockCode("E00700");
        // The badges and the switch are put on the view directly, without a report or a night
        // reply, to get the fullest left side at once. Each badge is given as shown or not, its
        // image and its tooltip.
        QuoteHeaderBadges badges;
        badges.known = true;
        badges.connect = {true, "nominal_tong", "深港通"};
        badges.margin = {true, "nominal_rong", "可融资融券"};
        badges.shortSell = {true, "nominal_gu", "可卖空"};
        view->changeIconState(badges);
        view->showNight(true);
        view->setStatusText(localizedText("交易中"));
        for (const int width : {320, 300}) {
            SCOPED_TRACE(std::to_string(lang) + " " + std::to_string(width));
            header.view()->resize(width, 90);
            // Lets the events of the resize run before the rectangles are read.
            QApplication::processEvents();
            const QRect date = view->dateLineRect();
            const QRect status = view->statusLineRect();
            const QRect share = view->shareButton()->geometry();
            EXPECT_LT(date.right(), share.left()) << date.right() << " " << share.left();
            EXPECT_GT(status.left(), view->nightSwitch()->geometry().right());
            EXPECT_FALSE(status.intersects(date));
            // Lying clear of the buttons is not enough, since a date squeezed into a narrow space
            // would pass too; its text must also fit the rectangle it was given.
            EXPECT_LE(QFontMetrics(view->dateLineFont()).horizontalAdvance(view->timeText()), date.width());
        }
    }
    Bundle::setPreferredLanguage("");
    AppUser::defaultUser().setLedrinox(false);
}

// The volatility-control, closing-auction and pre-opening badges follow every report shown, chain from the
// STAR badge's place with no room for an empty one, and the night switch follows the last of them.
TEST_F(QuoteHeaderTest, SessionBadgesFollowEachReportAndChainAfterTheOtherBadges) {
    const QColor vcmColor(0xC0, 0x20, 0x20);
    writeImage("nominal_rong", QSize(16, 16), QColor(0x20, 0x60, 0xC0));
    writeImage("V_stock", QSize(16, 16), vcmColor);
    // The three images have different widths, 16, 14 and 12, so a badge placed by another one's
    // width shows up as a wrong x.
    writeImage("C_stock", QSize(14, 16), QColor(0x20, 0xC0, 0x20));
    writeImage("P_stock", QSize(12, 16), QColor(0xC0, 0xC0, 0x20));
    ImageUtils::clearImageCache();
    EXPECT_EQ(view()->vcmBadge()->toolTip(), "适用于市调机制(VCM)");
    EXPECT_EQ(view()->casBadge()->toolTip(), "参与收市竞价交易(CAS)");
    EXPECT_EQ(view()->posBadge()->toolTip(), "参与收市竞价交易(POS)");
    auto item = report("E00700", 350, 340);
    item->setRzrq(true);
    m_header->onItemChangeWithStockCode("E00700");
    // Connect, short-sell and A/H are empty: their gaps stay, the margin badge is 16 wide.
    const int sessionsLeft = 6 + 2 + 16 + 2 + 2 + 2;
    struct Case {
        bool vcm, cas, pos;
    };
    for (const Case& c : {Case{true, false, false}, Case{false, true, true}, Case{true, true, true},
                          Case{false, false, false}}) {
        SCOPED_TRACE(std::to_string(c.vcm) + std::to_string(c.cas) + std::to_string(c.pos));
        item->setIsVCM(c.vcm);
        item->setIsCAS(c.cas);
        item->setIsPOS(c.pos);
        // The code stays the same through all the cases, so the badges can only change because the
        // push made the header read the report again.
        push("E00700");
        int x = sessionsLeft;
        const std::pair<XQButton*, std::pair<bool, int>> badges[] = {{view()->vcmBadge(), {c.vcm, 16}},
                                                                     {view()->casBadge(), {c.cas, 14}},
                                                                     {view()->posBadge(), {c.pos, 12}}};
        // Walks along the row as the layout does. With all three shown the badges start at 30, 48
        // and 64 and x ends at 78; with only the last two they start at 32 and 48, since the
        // hidden one still leaves its gap.
        for (const auto& [badge, on] : badges) {
            EXPECT_EQ(badge->isHidden(), !on.first);
            if (on.first) {
                EXPECT_EQ(badge->geometry(), QRect(x, 90 - 6 - 16, on.second, 16));
            }
            x += (on.first ? on.second : 0) + 2;
        }
        // The switch stands 4 after the last badge and not 4 after its gap, so the 2 added last is
        // taken off again. With all three badges that gives 80, and with none 38.
        EXPECT_EQ(view()->nightSwitch()->x(), x - 2 + 4);
    }
    item->setIsVCM(true);
    item->setIsPOS(true);
    push("E00700");
    const QImage shot = view()->grab().toImage();
    // Samples the middle of the first session badge, 8 pixels in from its left and lower edges, to
    // show that the picture is really painted and not merely laid out.
    EXPECT_EQ(pixel(shot, sessionsLeft + 8, 90 - 6 - 8), vcmColor);
    kq::test::saveShot(*view(), "quote-header-session-badges");
    // A code the master does not know: the empty state drops the session badges too.
    m_header->onItemChangeWithStockCode("E99999");
    EXPECT_TRUE(view()->vcmBadge()->isHidden());
    EXPECT_TRUE(view()->posBadge()->isHidden());
}

// A new header shows the refresh button and an empty refresh time; a click stamps the time, spins the
// button for one second and asks the page to refresh once. Every change of security and re-login hide both.
TEST_F(QuoteHeaderTest, RefreshStampsTheTimeSpinsASecondAndAsksThePageOnce) {
    NSRefreshButton* button = view()->refreshButton();
    QLabel* time = view()->refreshTimeLabel();
    EXPECT_TRUE(button->isVisible());
    EXPECT_TRUE(time->isVisible());
    EXPECT_TRUE(time->text().isEmpty());
    // This works out as x 336 and y 10, so the button ends at the same margin of 6 from the right
    // as the time label checked further down.
    EXPECT_EQ(button->geometry(), QRect(360 - 6 - 18, 90 - 62 - 18, 18, 18));
    int refreshes = 0;
    auto observer = NotificationCenter::defaultCenter().addObserver(
        std::string(StockDetailViewController::kNotificationRefreshTable),
        [&](const Notification&) { ++refreshes; });
    // The stamp comes from the system clock, not from the manual one, and holds whole seconds
    // only. The second added on either side allows for the part cut off.
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-1000);
    QTest::mouseClick(button->refreshButton(), Qt::LeftButton);
    const QDateTime after = QDateTime::currentDateTime().addMSecs(1000);
    EXPECT_EQ(refreshes, 1);
    const QString prefix = QStringLiteral("最后更新 ");
    ASSERT_TRUE(time->text().startsWith(prefix)) << time->text().toStdString();
    const QString stamp = time->text().mid(prefix.size());
    // The stamp has no year, so the current one is put in front before it is parsed.
    const QDateTime stamped = QDateTime::fromString(QString::number(before.date().year()) + "-" + stamp,
                                                    QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    EXPECT_TRUE(stamped >= before && stamped <= after) << stamp.toStdString();
    // The label starts 4 below the button, at y 32, and ends at the right margin, at 354.
    EXPECT_EQ(time->geometry().top(), button->geometry().bottom() + 1 + 4);
    EXPECT_EQ(time->geometry().right() + 1, 360 - 6);
    EXPECT_TRUE(button->isAnimating());
    // The spin does follow the manual clock: still going at 900 ms and finished at exactly 1000
    // ms.
    m_clock->advance(std::chrono::milliseconds(900));
    EXPECT_TRUE(button->isAnimating());
    m_clock->advance(std::chrono::milliseconds(100));
    EXPECT_FALSE(button->isAnimating());
    // The page's own refresh while the header is on screen spins it again, asking nothing.
    m_header->refreshViewController();
    EXPECT_TRUE(button->isAnimating());
    // The count stays at 1. If a refresh that comes from the page asked the page again, each
    // refresh would set off the next.
    EXPECT_EQ(refreshes, 1);
    // Lets this spin run out, so that the change of security below meets a button at rest.
    m_clock->advance(std::chrono::seconds(1));

    m_header->onItemChangeWithStockCode("E00700");
    EXPECT_TRUE(button->isHidden());
    EXPECT_TRUE(time->isHidden());
    EXPECT_TRUE(time->text().startsWith(prefix));  // the time keeps its text
    // Both are already hidden when these arrive, so what is checked is that neither notification
    // brings them back.
    NotificationCenter::defaultCenter().post(std::string(kNotificationDidReLogin));
    NotificationCenter::defaultCenter().post(std::string(kNotificationDidResetSystem));
    EXPECT_TRUE(button->isHidden());
    EXPECT_TRUE(time->isHidden());
}

}  // namespace
}  // namespace kq::test
