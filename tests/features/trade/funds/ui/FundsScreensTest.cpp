/*
 * Runs the funds screens (deposit and withdrawal notices, bank transfer, currency and movement
 * lists) against a local broker desk and a voucher receiver on the loopback address. SetUp logs
 * one link in, points the voucher settings at the receiver and collects the sessions' messages,
 * which said() searches. A form is given either m_app, which reads the shared AppUser and the
 * registry, or m_session, which answers for whatever broker code the test sets; useOrg keeps the
 * two in step. Replies come through the event loop and the main queue, so a test sets its
 * callback, shows the screen and then waits with pumpUntil before it checks.
 */
#include "EnglishScreens.h"
#include "LocalBrokerFixture.h"
#include "ScreenTest.h"

#include "features/trade/core/TradeWindowSelection.h"
#include "features/trade/funds/core/FundsSession.h"
#include "features/trade/funds/core/VoucherFtpSettings.h"
#include "features/trade/funds/core/VoucherPicture.h"
#include "features/trade/funds/ui/FundsCurrencyView.h"
#include "features/trade/funds/ui/FundsListView.h"
#include "features/trade/funds/ui/FundsMessages.h"
#include "features/trade/funds/ui/FundsTable.h"
#include "features/trade/funds/ui/FundsTradeWindowParts.h"
#include "features/trade/funds/ui/FundsWidgets.h"
#include "features/trade/funds/ui/KQBankTransferContainerVC.h"
#include "features/trade/funds/ui/KQBankTransferViewController.h"
#include "features/trade/funds/ui/KQCashOINoticeViewController.h"
#include "features/trade/funds/ui/VoucherPictureFile.h"
#include "features/trade/ui/KQContainerHoldingViewController.h"
#include "foundation/AppUser.h"
#include "foundation/JQWTradeConfig.h"
#include "foundation/UserTradeAccountInfor.h"
#include "localmarket/VoucherReceiver.h"
#include "platform/Bundle.h"
#include "platform/ManualClock.h"
#include "platform/MarketClock.h"
#include "support/QuietPort.h"
#include "trade/brokers/TraderTools.h"
#include "trade/messages/ReqLogin.h"
#include "trade/messages/ReqQueryCash.h"
#include "trade/messages/ResQueryCash.h"
#include "ui/Panel.h"
#include "ui/PanelTitleBar.h"
#include "ui/controls/NSTradePopUpButton.h"
#include "ui/controls/XQButton.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace kq::test {
namespace {

using Kind = FundsMessages::Kind;

// Alternates between Qt's events and the main queue until done() holds, and gives false once the
// limit has passed. done() is asked before the deadline is looked at, so a condition that already
// holds gives true even with a limit of zero. A caller can also expect false, with a short limit,
// to show that something does not happen.
template <typename Predicate>
bool pumpUntil(Predicate done, std::chrono::milliseconds limit = std::chrono::seconds(15)) {
    // The steady clock keeps the limit apart from changes to the system's time and from the manual
    // market clock one of the tests installs.
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        // The slice is short so that Qt's events and the deadline check soon get their turn again;
        // a reply may need both loops before a widget shows it.
        MainQueue::shared().runUntil([&] { return done(); }, std::chrono::milliseconds(5));
    }
    return true;
}

// The trading broker as the test sets it, answered by the demo account's link whatever its code: the forms
// only read the current code.
class TestSession final : public FundsSession {
public:
    std::string org;
    std::shared_ptr<UserTradeAccountInfor> account;
    std::shared_ptr<TradeProxy> proxy;
    std::string currTradeOrg() const override { return org; }
    // Answers for the code in org and gives null for another one. With org set to "KJQ", a form
    // that asks for "ZVQ" gets neither account nor link.
    std::shared_ptr<UserTradeAccountInfor> tradeAccount(std::string_view o) const override {
        return o == org ? account : nullptr;
    }
    std::shared_ptr<TradeProxy> link(std::string_view o) const override { return o == org ? proxy : nullptr; }
};

// Lets the screen fixture be set up by hand: FundsScreensTest derives from the broker's fixture
// and holds this one as a member. The empty TestBody makes the class concrete, as GoogleTest
// leaves that method pure virtual, and the using declarations make SetUp and TearDown callable
// from outside.
struct Skin : ScreenTest {
    void TestBody() override {}
    using ScreenTest::SetUp;
    using ScreenTest::TearDown;
};

// Fixture with one logged-in account and link. m_session holds the same account object as
// m_account, so a login flag changed there is seen by a form at its next question, without another
// call to useOrg.
class FundsScreensTest : public TradeLinkLocalBrokerTest {
protected:
    void SetUp() override {
        // The screen part goes up first and comes down last, so the broker part starts and stops
        // inside it.
        m_skin.SetUp();
        TradeLinkLocalBrokerTest::SetUp();
        std::string message;
        m_proxy = connectToDesk(&message);
        // A fatal failure in SetUp skips the test's body, but TearDown still runs. TearDown
        // therefore has to cope with a set-up that stopped here, with no account made and no
        // server set.
        ASSERT_TRUE(m_proxy) << message;
        ASSERT_TRUE(m_proxy->tradeLogins(deskLogin()));
        m_proxy->setIsLogining(true);
        m_org = m_desk->settings().org;
        m_account = std::make_shared<UserTradeAccountInfor>();
        m_account->setAe_account(m_desk->settings().account);
        m_account->setTradeaccount(m_desk->settings().account);
        m_account->setTradepassword(m_desk->settings().password);
        // The transfer records test turns this flag off to play a kicked-off account, and on again
        // for the next login.
        m_account->setBTradeLogin(true);
        useOrg(m_org);
        // Both kinds point at the same receiver, so vouchers land in the one folder the tests
        // search. The standard notice uses the Default kind: the failed upload test spoils that
        // one alone and the form's upload fails.
        FtpServer server;
        server.host = "127.0.0.1";
        server.port = m_market->vouchers()->port();
        server.user = localmarket::VoucherReceiver::kUser;
        server.password = m_market->vouchers()->password();
        VoucherFtpSettings::setServer(VoucherFtpSettings::Kind::Default, server);
        VoucherFtpSettings::setServer(VoucherFtpSettings::Kind::PreUpload, server);
        // One catcher serves both sessions, so said() finds a message whichever session the form
        // was given.
        const auto caught = [this](Kind kind, const std::string& text) {
            m_messages.emplace_back(kind, QString::fromStdString(text));
        };
        m_app->setMessageCatcher(caught);
        m_session.setMessageCatcher(caught);
    }

    void TearDown() override {
        // These settings and the current broker code are shared by the whole process. Left set,
        // they would hand the next test a port, a password and a code that belong to this one.
        VoucherFtpSettings::setServer(VoucherFtpSettings::Kind::Default, std::nullopt);
        VoucherFtpSettings::setServer(VoucherFtpSettings::Kind::PreUpload, std::nullopt);
        AppUser::defaultUser().setCurrTradeOrg(std::nullopt);
        TradeLinkLocalBrokerTest::TearDown();
        m_skin.TearDown();
    }

    // Puts the demo account under a code for AppUser and m_session alike. After useOrg("KJQ"),
    // m_session.link("KJQ") is the demo link and m_session.link("ZVQ") is null. A test that goes
    // back to the desk's own broker calls it again with m_org.
    void useOrg(const std::string& org) {
        AppUser::defaultUser().setTradeUserForKey(m_account, org);
        AppUser::defaultUser().setCurrTradeOrg(org);
        m_session.org = org;
        m_session.account = m_account;
        m_session.proxy = m_proxy;
    }

    // Compares the kind exactly and the text as a part of the message, over everything caught
    // since SetUp. The list is not emptied between steps, so a text that was said once keeps
    // matching: to show that a later step says something, look for a text the earlier steps do not
    // produce.
    bool said(Kind kind, const QString& text) const {
        return std::any_of(m_messages.begin(), m_messages.end(),
                           [&](const auto& m) { return m.first == kind && m.second.contains(text); });
    }

    // Writes a picture into the test's directory and gives its path; the format follows from the
    // name's extension, as QImage::save chooses by it. A plain fill compresses to very little.
    // Noise hardly compresses in a PNG, so the file comes near three bytes a pixel: 800 x 600
    // makes about 1.4 MB and 2600 x 2600 about 20 MB.
    std::string writePicture(const std::string& name, QSize size, bool noise = false) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(0x30, 0x80, 0xc0));
        if (noise) {
            // A fixed seed gives the same noise, and so the same file size, on each run; the size
            // checks depend on it.
            std::mt19937 random(7);
            for (int y = 0; y < size.height(); ++y) {
                // Format_RGB32 holds one 32-bit QRgb a pixel and expects its top byte to be 0xff,
                // which is why the random value has that byte set.
                auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int x = 0; x < size.width(); ++x)
                    line[x] = random() | 0xff000000u;
            }
        }
        const auto path = (m_dir.path() / name).string();
        EXPECT_TRUE(image.save(QString::fromStdString(path)));
        return path;
    }

    // Shows a screen at one fixed size, so that its shots can be compared, and takes the shot
    // after one round of events has laid it out. Showing is also what makes the lists and the
    // transfer form ask the broker, so callbacks such as onAnswer have to be set before this call.
    // It does not wait for the answers.
    void showTab(QWidget& widget, const std::string& shot) {
        widget.resize(980, 420);
        widget.show();
        QApplication::processEvents();
        saveShot(widget, shot);
    }

    Skin m_skin;
    std::shared_ptr<TradeProxy> m_proxy;
    std::string m_org;
    std::shared_ptr<UserTradeAccountInfor> m_account;
    // Messages of both sessions in the order they came.
    std::vector<std::pair<Kind, QString>> m_messages;
    TestSession m_session;
    // The application's view of the user and the sessions, over the test's own registry.
    const std::shared_ptr<FundsSession> m_app = FundsSession::app(m_registry, AppUser::defaultUser());
};

TEST_F(FundsScreensTest, HoldingsAreaShowsEveryFundsTabOfTheBroker) {
    // The desk's environment and trade configuration go to AppUser before the container is built,
    // since the container is handed AppUser and takes its tabs from there.
    AppUser::defaultUser().setTrade_env(m_desk->settings().env);
    auto config = std::make_shared<JQWTradeConfig>();
    config->setOrg(m_org);
    ASSERT_TRUE(config->readFromDic(m_desk->tradeConfig()));
    AppUser::defaultUser().setTradeConfigForOrg(config, m_org);
    TradeWindowParts parts;
    addFundsTradeWindowPages(parts, quietPort(), m_app);
    TradeWindowSelection selection;
    selection.setBroker(m_org, false);
    KQContainerHoldingViewController container(nullptr, selection, parts, AppUser::defaultUser());
    container.resize(980, 420);
    container.show();
    // The loop below and the list of shots count on these seven tabs. Index 0 has an empty shot
    // name because the loop starts at 1.
    ASSERT_EQ(container.tabBar()->count(), 7);
    const std::vector<std::string> shots = {"",
                                            "funds_cash_io",
                                            "funds_stock_io",
                                            "funds_currency",
                                            "funds_bank_transfer",
                                            "funds_transfer_records",
                                            "funds_notice_default"};
    for (int i = 1; i < 7; ++i) {
        container.selectViewControllerAtIndex(i);
        QApplication::processEvents();
        auto* pages = container.findChild<QStackedWidget*>();
        ASSERT_TRUE(pages);
        QWidget* page = pages->currentWidget();
        // A property that was not set reads as false too, so a page passes without knowing of it.
        EXPECT_FALSE(page->property("kqTradeWindowBuiltIn").toBool());
        // Waits for the loading text to go rather than for rows, as a list without records ends
        // with another text and no row. The currency page is held to having rows.
        if (auto* list = dynamic_cast<FundsListView*>(page)) {
            pumpUntil([&] { return list->table()->tips() != FundsMessages::text("Network_jiazaizhong"); });
        } else if (auto* currency = dynamic_cast<FundsCurrencyView*>(page)) {
            ASSERT_TRUE(pumpUntil([&] { return currency->table()->rowCount() > 0; }));
        }
        saveShot(container, shots[static_cast<size_t>(i)]);
    }
    // The loop ended on index 6, so the current page is that of the last tab, the notice form.
    EXPECT_TRUE(
        dynamic_cast<KQCashOINoticeViewController*>(container.findChild<QStackedWidget*>()->currentWidget()));
}

// In English the lower tabs end short of the refresh button wherever it shows: the last tab ("Transfer
// Records") ran under it.
TEST_F(FundsScreensTest, TheLowerTabsEndShortOfTheRefreshButtonInEnglish) {
    // Made before the container, so the widgets are built with English texts; locals go in reverse
    // order, so it also outlasts them.
    const EnglishScreens english(Bundle::resourcesPath());
    AppUser::defaultUser().setTrade_env(m_desk->settings().env);
    auto config = std::make_shared<JQWTradeConfig>();
    config->setOrg(m_org);
    ASSERT_TRUE(config->readFromDic(m_desk->tradeConfig()));
    AppUser::defaultUser().setTradeConfigForOrg(config, m_org);
    TradeWindowParts parts;
    addFundsTradeWindowPages(parts, quietPort(), m_app);
    TradeWindowSelection selection;
    selection.setBroker(m_org, false);
    KQContainerHoldingViewController container(nullptr, selection, parts, AppUser::defaultUser());
    // Narrower than the 980 of the other shots, so the tabs and the button compete for room.
    container.resize(620, 300);
    container.show();
    QApplication::processEvents();
    // Counts the tabs that show the button. Without the check after the loop the test would also
    // pass if the button were hidden on each of them.
    int refreshed = 0;
    for (int i = 0; i < container.tabBar()->count(); ++i) {
        container.selectViewControllerAtIndex(i);
        QApplication::processEvents();
        SCOPED_TRACE(container.tabBar()->tabText(i).toStdString());
        // With no button to spare room for, the tab bar has the whole width.
        if (container.refreshButton()->isHidden()) {
            EXPECT_EQ(container.tabBar()->width(), container.width());
            continue;
        }
        ++refreshed;
        // QRect::right() is the last column inside the rectangle, so a bar that ends exactly where
        // the button begins passes: a bar at x 0 with width 500 has right 499, and a button at 500
        // is clear of it.
        EXPECT_LT(container.tabBar()->geometry().right(), container.refreshButton()->x());
    }
    EXPECT_GT(refreshed, 0);
    saveShot(container, "funds_lower_tabs_en");
}

// Makes the notice form for each broker code and reads back which layout it chose, then replaces
// the maker for one layout.
TEST_F(FundsScreensTest, NoticeFormIsChosenByOrganisation) {
    FundsNoticeForms forms;
    TradeWindowSelection selection;
    using Form = TradeLowerTabs::NoticeForm;
    // KQLM and the empty code both come out as the standard form; the other four each have a
    // layout of their own.
    const std::vector<std::pair<std::string, Form>> cases = {{"KQLM", Form::Standard}, {"QJV", Form::QJV},
                                                             {"WJX", Form::WJX},       {"ZVQ", Form::ZVQ},
                                                             {"KJQ", Form::KJQ},       {"", Form::Standard}};
    for (const auto& [org, form] : cases) {
        // Made without a parent, so the unique_ptr is the sole owner.
        std::unique_ptr<QWidget> made(forms.makeForOrg(org, nullptr, selection, *m_app));
        auto* notice = dynamic_cast<KQCashOINoticeViewController*>(made.get());
        ASSERT_TRUE(notice) << org;
        EXPECT_EQ(notice->form(), form) << org;
        // The standard layout has its shots in the other tests. Each of the rest is shot twice, as
        // it opens and after the switch to withdrawal.
        if (!org.empty() && org != "KQLM") {
            useOrg(org);
            showTab(*made, "funds_notice_" + org);
            notice->operateTypeRadioAction(true);
            QApplication::processEvents();
            saveShot(*made, "funds_notice_" + org + "_withdraw");
        }
    }
    // Another area's form for a kind takes the place of the default.
    forms.set(Form::QVB, [](QWidget* parent, TradeWindowSelection&, FundsSession&) {
        // The object name is the mark by which the check below knows that this maker was used.
        auto* own = new QWidget(parent);
        own->setObjectName(QStringLiteral("qvbForm"));
        return own;
    });
    std::unique_ptr<QWidget> qvb(forms.makeForOrg("QVB", nullptr, selection, *m_app));
    EXPECT_EQ(qvb->objectName(), QStringLiteral("qvbForm"));
}

// Takes a deposit through both of its stages: the notice the broker accepts, then the voucher
// picture that goes to the receiver.
TEST_F(FundsScreensTest, DefaultDepositSendsNoticeThenVoucherArrives) {
    KQCashOINoticeViewController form(TradeLowerTabs::NoticeForm::Standard, *m_app);
    // An empty value means the upload has not ended, which is different from one that ended badly.
    // The wait is for a value; the outcome is checked afterwards.
    std::optional<bool> arrived;
    form.onUploadEnd = [&](bool ok) { arrived = ok; };
    showTab(form, "funds_notice_default_zh");
    form.INcqAmountTextField()->setText(QStringLiteral("1,234.50"));
    // The amount is filled in and the picture is not, so it is the missing voucher that holds this
    // submit back. The second submit below differs from it by the picture alone.
    form.INsubmitButtonAction();
    EXPECT_TRUE(said(Kind::Toast, QStringLiteral("请补充必填项")));
    form.takePicture(QString::fromStdString(writePicture("scan.png", QSize(300, 200))));
    ASSERT_FALSE(form.imageData().empty());
    form.INsubmitButtonAction();
    ASSERT_TRUE(pumpUntil([&] { return arrived.has_value(); }, std::chrono::seconds(30)));
    EXPECT_TRUE(*arrived);
    EXPECT_TRUE(said(Kind::Toast, QStringLiteral("入金成功")));
    // The stored name is a D, the account, an underscore, twelve more characters and the
    // extension. For an account "1234" the prefix has 6 characters and the whole name 6 + 12 + 4 =
    // 22. Nothing of the picked file's name "scan" is looked for.
    const std::string prefix = "D" + m_desk->settings().account + "_";
    bool found = false;
    for (const auto& entry : std::filesystem::directory_iterator(m_market->vouchers()->folder())) {
        const std::string name = entry.path().filename().string();
        // The length is compared before substr is reached: for a name under four characters,
        // size() - 4 would wrap round and substr would throw.
        found = found || (name.rfind(prefix, 0) == 0 && name.size() == prefix.size() + 12 + 4 &&
                          name.substr(name.size() - 4) == ".png");
    }
    EXPECT_TRUE(found);
    // The voucher went: the next notice needs a new one.
    EXPECT_TRUE(form.imageData().empty());
}

// Notice and voucher travel separately, so a wrong receiver password leaves the deposit accepted
// and fails the upload alone. The form then reports both, keeps the picture and offers the upload
// button.
TEST_F(FundsScreensTest, FailedUploadAfterAcceptedDepositIsReportedWithRetry) {
    // This is a copy, so the change takes effect when it is handed back to setServer. The
    // dereference relies on SetUp having set the Default server.
    auto server = *VoucherFtpSettings::server(VoucherFtpSettings::Kind::Default);
    server.password = "wrong";
    VoucherFtpSettings::setServer(VoucherFtpSettings::Kind::Default, server);
    KQCashOINoticeViewController form(TradeLowerTabs::NoticeForm::Standard, *m_app);
    std::optional<bool> arrived;
    form.onUploadEnd = [&](bool ok) { arrived = ok; };
    showTab(form, "funds_notice_default_retry");
    form.INcqAmountTextField()->setText(QStringLiteral("100"));
    form.takePicture(QString::fromStdString(writePicture("retry.jpg", QSize(200, 100))));
    form.INsubmitButtonAction();
    ASSERT_TRUE(pumpUntil([&] { return arrived.has_value(); }, std::chrono::seconds(30)));
    EXPECT_FALSE(*arrived);
    EXPECT_TRUE(said(Kind::Toast, QStringLiteral("入金成功")));
    EXPECT_TRUE(said(Kind::Error, QStringLiteral("凭证上传失败")));
    EXPECT_TRUE(form.uploadButton()->isVisible());
    EXPECT_FALSE(form.imageData().empty());
    // The retry goes to the mended account.
    server.password = m_market->vouchers()->password();
    VoucherFtpSettings::setServer(VoucherFtpSettings::Kind::Default, server);
    // Forgets the first outcome; otherwise the next wait would end at once on the old false.
    arrived.reset();
    // The form was made while the wrong password was in force, so the success below also shows
    // that a retry reads the server's settings afresh.
    form.retryUpload();
    ASSERT_TRUE(pumpUntil([&] { return arrived.has_value(); }, std::chrono::seconds(30)));
    EXPECT_TRUE(*arrived);
    EXPECT_FALSE(form.uploadButton()->isVisible());
}

TEST_F(FundsScreensTest, HostilePicturesAndAmountsKeepTheFormsValues) {
    // m_session answers for the code given here with the demo link, so the form works as this
    // broker's.
    useOrg("KJQ");
    KQCashOINoticeViewController form(TradeLowerTabs::NoticeForm::KJQ, m_session);
    showTab(form, "funds_notice_KJQ_hostile");
    form.INcqAmountTextField()->setText(QStringLiteral(",,,"));
    form.INsubmitButtonAction();
    EXPECT_TRUE(said(Kind::Toast, QStringLiteral("请补充必填项")));
    // Text named .png is no picture.
    const auto fake = m_dir.path() / "fake.png";
    // The temporary stream is closed at the end of the statement, so the text is in the file
    // before takePicture reads it.
    std::ofstream(fake) << "not a picture at all";
    form.takePicture(QString::fromStdString(fake.string()));
    EXPECT_TRUE(said(Kind::Alert, FundsMessages::text(VoucherPicture::kNotAPicture)));
    EXPECT_TRUE(form.imageData().empty());
    const auto empty = m_dir.path() / "empty.png";
    // Opening the stream creates the file with no bytes in it. That case gets the cannot-open
    // message, unlike a file with content that is no picture.
    std::ofstream(empty).flush();
    form.takePicture(QString::fromStdString(empty.string()));
    EXPECT_TRUE(said(Kind::Alert, FundsMessages::text(VoucherPicture::kCannotOpen)));
    // A picture whose notice would pass the link's frame is refused before sending; the form keeps it all.
    const std::string large = writePicture("large.png", QSize(800, 600), true);
    form.takePicture(QString::fromStdString(large));
    // A precondition of the steps below: with a picture under the limit the notice could be sent,
    // and the refusal would not be put to the test.
    ASSERT_GT(form.imageData().size(), VoucherPicture::maxRequestBytes());
    form.INcqAmountTextField()->setText(QStringLiteral("1,000"));
    const int32_t before = m_proxy->msgnum();
    form.INsubmitButtonAction();
    EXPECT_TRUE(said(Kind::Error, FundsMessages::text(VoucherPicture::kTooLargeToSend)));
    EXPECT_EQ(m_proxy->msgnum(), before);  // never sent: no number taken
    // A refusal leaves the amount as typed, comma included, and the picture in place, so the user
    // can swap the picture without filling in the form again.
    EXPECT_EQ(form.INcqAmountTextField()->text(), QStringLiteral("1,000"));
    EXPECT_FALSE(form.imageData().empty());
    EXPECT_TRUE(m_proxy->isLogining());

    // A 20 MB picture is taken and re-encoded towards 250 KB for the transfer form.
    useOrg(m_org);
    KQBankTransferViewController transfer(*m_app);
    const std::string huge = writePicture("huge.png", QSize(2600, 2600), true);
    // The raw pixels come to 2600 x 2600 x 3 = 20,280,000 bytes, just above this bound; the noise
    // is what keeps the PNG from falling under it.
    ASSERT_GT(std::filesystem::file_size(huge), 20'000'000u);
    transfer.takePicture(QString::fromStdString(huge));
    ASSERT_FALSE(transfer.imageData().empty());
    // The bound is far above the 250 KB aimed at, because noise compresses badly as a JPEG too.
    // What matters is that some 20 MB came down to under 4 MB.
    EXPECT_LT(transfer.imageData().size(), 4'000'000u);
    EXPECT_EQ(VoucherPicture::kindOf(transfer.imageData()), VoucherPicture::Kind::Jpeg);
}

// In this layout the voucher goes first and the notice afterwards, the reverse of the standard
// form. The test therefore calls upload() itself and expects a submit before it to be held back.
TEST_F(FundsScreensTest, PreUploadShowsProgressAndLetsTheNoticeGo) {
    useOrg("ZVQ");
    KQCashOINoticeViewController form(TradeLowerTabs::NoticeForm::ZVQ, m_session);
    std::optional<bool> arrived;
    form.onUploadEnd = [&](bool ok) { arrived = ok; };
    showTab(form, "funds_notice_ZVQ_zh");
    EXPECT_EQ(form.INbankNamePopUpButton()->count(), 5);
    // No bank has been picked yet, so this is the code of the entry the form starts with.
    EXPECT_EQ(form.bankcode(), "BOC");
    // With no picture taken, the upload asks for one instead of starting.
    form.upload();
    EXPECT_TRUE(said(Kind::Toast, QStringLiteral("请选择凭证资料")));
    form.INcqAmountTextField()->setText(QStringLiteral("2,000"));
    form.INcheckidTextField()->setText(QStringLiteral("77"));
    form.takePicture(QString::fromStdString(writePicture("VOUCHER.PNG", QSize(400, 300))));
    // Amount, number and picture are all there; the upload is what is still missing, and the
    // message says so.
    form.INsubmitButtonAction();
    EXPECT_TRUE(said(Kind::Toast, QStringLiteral("请确认凭证已上传")));
    form.upload();
    ASSERT_TRUE(pumpUntil([&] { return arrived.has_value(); }, std::chrono::seconds(30)));
    ASSERT_TRUE(*arrived);
    EXPECT_TRUE(said(Kind::Toast, QStringLiteral("凭证已上传")));
    // said() matches part of a text, so this finds the last progress message whatever may follow
    // the number.
    EXPECT_TRUE(said(Kind::Progress, QStringLiteral("上传进度：100")));
    EXPECT_TRUE(form.isupload());
    EXPECT_TRUE(FundsWidgets::isMarkSatisfied(form.INstar2()));
    bool stored = false;
    for (const auto& entry : std::filesystem::directory_iterator(m_market->vouchers()->folder())) {
        const std::string name = entry.path().filename().string();
        // Here the name starts with the account itself, without the D of the standard form's
        // vouchers, and the extension keeps the capitals of the picked file "VOUCHER.PNG". rfind
        // with position 0 looks at the start of the name and nowhere else.
        stored = stored || (name.rfind(m_desk->settings().account + "_", 0) == 0 &&
                            name.substr(name.size() - 4) == ".PNG");
    }
    EXPECT_TRUE(stored);
}

// A deposit's available amount is the chosen currency's own: the Hong Kong dollar and the US dollar accounts
// show each what the trading account holds in it, as a withdrawal's balance does.
TEST_F(FundsScreensTest, TheDepositsAvailableAmountIsTheChosenCurrencysOwn) {
    // Asks the broker directly for the balances first, so that the form's figures are compared
    // with a reply and not with numbers written into the test.
    auto cash = std::make_shared<ReqQueryCash>();
    cash->setUser_id(m_desk->settings().account);
    cash->setPassword(m_desk->settings().password);
    cash->setIsReqData(true);
    std::shared_ptr<ResQueryCash> held;
    m_proxy->tradequerycash(cash, [&](std::shared_ptr<ResQueryCash> reply) { held = std::move(reply); });
    ASSERT_TRUE(pumpUntil([&] { return held != nullptr; }));
    KQBankTransferViewController transfer(m_session);
    size_t replies = 0;
    // Counts the bank replies. It is set before the form is shown because showing it starts the
    // query.
    transfer.onBankReply = [&] { ++replies; };
    showTab(transfer, "funds_bank_transfer_deposit");
    ASSERT_TRUE(pumpUntil([&] { return replies > 0; }));
    std::map<std::string, QString> shown;
    ASSERT_TRUE(held->records());
    for (const auto& record : *held->records()) {
        const std::string code = record->ccy_code().value_or("");
        SCOPED_TRACE(code);
        const int index = transfer.currencyTypePopUpButton()->findText(
            QString::fromStdString(TraderTools::getDefineToCurrencyName(code)));
        // findText gives -1 for a currency that is not in the list, and the currencies start after
        // the entry at index 0, so a real match is above 0.
        ASSERT_GT(index, 0);
        transfer.currencyTypePopUpButton()->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user.
        // The test emits it so that the form reacts as to a real pick.
        transfer.currencyTypePopUpButton()->activated(index);
        QApplication::processEvents();
        // A currency with no bank account to choose has no amount to compare. The check after the
        // loop makes sure that neither of the two currencies that matter was passed over this way.
        if (transfer.cqBankPopUpButton()->count() == 0) continue;
        shown[code] = transfer.availableField()->text();
        EXPECT_DOUBLE_EQ(shown[code].remove(',').toDouble(),
                         QString::fromStdString(record->balance().value_or("")).remove(',').toDouble());
    }
    // Comes before the lookups below, because operator[] on a map adds an empty text for a missing
    // code. The two amounts have to differ, or a form showing one currency's figure for both would
    // pass.
    ASSERT_EQ(shown.count("HKD") + shown.count("USD"), 2u);
    EXPECT_NE(shown["HKD"], shown["USD"]);
}

// A registered bank account's whole name and number reach the user in the panes the trading window gives the
// form (1024 and 1280 points), in both languages: in the shown title where it fits, else in its tooltip, and
// always in the open list ("Island Bank 901-123456-0" lost its end).
TEST_F(FundsScreensTest, EachBankAccountShowsWholeInItsTipAndInTheOpenList) {
    // A named font and size keep the text widths from following the machine's default font.
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    // The currencies come from the broker's last cash reply.
    auto cash = std::make_shared<ReqQueryCash>();
    cash->setUser_id(m_desk->settings().account);
    cash->setPassword(m_desk->settings().password);
    cash->setIsReqData(true);
    bool answered = false;
    m_proxy->tradequerycash(cash, [&](std::shared_ptr<ResQueryCash>) { answered = true; });
    ASSERT_TRUE(pumpUntil([&] { return answered; }));
    for (const bool inEnglish : {false, true}) {
        // Filled for the English pass alone and emptied at the end of that pass, after the panes
        // made inside it are gone.
        std::optional<EnglishScreens> english;
        if (inEnglish) {
            english.emplace(Bundle::resourcesPath());
            // A login in English has the accounts' names in English.
            auto login = deskLogin();
            login->setLanguage(ReqLogin::languageForSetting(AppSetting::kLangEnglish));
            ASSERT_TRUE(m_proxy->tradeLogins(login));
        }
        for (const int width : {352, 608}) {
            SCOPED_TRACE(std::string(inEnglish ? "en " : "zh ") + std::to_string(width));
            QWidget pane;
            pane.resize(width, 420);
            // Declared after its parent, the form is destroyed first and takes itself out of the
            // pane's children. The other way round the pane would delete an object that lives on
            // the stack.
            KQBankTransferViewController transfer(m_session, &pane);
            transfer.setGeometry(pane.rect());
            size_t replies = 0;
            transfer.onBankReply = [&] { ++replies; };
            pane.show();
            ASSERT_TRUE(pumpUntil([&] { return replies > 0; }));
            QComboBox* currency = transfer.currencyTypePopUpButton();
            QComboBox* bank = transfer.cqBankPopUpButton();
            int accounts = 0;
            // Starts at 1 because the entry at index 0 is not a currency.
            for (int c = 1; c < currency->count(); ++c) {
                currency->setCurrentIndex(c);
                currency->activated(c);
                QApplication::processEvents();
                for (int i = 0; i < bank->count(); ++i) {
                    bank->setCurrentIndex(i);
                    bank->activated(i);
                    const QString text = bank->itemText(i);
                    SCOPED_TRACE(text.toStdString());
                    ++accounts;
                    // The style says how much room the title has beside the arrow. The option is
                    // filled in by hand, as QComboBox's own initStyleOption is protected.
                    QStyleOptionComboBox option;
                    option.initFrom(bank);
                    option.rect = bank->rect();
                    option.currentText = text;
                    const QRect title = bank->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                                      QStyle::SC_ComboBoxEditField, bank);
                    // The tip is required just where the title is cut; where the text fits, it may
                    // be anything.
                    if (!showsWhole(bank->fontMetrics(), text, title.width())) {
                        EXPECT_EQ(bank->toolTip().toStdString(), text.toStdString());
                    }
                }
                if (bank->count() == 0) continue;
                bank->showPopup();
                QAbstractItemView* list = bank->view();
                // The list gets its real width once its window is on screen, so measuring earlier
                // could compare with a size that does not last.
                ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
                // sizeHintForColumn is the width the list's entries ask for, so no entry may need
                // more than the viewport shows.
                EXPECT_LE(list->sizeHintForColumn(0), list->viewport()->width());
                bank->hidePopup();
            }
            // Makes sure the checks ran: with empty bank lists the loops would pass without
            // looking at an account.
            EXPECT_GE(accounts, 2);
        }
    }
}

// The deposit time starts at the moment the notice form is shown, however long ago the trading window made
// it; a time the user picked stays when the form comes back.
TEST_F(FundsScreensTest, TheDepositTimeIsTheMomentTheFormIsShown) {
    auto clock = std::make_shared<ManualClock>();
    MarketClock::setClock(clock, MarketClock::at(20261231, 101500));
    // Back to the system's clock also when a check ends the test early.
    const std::unique_ptr<void, void (*)(void*)> systemClock(clock.get(),
                                                             [](void*) { MarketClock::useSystemClock(); });
    KQCashOINoticeViewController form(TradeLowerTabs::NoticeForm::Standard, m_session);
    const auto shownTime = [&] {
        return std::pair(form.INhourPopUpButton()->currentText(), form.INminutePopUpButton()->currentText());
    };
    EXPECT_EQ(shownTime(), std::pair(QStringLiteral("10"), QStringLiteral("15")));
    // 10:15 plus 150 minutes is 12:45, which the form has to show although it was built at 10:15.
    clock->advance(std::chrono::minutes(150));
    showTab(form, "funds_notice_deposit_time");
    EXPECT_EQ(shownTime(), std::pair(QStringLiteral("12"), QStringLiteral("45")));
    form.INhourPopUpButton()->setCurrentIndex(3);
    // Emitted by hand, as setCurrentIndex alone would not count as the user's pick.
    form.INhourPopUpButton()->activated(3);
    form.hide();
    // The clock now stands at 13:15. The form keeps 3:45 all the same: picking the hour holds the
    // minute too, so the time does not become a mixture of the user's hour and the clock's minute.
    clock->advance(std::chrono::minutes(30));
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(shownTime(), std::pair(QStringLiteral("3"), QStringLiteral("45")));
}

// The deposit's date and time show whole at the sizes the trading window gives the notice (1024 and 1280
// points), in both languages: where one row cannot hold them, the time takes a row under the date ("min"
// was cut at 1024 points), and the rows under it move down; beside the scroll bar of a low pane too (the
// day and its "D" were cut at 1024 x 700).
TEST_F(FundsScreensTest, TheDepositTimeShowsWholeInTheTradingWindowsPanes) {
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    for (const bool inEnglish : {false, true}) {
        std::optional<EnglishScreens> english;
        if (inEnglish) english.emplace(Bundle::resourcesPath());
        // The two sizes 352 wide differ in height alone; the lower one brings in the scroll bar,
        // which takes some of the width.
        for (const QSize size : {QSize(352, 360), QSize(352, 265), QSize(402, 360), QSize(608, 360)}) {
            SCOPED_TRACE(std::string(inEnglish ? "en " : "zh ") + std::to_string(size.width()) + "x" +
                         std::to_string(size.height()));
            // In the pane, as the trading window holds it: a window of its own would keep its least size.
            QWidget pane;
            pane.resize(size);
            KQCashOINoticeViewController form(TradeLowerTabs::NoticeForm::Standard, m_session, &pane);
            form.setGeometry(pane.rect());
            pane.show();
            QApplication::processEvents();
            // The remark field's parent is the page inside the scroll area that holds the form's
            // controls, so the labels are searched from there.
            QWidget* page = form.INRemarkTextField()->parentWidget();
            std::vector<QWidget*> shown{form.INyearPopUpButton(), form.INmonthPopUpButton(),
                                        form.INdayPopUpButton(), form.INhourPopUpButton(),
                                        form.INminutePopUpButton()};
            QStringList units;
            // The labels carry no names, so they are found by their text in the language of this
            // pass.
            for (const char* unit : {"年", "月", "日", "时", "分"})
                units << FundsMessages::text(unit);
            for (QLabel* label : page->findChildren<QLabel*>()) {
                if (units.contains(label->text())) shown.push_back(label);
            }
            // Five boxes and five unit labels. A label with other text, or a second one with the
            // same text, would change the count and stop the test here.
            ASSERT_EQ(shown.size(), 10u);
            // Across, what the scroll area shows beside its bar; down, the page scrolls.
            const QWidget* viewport = page->parentWidget()->parentWidget();
            // The two steps up from the page rest on how the form nests its widgets; this stops
            // the test if that changes, before a wrong widget is measured.
            ASSERT_TRUE(viewport->parentWidget()->inherits("QScrollArea"));
            const QRect inside(0, 0, viewport->width(), page->height());
            // Puts widgets with different parents into one coordinate system. mapTo needs the
            // viewport to be an ancestor of the widget, which holds for controls on the page.
            const auto place = [viewport](QWidget* widget) {
                return QRect(widget->mapTo(viewport, QPoint()), widget->size());
            };
            int bottom = 0;
            for (size_t i = 0; i < shown.size(); ++i) {
                EXPECT_TRUE(inside.contains(place(shown[i])))
                    << i << ": " << place(shown[i]).x() << ".." << place(shown[i]).right() << " y "
                    << place(shown[i]).y() << " in " << inside.width() << "x" << inside.height();
                // Starting after i looks at each pair once: ten widgets make 45 pairs.
                for (size_t j = i + 1; j < shown.size(); ++j)
                    EXPECT_FALSE(place(shown[i]).intersects(place(shown[j]))) << i << " " << j;
                bottom = std::max(bottom, place(shown[i]).bottom());
                if (auto* label = qobject_cast<QLabel*>(shown[i])) {
                    // A label cuts its text without a sign of it in its geometry, so the text is
                    // measured as well as the place.
                    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()),
                              label->contentsRect().width())
                        << label->text().toStdString();
                }
            }
            // The remark's row comes under the time.
            EXPECT_GT(place(form.INRemarkTextField()).top(), bottom);
        }
    }
}

// A pane lower than the deposit notice needs (the Chinese trading window's at 1280 x 800) scrolls the form
// rather than draw the reset and submit buttons over the voucher picture, in both languages.
TEST_F(FundsScreensTest, ALowPaneScrollsTheDepositNoticeRatherThanOverlapIt) {
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    for (const bool inEnglish : {false, true}) {
        std::optional<EnglishScreens> english;
        if (inEnglish) english.emplace(Bundle::resourcesPath());
        // From a pane that is clearly too low to the 360 used for the date and time test.
        for (const int height : {240, 290, 360}) {
            SCOPED_TRACE(std::string(inEnglish ? "en " : "zh ") + std::to_string(height));
            QWidget pane;
            pane.resize(608, height);
            KQCashOINoticeViewController form(TradeLowerTabs::NoticeForm::Standard, m_session, &pane);
            form.setGeometry(pane.rect());
            pane.show();
            QApplication::processEvents();
            QWidget* page = form.INRemarkTextField()->parentWidget();
            // Places are taken relative to the page and not to the viewport, so an overlap shows
            // however far the form is scrolled.
            const auto place = [page](QWidget* widget) {
                return QRect(widget->mapTo(page, QPoint()), widget->size());
            };
            const QRect picture = place(form.INpicUploadBotton());
            int buttons = 0;
            for (QWidget* child : page->findChildren<QWidget*>()) {
                auto* button = dynamic_cast<XQButton*>(child);  // no meta-object of its own
                // The height picks the reset and submit buttons out of the page's buttons. The
                // count after the loop guards this filter: if their height changed, the test would
                // fail there instead of checking nothing.
                if (!button || !button->isVisible() || button->height() != 22) continue;
                ++buttons;
                EXPECT_FALSE(place(button).intersects(picture))
                    << button->text().toStdString() << " " << place(button).y() << " " << picture.bottom();
            }
            EXPECT_EQ(buttons, 2);
        }
    }
}

// The movement lists hold every title and cell whole, in Chinese and in English ("Paid for purchase" lost its
// end in the catalogue's business column).
TEST_F(FundsScreensTest, TheMovementListsShowTitlesAndCellsWhole) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Chinese");
        std::optional<EnglishScreens> texts;
        if (english) texts.emplace(Bundle::resourcesPath());
        for (const auto kind : {FundsListView::Kind::Cash, FundsListView::Kind::Stock}) {
            FundsListView list(kind, m_session, quietPort());
            std::optional<bool> taken;
            list.onAnswer = [&](bool t) { taken = t; };
            showTab(list, english ? "funds_movements_en" : "funds_movements_zh");
            // The columns are measured after the answer, when the cells have their texts.
            ASSERT_TRUE(pumpUntil([&] { return taken.has_value(); }));
            const FundsTable& table = *list.table();
            // An empty table would leave the cell loop with nothing to check.
            ASSERT_GT(table.rowCount(), 0);
            // Titles and cells can have different fonts, so each is measured with its own.
            const QFontMetrics header(table.horizontalHeader()->font());
            const QFontMetrics cells(table.font());
            for (int column = 0; column < table.columnCount(); ++column) {
                const int width = table.columnWidth(column);
                const QString title = table.horizontalHeaderItem(column)->text();
                EXPECT_TRUE(showsWhole(header, title, width, 4)) << title.toStdString();
                for (int row = 0; row < table.rowCount(); ++row) {
                    const QString text = table.textAt(row, column);
                    EXPECT_TRUE(showsWhole(cells, text, width, 4)) << text.toStdString();
                }
            }
        }
    }
}

// A kick-off empties the transfer records; shown while logged out they say why they are empty, and the login
// that follows fills them again (or says there are none) without waiting out the appearance throttle.
TEST_F(FundsScreensTest, TransferRecordsSayWhyTheyAreEmptyAndRefillAtTheNextLogin) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Chinese");
        const ScreensInLanguage language(english, Bundle::resourcesPath());
        // Each pass starts logged in, whatever state the account was left in.
        m_account->setBTradeLogin(true);
        // Declared before the list, which keeps working with its address, so it is destroyed after
        // the list.
        TradeWindowSelection selection;
        FundsListView list(FundsListView::Kind::Transfers, m_session, quietPort());
        list.setSelection(&selection);
        double now = 100;
        // The list takes its time, in seconds, from this variable, so the test decides how much
        // has passed for the throttle without waiting.
        list.clock = [&] { return now; };
        int answers = 0;
        // Counts the answers that were taken, so the waits below can tell a new one from those
        // before it.
        list.onAnswer = [&](bool taken) { answers += taken ? 1 : 0; };
        // An account without transfers is a proper outcome too, shown by the text for no data in
        // place of rows.
        const auto filled = [&] {
            return list.table()->rowCount() > 0 || list.table()->tips() == FundsMessages::text("暂无数据");
        };
        // Hiding and showing the list is what it sees when the user leaves its tab and comes back.
        const auto appearAgain = [&] {
            list.hide();
            list.show();
            QApplication::processEvents();
        };
        showTab(list, english ? "funds_transfers_en" : "funds_transfers_zh");
        ASSERT_TRUE(pumpUntil([&] { return answers == 1; }));
        EXPECT_TRUE(filled());

        // Kicked off: the window cleans, and the list is empty.
        m_account->setBTradeLogin(false);
        selection.requestClean(true);
        // Checked without running events first: the clean has to empty the table before
        // requestClean returns.
        EXPECT_EQ(list.table()->rowCount(), 0);
        now += 1;
        appearAgain();
        EXPECT_EQ(list.table()->tips(), FundsMessages::text("未登录交易账户"));
        saveShot(list, english ? "funds_transfers_logged_out_en" : "funds_transfers_logged_out_zh");

        // Logged in again a second later: the login's refresh asks at once.
        now += 1;
        m_account->setBTradeLogin(true);
        // The argument marks the refresh as a login's. The time is now 102, two seconds after the
        // first query at 100, so a throttled list would still be waiting.
        selection.requestRefresh(true);
        ASSERT_TRUE(pumpUntil([&] { return answers == 2; }));
        EXPECT_TRUE(filled());
        EXPECT_NE(list.table()->tips(), FundsMessages::text("未登录交易账户"));
        saveShot(list, english ? "funds_transfers_again_en" : "funds_transfers_again_zh");

        // After a clean the next appearance asks at once too, well within the five seconds.
        selection.requestClean(true);
        // The time is now 103, one second after the last query.
        now += 1;
        appearAgain();
        ASSERT_TRUE(pumpUntil([&] { return answers == 3; }));
        EXPECT_TRUE(filled());
        // An order's refresh is no login: it leaves the list as it is.
        selection.requestRefresh();
        // A full exchange on the same link gives a query that was sent by mistake the time to be
        // answered, so an unchanged count means something.
        EXPECT_TRUE(roundTrip(*m_proxy));
        QApplication::processEvents();
        EXPECT_EQ(answers, 3);
    }
}

TEST_F(FundsScreensTest, MovementListsCheckTheRangeAndFillFromTheBroker) {
    FundsListView cash(FundsListView::Kind::Cash, *m_app, quietPort());
    double now = 100;
    cash.clock = [&] { return now; };
    std::optional<bool> taken;
    cash.onAnswer = [&](bool t) { taken = t; };
    showTab(cash, "funds_cash_io_list");
    ASSERT_TRUE(pumpUntil([&] { return taken.has_value(); }));
    taken.reset();
    // Three seconds on is still within the five in which another appearance does not ask again.
    now += 3;
    cash.viewWillAppear();
    QApplication::processEvents();
    // Success here is that nothing comes, and it costs the full limit, hence 300 milliseconds in
    // place of the usual 15 seconds.
    EXPECT_FALSE(pumpUntil([&] { return taken.has_value(); }, std::chrono::milliseconds(300)));
    // From 1 January to 1 April 2024 is 31 + 29 + 31 = 91 days, as the year is a leap year: one
    // day over the limit.
    cash.mBeginDate()->setButtonTitle(QStringLiteral("20240101"));
    cash.mEndDate()->setButtonTitle(QStringLiteral("20240401"));
    cash.tradequeryHistoryaction();
    EXPECT_TRUE(said(Kind::Error, FundsMessages::text("查询日期不能大于90天")));

    FundsCurrencyView currency(*m_app);
    std::optional<bool> answered;
    currency.onAnswer = [&](bool t) { answered = t; };
    showTab(currency, "funds_currency_list");
    ASSERT_TRUE(pumpUntil([&] { return answered.has_value(); }));
    EXPECT_GE(currency.table()->rowCount(), 3);

    KQBankTransferContainerVC tabs(*m_app, quietPort());
    showTab(tabs, "funds_bank_transfer_tabs");
    ASSERT_EQ(tabs.tabView()->count(), 2);
    EXPECT_EQ(tabs.tabView()->tabText(0), FundsMessages::text("存取款操作"));
    EXPECT_EQ(tabs.tabView()->tabText(1), FundsMessages::text("提款记录"));
}

// The tabs window opened from a trading window is that window's child window: opened again it comes forward,
// and it goes with the window it opened from instead of being left for the exit handlers.
std::vector<QPointer<Panel>> bankTransferTabsWindowsOf(QWidget& window) {
    // Looks at the window's direct children and takes those panels whose content is the transfer
    // tabs. QPointer goes null when its panel is deleted, so callers can watch a window's end
    // without touching freed memory.
    std::vector<QPointer<Panel>> found;
    for (QObject* child : window.children()) {
        auto* panel = dynamic_cast<Panel*>(child);
        if (panel && dynamic_cast<KQBankTransferContainerVC*>(panel->contentView()))
            found.emplace_back(panel);
    }
    return found;
}

TEST_F(FundsScreensTest, TheBankTransferTabsWindowIsOneForItsOwnerAndGoesWithIt) {
    // Held by a unique_ptr so that the test can end the owner's life in the middle.
    auto owner = std::make_unique<QWidget>();
    owner->show();
    showBankTransferTabsWindow(quietPort(), m_app, owner.get());
    showBankTransferTabsWindow(quietPort(), m_app, owner.get());
    const auto tabs = bankTransferTabsWindowsOf(*owner);
    ASSERT_EQ(tabs.size(), 1u);
    // The panel is the owner's child as an object and still a top-level window of its own.
    EXPECT_TRUE(tabs.front()->isWindow());
    EXPECT_TRUE(tabs.front()->isVisible());
    // Deleting a QObject deletes its children within the same call, so the pointer is null at once
    // and no events need to run.
    owner.reset();
    EXPECT_TRUE(tabs.front().isNull());
}

// Where no window manager frames it (as on this platform) the tabs window shows a close control of its own
// and its title; Escape and Ctrl+W close it from wherever the keyboard is in it, as its close control does.
TEST_F(FundsScreensTest, TheBankTransferTabsWindowClosesByItsKeysAndItsControl) {
    auto owner = std::make_unique<QWidget>();
    owner->show();
    // Each way has a name for the failure trace and the action that closes the window.
    const struct {
        const char* how;
        std::function<void(Panel&)> close;
    } ways[] = {
        {"Escape",
         [](Panel& window) {
             // The key goes to the widget that has the focus, as a real key press would, so it has
             // to find its way from there to the window. The window itself gets it when nothing
             // has the focus.
             QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window,
                             Qt::Key_Escape);
         }},
        {"Ctrl+W",
         [](Panel& window) {
             QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window, Qt::Key_W,
                             Qt::ControlModifier);
         }},
        {"its close control", [](Panel& window) { window.closeControl()->click(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        // The window of the pass before is gone, so each pass opens a new one and the owner again
        // has exactly one.
        showBankTransferTabsWindow(quietPort(), m_app, owner.get());
        const auto tabs = bankTransferTabsWindowsOf(*owner);
        ASSERT_EQ(tabs.size(), 1u);
        QPointer<Panel> window = tabs.front();
        // Activation comes with later events. A key sent before it could go to a widget of another
        // window, since the focus widget is asked of the application.
        ASSERT_TRUE(
            pumpUntil([&] { return window->isActiveWindow() && window->closeControl()->isVisible(); }));
        ASSERT_NE(window->ownTitleBar(), nullptr);
        EXPECT_EQ(window->ownTitleBar()->title(), FundsMessages::text("银证转账"));
        way.close(*window);
        // The deletion may be left to the event loop, so the pointer is waited for instead of
        // being read straight after the close.
        EXPECT_TRUE(pumpUntil([&] { return window.isNull(); })) << "the window did not close";
    }
}

}  // namespace
}  // namespace kq::test
