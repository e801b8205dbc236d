/*
 * Exercises the price alert editor with a recording data manager as its market data and an
 * in-memory list as its alert store. Tests put a quote into the manager, open an editor for the
 * code, type into its fields and then look at the widgets, the saved or removed alerts and the
 * messages sent. A changed quote reaches the header after a push for that code. Most of the work
 * is done on a view shown directly; the last test runs the real modal panel and acts from inside
 * its event loop.
 */
#include "features/stockdetail/ui/StockDetailOfOfferTORemind.h"

#include "RecordingPort.h"
#include "ScreenTest.h"
#include "foundation/AppUser.h"
#include "foundation/Preferences.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_FLOAT_Response.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/service/KQRDSRequestProxy.h"
#include "ui/ModalLoop.h"
#include "ui/Panel.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kq::test {
namespace {

using Strings = std::vector<std::string>;

// The user's alerts as a list the test reads back.
class ListAlertService : public PriceAlertService {
public:
    // The three lists are independent: saving or removing through the service is recorded but does
    // not alter what this returns. A test that needs a stored alert fills the list before it opens
    // the editor.
    std::vector<PriceAlertRecord> activeAlerts() const override { return alerts; }
    bool addPriceNoticSingle(const PriceAlertRecord& record) override {
        added.push_back(record);
        return true;
    }
    void removePriceNoticSingle(const std::string& stockCode) override { removed.push_back(stockCode); }

    std::vector<PriceAlertRecord> alerts;
    std::vector<PriceAlertRecord> added;
    Strings removed;
};

// Holds the manager, the port over it and the alert list, and gives the tests helpers to quote,
// push, open and type.
class AlertEditorTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        registerQuoteMessages();
        AppUser::resetForTesting();
        // The proxy is shared and outlives the test, so TearDown has to take this manager out
        // again or the next test would meet it.
        KQRDSRequestProxy::shareProxy()->setDataManager(m_manager);
    }
    void TearDown() override {
        KQRDSRequestProxy::shareProxy()->setDataManager(nullptr);
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }
    // Puts a new report in place of the old one and derives the change from the two prices: 9.5
    // after a close of 10 gives -0.5 and -5%. A previous close of 0 gives 0% instead of a division
    // by zero. The header does not move until push() is called.
    void quote(const std::string& code, float nominal, float prevclose = 10.0f) {
        auto item = std::make_shared<ItemReport>();
        item->setStockCode(code);
        item->setPrevclose(prevclose);
        item->setNominal(nominal);
        item->setChg(nominal - prevclose);
        item->setChgPer(prevclose != 0 ? 100 * (nominal - prevclose) / prevclose : 0);
        m_manager->reports[code] = item;
    }
    void push(const std::string& code) {
        auto frame = std::make_shared<VEZ_TTFRAME_DATA_FLOAT_Response>();
        frame->setType(VEZ_TTFRAME_DATA_FLOAT_Response::kType);
        frame->setItemCode(code);
        m_manager->deliver(frame);
    }
    // The code is set before the view is shown. The caller owns the editor and has to keep it
    // alive while it uses the view.
    std::unique_ptr<StockDetailOfOfferTORemind> editor(const std::string& code) {
        auto made = std::make_unique<StockDetailOfOfferTORemind>(m_service, m_port, AppUser::defaultUser());
        made->onItemChangeWithStockCode(code);
        made->view()->show();
        return made;
    }
    // Editing starts in `field`, as when the user clicks into it in the active panel.
    static void beginEditing(QLineEdit* field) {
        // The event is sent straight to the field, so the test does not depend on the window
        // system making the test window active.
        QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(field, &focus);
    }
    // Editing has to begin first: an entry whose box is unticked is read-only, and a read-only
    // line edit ignores typed keys.
    static void type(QLineEdit* field, const QString& text) {
        beginEditing(field);
        QTest::keyClicks(field, text);
    }

    std::shared_ptr<RecordingDataManager> m_manager = std::make_shared<RecordingDataManager>();

    std::shared_ptr<MarketDataPort> m_port = std::make_shared<RecordingPort>(m_manager);
    std::shared_ptr<ListAlertService> m_service = std::make_shared<ListAlertService>();
};

// The name field keeps its half of the header: a longer (English) name shows cut, whole in its tip.
TEST_F(AlertEditorTest, ALongNameShowsCutWithTheWholeNameAsItsTip) {
    StockDetailOfOfferTORemindView view(AppUser::defaultUser());
    view.show();
    const QString name = QStringLiteral("Cheung Wing Group Holdings International");
    SecurityQuote quote;
    quote.code = "E00005";
    quote.name = name.toStdString();
    view.showData(quote, std::nullopt);
    QLabel* shown = view.nameField();
    // The cut name ends in one ellipsis character. This is asserted first because the next check
    // removes that last character and expects the rest to be the start of the full name.
    ASSERT_TRUE(shown->text().endsWith(QChar(0x2026))) << shown->text().toStdString();
    EXPECT_TRUE(name.startsWith(shown->text().chopped(1)));
    EXPECT_LE(shown->fontMetrics().horizontalAdvance(shown->text()), shown->width());
    EXPECT_EQ(shown->toolTip(), name);
    // A name that fits must also clear the tip left by the longer one before it.
    quote.name = "HSBC";
    view.showData(quote, std::nullopt);
    EXPECT_EQ(shown->text(), QStringLiteral("HSBC"));
    EXPECT_TRUE(shown->toolTip().isEmpty());
}

TEST_F(AlertEditorTest, TheHeaderFollowsItsSecurityOnlyWhileShown) {
    quote("E00700", 10.5f);
    auto made = editor("E00700");
    auto* view = made->remindView();
    // Showing the editor asks for one snapshot of the stock and opens its channel.
    EXPECT_EQ(m_manager->sent, (Strings{"18001 E00700", "channel E00700 1 6"}));
    EXPECT_EQ(view->upORdownField()->text().toStdString(),
              ReportBase::formatPrice("E00700", 10.5f) + " " +
                  Preferences::getArrowStringWithNomailPrice(10.5f, 10));
    EXPECT_EQ(view->codeField()->text(), "00700.HK");
    // The report was given no name, so the field shows its placeholder.
    EXPECT_EQ(view->nameField()->text(), "--");

    // Both quotes change before the push of E00005. The header still reading 10.5 shows that a
    // push for another code does not make it read its own report again.
    quote("E00700", 9.5f);
    quote("E00005", 70.0f);
    push("E00005");  // another security's push changes nothing
    EXPECT_NE(view->upORdownField()->text().toStdString().find(ReportBase::formatPrice("E00700", 10.5f)),
              std::string::npos);
    push("E00700");
    EXPECT_NE(view->upORdownField()->text().toStdString().find(ReportBase::formatPrice("E00700", 9.5f)),
              std::string::npos);
    // The change reads with the digits of the price beside it: "-2.40" beside "380.20", not "-2.400".
    quote("E00700", 380.2f, 382.6f);
    push("E00700");
    // The numbers come from 380.2 - 382.6 = -2.4 and 100 * -2.4 / 382.6 = -0.627, shown as -0.63%.
    EXPECT_EQ(view->EDduField()->text(), QStringLiteral("-0.63%  -2.40"));

    m_manager->sent.clear();
    // Hiding has to close the channel and drop the subscription, or a hidden editor would go on
    // receiving pushes.
    view->hide();
    EXPECT_EQ(m_manager->sent, (Strings{"channel E00700 0 6"}));
    EXPECT_EQ(m_manager->subscriberCount(), 0u);
}

TEST_F(AlertEditorTest, EntriesKeepOnlyNumbersAndTickTheirBoxes) {
    quote("E00700", 10.0f);
    auto made = editor("E00700");
    auto* view = made->remindView();
    struct Case {
        const char* typed;
        const char* kept;
    };
    // Keys arrive one at a time. A lone sign or point is not yet a number and is dropped, and in
    // 1.2.3 the second point is refused while the 3 after it is kept, which leaves 1.23.
    for (const Case& c : {Case{"12a", "12"}, Case{"-", ""}, Case{".", ""}, Case{"1.2.3", "1.23"}}) {
        view->upTOField()->clear();
        type(view->upTOField(), QString::fromUtf8(c.typed));
        EXPECT_EQ(view->upTOField()->text().toStdString(), c.kept) << c.typed;
        // The box and the confirm button follow what was kept and not what was typed, so a refused
        // key must leave both off.
        EXPECT_EQ(view->upTObutton()->isChecked(), std::string(c.kept) != "") << c.typed;
        EXPECT_EQ(view->sureButton()->isEnabled(), std::string(c.kept) != "") << c.typed;
    }
    // A pasted sign followed by digits is a number.
    beginEditing(view->downTOField());
    // The text goes in as one piece, so the sign is judged together with its digit, unlike the
    // sign typed alone above.
    view->downTOField()->insert(QStringLiteral("-5"));
    EXPECT_EQ(view->downTOField()->text(), "-5");

    // Unticking empties the entry.
    view->upTOField()->setText(QStringLiteral("12"));
    // The filled entry has its box ticked, so this click unticks it; the entry is emptied and
    // locked again.
    view->upTObutton()->click();
    EXPECT_TRUE(view->upTOField()->text().isEmpty());
    EXPECT_TRUE(view->upTOField()->isReadOnly());
}

TEST_F(AlertEditorTest, TheStoredAlertIsCopiedOnceAndConfirmWaitsForEditing) {
    PriceAlertRecord stored;
    stored.stockCode = "E00700";
    stored.isupTOfloat = true;
    stored.upTOfloat = 12.5f;
    stored.isOfferAction = PriceAlertRecord::kOnlyOnce;
    // The list must be filled before the editor is made, since the stored alert is copied when the
    // stock's data is first shown.
    m_service->alerts = {stored};
    quote("E00700", 10.0f);
    auto made = editor("E00700");
    auto* view = made->remindView();
    EXPECT_EQ(view->upTOField()->text(), "12.500");
    EXPECT_TRUE(view->upTObutton()->isChecked());
    // The once-only setting corresponds to the second of the two choice buttons.
    EXPECT_TRUE(view->chooseTObutton2()->isChecked());
    EXPECT_FALSE(view->chooseTObutton1()->isChecked());
    // The copied values tick their box but do not enable confirm. Starting to edit is enough for
    // that, even before a key is typed.
    EXPECT_FALSE(view->sureButton()->isEnabled());
    beginEditing(view->downTOField());
    EXPECT_TRUE(view->sureButton()->isEnabled());

    // A later push leaves the user's entry alone.
    view->upTOField()->setText(QStringLiteral("13"));
    // Copying the stored alert again on this push would put 12.500 back over the 13.
    push("E00700");
    EXPECT_EQ(view->upTOField()->text(), "13");
}

TEST_F(AlertEditorTest, ConfirmSavesWhatPassesAndSaysWhatDoesNot) {
    quote("E00700", 10.0f);
    auto made = editor("E00700");
    auto* view = made->remindView();
    int closed = 0;
    made->setCloseHandler([&] { ++closed; });

    // With the price at 10, a rise to 10.5 is valid but a fall to 11 is not. Confirm then reports
    // that the fall price cannot be above the current price, empties that entry alone, saves
    // nothing and keeps the editor open.
    type(view->upTOField(), QStringLiteral("10.5"));
    type(view->downTOField(), QStringLiteral("11"));
    view->sureButton()->click();
    EXPECT_EQ(view->redNotic()->text(), "跌到价不能高于现价");
    EXPECT_EQ(view->upTOField()->text(), "10.5");
    EXPECT_TRUE(view->downTOField()->text().isEmpty());
    EXPECT_TRUE(m_service->added.empty());
    EXPECT_EQ(closed, 0);

    // Just the refused entry is typed again; the 10.5 from the first attempt is still there and is
    // saved with it.
    type(view->downTOField(), QStringLiteral("9.5"));
    view->chooseTObutton2()->click();
    view->sureButton()->click();
    ASSERT_EQ(m_service->added.size(), 1u);
    PriceAlertRecord expected;
    expected.stockCode = "E00700";
    expected.isupTOfloat = true;
    expected.upTOfloat = 10.5f;
    expected.isdownTOfloat = true;
    expected.downTOfloat = 9.5f;
    expected.isOfferAction = PriceAlertRecord::kOnlyOnce;
    // The whole record is compared, so the fields not set in the expected one must be saved with
    // their default values.
    EXPECT_EQ(m_service->added.front(), expected);
    EXPECT_EQ(closed, 1);
}

TEST_F(AlertEditorTest, CancelRemovesTheAlertOnlyWhenEveryEntryIsEmpty) {
    quote("E00700", 10.0f);
    auto made = editor("E00700");
    auto* view = made->remindView();
    // One filled entry, even one that is not a price, is enough for cancel to leave the alert
    // alone.
    type(view->dayED_TOField(), QStringLiteral("3"));
    view->canelButton()->click();
    EXPECT_TRUE(m_service->removed.empty());
    view->dayED_TOField()->clear();
    view->canelButton()->click();
    EXPECT_EQ(m_service->removed, (Strings{"E00700"}));
}

TEST_F(AlertEditorTest, AnOverseasUserSeesNoMainlandQuoteAndCannotConfirm) {
    // The flag is set before the editor opens. It is shared state, which the reset in TearDown
    // clears for the next test.
    AppUser::defaultUser().setOverSea(true);
    quote("B600000", 10.0f);
    auto made = editor("B600000");
    auto* view = made->remindView();
    // A quote of 10 is available, so the placeholder comes from the kind of user and not from
    // missing data.
    EXPECT_EQ(view->upORdownField()->text(), "--");
    // A day count is filled in so that confirm is not refused merely because the form is empty.
    type(view->dayED_TOField(), QStringLiteral("3"));
    view->sureButton()->click();
    EXPECT_TRUE(m_service->added.empty());
}

TEST_F(AlertEditorTest, APushDuringTheModalLoopUpdatesTheHeader) {
    quote("E00700", 10.0f);
    std::string during;
    // The call that opens the panel returns only after the panel closes, so the steps are queued
    // beforehand and run once its loop handles events.
    QTimer::singleShot(0, [&] {
        auto* panel = dynamic_cast<Panel*>(ModalLoop::modalWindow());
        ASSERT_NE(panel, nullptr);
        auto* view = dynamic_cast<StockDetailOfOfferTORemindView*>(panel->contentView());
        ASSERT_NE(view, nullptr);
        quote("E00700", 11.0f);
        push("E00700");
        // The text is copied out here because the view belongs to the panel, which need not exist
        // after the loop ends.
        during = view->upORdownField()->text().toStdString();
        // Return in an entry presses nothing: the panel stays open and the alert stays.
        QTest::keyClick(view->upTOField(), Qt::Key_Return);
        EXPECT_TRUE(panel->isVisible());
        EXPECT_TRUE(m_service->removed.empty());
        // Cancel ends the modal loop; without it the call below would not return.
        view->canelButton()->click();
    });
    StockDetailOfOfferTORemind::runForStock("E00700", m_service, m_port, AppUser::defaultUser());
    EXPECT_NE(during.find(ReportBase::formatPrice("E00700", 11.0f)), std::string::npos) << during;
    // Closing closed the channel and cancel with empty entries removed the alert.
    ASSERT_FALSE(m_manager->sent.empty());
    // The closing message must be the last one, so nothing is requested after the panel has gone.
    EXPECT_EQ(m_manager->sent.back(), "channel E00700 0 6");
    EXPECT_EQ(m_service->removed, (Strings{"E00700"}));
}

}  // namespace
}  // namespace kq::test
