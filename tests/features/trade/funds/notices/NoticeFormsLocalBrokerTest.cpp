/*
 * Drives the Ayers and QVB notice forms end to end against a local broker and its FTP receiver,
 * with a recording screen in place of the real one. A form loads its bank rows, takes a picture
 * and typed fields, and submits a notice; the tests then compare what the screen showed, what the
 * form still holds and what reached the other side. The Ayers form needs its voucher uploaded by
 * FTP before it submits, while the QVB form carries the picture inside the notice. Replies arrive
 * asynchronously, so each step that depends on one waits for it first. The forms read session and
 * settings through callbacks into the fixture, so changing its account, organisation or FTP fields
 * changes what an existing form sees.
 */
#include "NoticeFormsLocalBrokerTest.h"

#include "features/trade/funds/core/AyersCashOINoticeModel.h"
#include "features/trade/funds/core/AyersQVBNoticeRules.h"
#include "features/trade/funds/core/QVBCashOINoticeModel.h"
#include "localmarket/BrokerFundsDesk.h"
#include "platform/Crypto.h"
#include "platform/ManualClock.h"
#include "trade/messages/KQBankAccount.h"
#include "trade/messages/ReqQueryCash.h"
#include "trade/messages/ResQueryCash.h"

#include <sys/stat.h>

namespace notice_forms_test {

using namespace kq;
using namespace std::chrono_literals;
using kq::test::NoticeFormsLocalBrokerTest;
using Fault = kq::peers::TradeServerPeer::FaultKind;
namespace Rules = kq::AyersQVBNoticeRules;

using AyersNoticeTest = NoticeFormsLocalBrokerTest;
using QVBNoticeTest = NoticeFormsLocalBrokerTest;

// AyersNoticeTest and QVBNoticeTest are two names for one fixture, so both groups get the same
// login, broker and FTP settings.
TEST_F(AyersNoticeTest, PagesTakeTheirBankListsAndTheCustomerNumber) {
    // The trading window has asked for the cash balances, as it does after a login.
    auto cash = std::make_shared<ReqQueryCash>();
    cash->setUser_id(m_desk->settings().account);
    cash->setPassword(m_desk->settings().password);
    cash->setIsReqData(true);
    bool cashed = false;
    m_proxy->tradequerycash(cash, [&](std::shared_ptr<ResQueryCash>) { cashed = true; });
    // The answer has to be in before the form is used, since balanceText is expected to have
    // something to show further down.
    ASSERT_TRUE(waitFor([&] { return cashed; }));
    AyersCashOINoticeModel form(m_screen, source(), settingsSource());
    form.load();
    ASSERT_TRUE(waitFor([&] { return !form.depositPage().bankEntries.empty(); }));
    EXPECT_EQ(form.aeText(), m_desk->settings().account);
    // The Ayers page lists all four of the broker's rows, whatever their kind. The QVB form splits
    // the same rows into two for each page.
    EXPECT_EQ(form.depositPage().bankEntries.size(), 4u);
    EXPECT_EQ(form.depositPage().bankEntries.front(), "(1201-88001) 012");
    ASSERT_TRUE(form.depositPage().account);
    EXPECT_EQ(form.depositPage().account->bank_user_id(), "1201-88001");
    form.operateTypeRadioAction(true);
    ASSERT_TRUE(waitFor([&] { return !form.withdrawPageState().bankEntries.empty(); }));
    EXPECT_FALSE(form.balanceText().empty());
    EXPECT_TRUE(m_screen.errors.empty());
}

// A bank list reply goes to the page shown when it arrives, not to the page that asked. The
// deposit request is held back, the user moves to the withdraw page, and the late reply must then
// leave the deposit page empty.
TEST_F(AyersNoticeTest, ALateBankListFillsThePageShownAtArrival) {
    // The fault has to be in place before load sends the request. It holds one request: the
    // withdraw page's query that follows is answered as usual.
    addFault(Fault::Hold, "query_bank_account");
    AyersCashOINoticeModel form(m_screen, source(), settingsSource());
    form.load();  // asks for the deposit list, which comes late
    form.operateTypeRadioAction(true);
    ASSERT_TRUE(waitFor([&] { return !form.withdrawPageState().bankEntries.empty(); }));
    ASSERT_EQ(m_desk->peer().heldCount(), 1u);
    letTheHeldReplyIn();
    EXPECT_TRUE(form.depositPage().bankEntries.empty());
}

TEST_F(AyersNoticeTest, ABankListForABrokerTheUserLeftChangesNothing) {
    addFault(Fault::Hold, "query_bank_account");
    AyersCashOINoticeModel form(m_screen, source(), settingsSource());
    form.load();
    // The request must have reached the broker before the organisation changes, otherwise it would
    // go out under the new one and the test would prove nothing.
    ASSERT_TRUE(waitFor([&] { return m_desk->peer().heldCount() == 1; }));
    // source() reports this as the session's organisation but still looks up the proxy by m_org,
    // so the link stays up and the reply does arrive. The form has to drop it by comparing
    // organisations, and without an error.
    m_currentOrg = "XKQ";
    letTheHeldReplyIn();
    EXPECT_TRUE(form.depositPage().bankEntries.empty());
    EXPECT_TRUE(m_screen.errors.empty());
}

TEST_F(AyersNoticeTest, DepositWithVoucherUploadsPictureAndRecord) {
    test::TempDir data;
    // Points the data folder at a temporary one, so that the local record written on acceptance
    // lands there and not in the user's own data.
    test::ScopedVariable home("XDG_DATA_HOME", data.path().c_str());
    AyersCashOINoticeModel form(m_screen, source(), settingsSource());
    form.load();
    ASSERT_TRUE(waitFor([&] { return form.depositPage().account != nullptr; }));
    const std::string picture = pictureFile("voucher.PNG", 300000);
    ASSERT_TRUE(form.choosePicture(picture));
    form.textFieldDidChange(false, "1,000.50");
    form.setRemark(false, "午间存入");
    // Everything is filled in but the picture has not been uploaded, so this submit ends in a
    // toast.
    form.INsubmitButtonAction();
    EXPECT_EQ(m_screen.toasts.back(), "请确认凭证已上传");
    form.upload();
    ASSERT_TRUE(waitFor([&] { return form.isupload(); }));
    EXPECT_EQ(m_screen.toasts.back(), "凭证已上传");
    EXPECT_EQ(m_screen.progress.back(), "上传进度：100");
    // Counted before the notice is submitted, because the record file's name starts with the same
    // "D", account and "_" and would be found as well.
    const auto pictures = received("D" + m_desk->settings().account + "_");
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].extension(), ".PNG");
    EXPECT_EQ(readText(pictures[0]), readText(picture));

    form.INsubmitButtonAction();
    ASSERT_TRUE(waitFor([&] { return !m_screen.alerts.empty(); }));
    // The accepted text is followed by the service phone number that settingsSource supplies.
    // Acceptance also clears the picture and the uploaded mark, so the next deposit needs a
    // voucher of its own.
    EXPECT_EQ(m_screen.alerts.back(), std::string(AyersQVBNoticeForm::kTextDepositAccepted) + "2888 0000");
    EXPECT_FALSE(form.imageData());
    EXPECT_FALSE(form.isupload());
    const std::string line = form.lastRecordLine();
    // Cuts off the last two fields, since the time stamp depends on when the test runs. The inner
    // rfind finds the bar before the remark, the outer one starts just left of it and finds the
    // bar before the stamp, and the six fields in front of that are compared.
    EXPECT_EQ(line.substr(0, line.rfind('|', line.rfind('|') - 1)),
              m_desk->settings().account + "|中国银行(香港)|012|HKD|" + m_desk->settings().account + "|支票");
    EXPECT_EQ(line.substr(line.rfind('|') + 1), "午间存入");
    // The alert does not show that the record has reached the FTP folder, so its arrival is waited
    // for separately.
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(ftpFolder() / form.lastRecordName()); }));
    EXPECT_EQ(readText(ftpFolder() / form.lastRecordName()), line);
    const auto local = data.path() / "kqterminal" / "Demo" / "path.csv";
    // The local copy holds the same line as the uploaded record and is readable by its owner
    // alone.
    EXPECT_EQ(readText(local), line);
    struct stat info {};
    ASSERT_EQ(::stat(local.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(AyersNoticeTest, RefusalsKeepWhatWasTypedAndAskForTheVoucherAgain) {
    AyersCashOINoticeModel form(m_screen, source(), settingsSource());
    form.load();
    ASSERT_TRUE(waitFor([&] { return form.depositPage().account != nullptr; }));
    ASSERT_TRUE(form.choosePicture(pictureFile("v.png")));
    form.upload();
    ASSERT_TRUE(waitFor([&] { return form.isupload(); }));
    form.textFieldDidChange(false, "500");
    // This remark makes the broker's desk refuse the notice, which lets the test reach the refusal
    // path with input the form itself accepts.
    form.setRemark(false, localmarket::CashNoticeDesk::kRefuseRemark);
    form.INsubmitButtonAction();
    ASSERT_TRUE(waitFor([&] { return !m_screen.errors.empty(); }));
    EXPECT_EQ(m_screen.errors.back(), localmarket::CashNoticeDesk::kRefusedText);
    EXPECT_TRUE(form.imageData());
    // After a refusal the picture stays chosen but no longer counts as uploaded, so the user has
    // to upload it again before another try.
    EXPECT_FALSE(form.isupload());
    EXPECT_EQ(form.depositPage().amount, "500");

    // Withdrawal beyond the balance: the money desk's own text.
    form.operateTypeRadioAction(true);
    form.textFieldDidChange(true, "999,999,999");
    form.OutSubmitButtonAction();
    // The list is not cleared after the refused deposit, so the withdrawal's error is the second
    // entry.
    ASSERT_TRUE(waitFor([&] { return m_screen.errors.size() == 2; }));
    EXPECT_NE(m_screen.errors.back().find("可提取资金不足"), std::string::npos);
    // The page keeps the text as typed, commas included; cleaning the amount does not write back
    // to the field.
    EXPECT_EQ(form.withdrawPageState().amount, "999,999,999");
}

TEST_F(AyersNoticeTest, InputsRefusedBeforeAnythingIsSent) {
    AyersCashOINoticeModel form(m_screen, source(), settingsSource());
    form.load();
    ASSERT_TRUE(waitFor([&] { return form.depositPage().account != nullptr; }));
    // Taken after the bank list has come in, so that the comparison at the end counts just what
    // the submits below would have sent to the trade server.
    const size_t before = m_desk->peer().acceptedCount();
    // No amount, no picture.
    form.INsubmitButtonAction();
    EXPECT_EQ(m_screen.toasts.back(), "请补充必填项");
    ASSERT_TRUE(form.choosePicture(pictureFile("v.png")));
    // The voucher is uploaded first so that a missing upload cannot be what stops the submits that
    // follow. What is left to refuse is the amount, and then the remark.
    form.upload();
    ASSERT_TRUE(waitFor([&] { return form.isupload(); }));
    for (const char* amount : {"0", "-3", "abc", "1.2.3"}) {
        // Cleared for each value, so a size of 1 shows that every refused submit gives exactly one
        // message.
        m_screen.errors.clear();
        form.textFieldDidChange(false, amount);
        form.INsubmitButtonAction();
        ASSERT_EQ(m_screen.errors.size(), 1u) << amount;
        EXPECT_EQ(m_screen.errors.back(), AyersQVBNoticeForm::text(AyersQVBNoticeForm::kTextBadAmount));
    }
    // A valid amount is needed here, or the amount error would come up in place of the remark
    // error.
    form.textFieldDidChange(false, "100");
    for (const char* remark : {"a|b", "two\nlines"}) {
        m_screen.errors.clear();
        form.setRemark(false, remark);
        form.INsubmitButtonAction();
        ASSERT_EQ(m_screen.errors.size(), 1u) << remark;
        EXPECT_EQ(m_screen.errors.back(), AyersQVBNoticeForm::text(AyersQVBNoticeForm::kTextBadRemark));
    }
    // Another picture is another voucher.
    ASSERT_TRUE(form.choosePicture(pictureFile("w.png")));
    // The uploaded mark belongs to the file that was sent, so choosing a different one takes it
    // away.
    EXPECT_FALSE(form.isupload());
    EXPECT_EQ(m_desk->peer().acceptedCount(), before);
}

TEST_F(AyersNoticeTest, HostilePicturesAndAccountsAreRefused) {
    AyersCashOINoticeModel form(m_screen, source(), settingsSource());
    form.load();
    ASSERT_TRUE(form.choosePicture(pictureFile("good.png")));
    const auto good = form.imageData();
    std::ofstream(m_dir / "empty.png").close();
    std::ofstream(m_dir / "page.png") << "<html>not a picture</html>";
    // Each file fails for a different reason: no content, no file, a page under a picture's name,
    // and real PNG bytes under an extension that is not accepted. The name and the content both
    // have to pass.
    const std::vector<std::string> bad = {(m_dir / "empty.png").string(), (m_dir / "missing.png").string(),
                                          (m_dir / "page.png").string(), pictureFile("good.bmp")};
    for (const auto& path : bad) {
        m_screen.alerts.clear();
        EXPECT_FALSE(form.choosePicture(path)) << path;
        ASSERT_EQ(m_screen.alerts.size(), 1u) << path;
        EXPECT_NE(m_screen.alerts.back().find("file://" + path), std::string::npos);
    }
    // A refused choice leaves the earlier good picture in place.
    EXPECT_EQ(form.imageData(), good);
    for (const char* ae : {"../up", "a/b", ""}) {
        // The session holds a pointer to this same account object, so the existing form sees the
        // new value at its next upload.
        m_account->setAe_account(std::string(ae));
        m_screen.errors.clear();
        form.upload();
        ASSERT_EQ(m_screen.errors.size(), 1u) << ae;
        EXPECT_EQ(m_screen.errors.back(), AyersQVBNoticeForm::text(AyersQVBNoticeForm::kTextBadAccount));
    }
    // An empty prefix matches every name, so this says that the receiver's folder holds no file at
    // all.
    EXPECT_TRUE(received("").empty());
}

TEST_F(AyersNoticeTest, AnUploadTheServerRefusesOrDropsStaysNotUploaded) {
    for (const bool drop : {false, true}) {
        peers::FtpTestServer::Options options;
        options.folder = m_dir / (drop ? "dropping" : "refusing");
        options.user = m_ftp.user;
        options.password = m_ftp.password;
        // The first round answers the store command with a 553 refusal. The second accepts it and
        // cuts the connection after 1000 bytes, well inside the 50000-byte picture.
        options.refuseStoreReply = drop ? "" : "553 Not allowed";
        options.dropAfterBytes = drop ? 1000 : 0;
        peers::FtpTestServer server(options);
        ASSERT_TRUE(server.start());
        // settingsSource hands out m_ftp, so changing the port sends this round's upload to the
        // server just started. The port can be read only once start has succeeded.
        m_ftp.port = server.port();
        // A fresh screen for each round, so that the first round's error cannot satisfy the second
        // round's wait.
        test::RecordingNoticeScreen screen;
        AyersCashOINoticeModel form(screen, source(), settingsSource());
        ASSERT_TRUE(form.choosePicture(pictureFile("v.png", 50000)));
        form.upload();
        ASSERT_TRUE(waitFor([&] { return !screen.errors.empty(); })) << drop;
        EXPECT_FALSE(form.isupload());
        EXPECT_TRUE(screen.toasts.empty());
        EXPECT_EQ(server.storedCount(), 0u);
    }
}

TEST_F(AyersNoticeTest, ANoticeLeftUnansweredShowsNothing) {
    AyersCashOINoticeModel form(m_screen, source(), settingsSource());
    form.load();
    ASSERT_TRUE(waitFor([&] { return form.depositPage().account != nullptr; }));
    ASSERT_TRUE(form.choosePicture(pictureFile("v.png")));
    form.upload();
    ASSERT_TRUE(waitFor([&] { return form.isupload(); }));
    // The notice's reply deadline on a clock of the test's own, moved past it once the notice waits.
    const auto clock = std::make_shared<ManualClock>();
    // Copies the current timing and swaps the clock alone, leaving the deadlines as they were.
    // This comes after the load and the upload, which run on the normal clock.
    TradeProxy::Timing timing = m_proxy->timing();
    timing.clock = clock;
    m_proxy->setTiming(timing);
    // The broker takes the cash_in request and sends no answer, so the request can end only by its
    // deadline.
    addFault(Fault::Silence, "cash_in");
    form.textFieldDidChange(false, "100");
    form.INsubmitButtonAction();
    ASSERT_TRUE(kq::test::expireWaitingRequests(*m_proxy, *clock));
    ASSERT_TRUE(waitFor([&] { return m_proxy->waitingCount() == 0; }));
    // The time-out's completion runs on the link's receive queue, before a later request's answer.
    ASSERT_TRUE(roundTrip(*m_proxy));
    kq::test::drainMainQueue();
    EXPECT_TRUE(m_screen.alerts.empty());
    EXPECT_TRUE(m_screen.errors.empty());
    // With no answer the form cannot tell whether the notice was taken, so it reports neither
    // success nor failure and keeps the picture and its uploaded mark.
    EXPECT_TRUE(form.isupload());
    EXPECT_TRUE(form.imageData());
}

TEST_F(QVBNoticeTest, PagesTakeOnlyRowsOfTheirOwnKind) {
    QVBCashOINoticeModel form(m_screen, source(), settingsSource());
    form.load();
    ASSERT_TRUE(waitFor([&] { return !form.depositPage().banks.titles.empty(); }));
    EXPECT_EQ(form.depositPage().banks.titles,
              (std::vector<std::string>{"中国银行(香港), 1201-88001", "恒生银行, 0244-77102"}));
    form.operateTypeRadioAction(true);
    ASSERT_TRUE(waitFor([&] { return !form.withdrawPageState().banks.titles.empty(); }));
    EXPECT_EQ(form.withdrawPageState().banks.titles,
              (std::vector<std::string>{"中国银行(香港), 1201-88009", "汇丰银行, 3301-55120"}));
    // The index counts from zero within the page's own list, so 1 is the second withdraw row, not
    // the second of all the broker's rows.
    form.OutPopBankNameBtn(1);
    EXPECT_EQ(form.withdrawPageState().account->bank_user_id(), "3301-55120");
}

TEST_F(QVBNoticeTest, ATwoMegabytePictureArrivesWholeInsideTheNotice) {
    QVBCashOINoticeModel form(m_screen, source(), settingsSource());
    form.load();
    ASSERT_TRUE(waitFor([&] { return form.depositPage().account != nullptr; }));
    const std::string picture = pictureFile("big.PNG", 2000000);
    ASSERT_TRUE(form.choosePicture(picture));
    // Choosing the picture is enough here: it travels inside the notice, so no FTP upload has to
    // come first.
    EXPECT_TRUE(form.isupload());
    // 2000000 bytes is above the 1024000 limit, hence 250. The reduction concerns the preview; the
    // comparison below shows that the notice carries the file's original bytes.
    EXPECT_EQ(form.previewAimKB(), 250);
    form.handlePopCashTypeBtn(3);  // 内部转账
    form.textFieldDidChange(0, "2,000");
    form.INsubmitButtonAction();
    // Waits for an error as well as an alert, so a refusal ends the wait early and the next line
    // can print its text. The limit is 20 seconds instead of the usual 10 because of the size of
    // the message.
    ASSERT_TRUE(waitFor([&] { return !m_screen.alerts.empty() || !m_screen.errors.empty(); }, 20s));
    ASSERT_TRUE(m_screen.errors.empty()) << m_screen.errors.back();
    const auto vouchers = m_desk->funds().vouchers();
    ASSERT_FALSE(vouchers.empty());
    EXPECT_EQ(vouchers.back().bytes.size(), 2000000u);
    EXPECT_EQ(std::string(vouchers.back().bytes.begin(), vouchers.back().bytes.end()), readText(picture));
    EXPECT_FALSE(form.imageData());
    EXPECT_FALSE(form.isupload());
}

TEST_F(QVBNoticeTest, RefusedNoticesDropThePictureButKeepTheRow) {
    QVBCashOINoticeModel form(m_screen, source(), settingsSource());
    form.load();
    ASSERT_TRUE(waitFor([&] { return form.depositPage().account != nullptr; }));
    ASSERT_TRUE(form.choosePicture(pictureFile("v.png")));
    form.textFieldDidChange(0, "500");
    form.setRemark(false, localmarket::CashNoticeDesk::kRefuseRemark);
    form.INsubmitButtonAction();
    ASSERT_TRUE(waitFor([&] { return !m_screen.errors.empty(); }));
    EXPECT_EQ(m_screen.errors.back(), localmarket::CashNoticeDesk::kRefusedText);
    EXPECT_TRUE(m_screen.alerts.empty());
    // The picture went inside the refused notice: the next try needs it chosen again.
    EXPECT_FALSE(form.imageData());
    EXPECT_FALSE(form.isupload());
    EXPECT_EQ(form.depositPage().amount, "500");

    form.operateTypeRadioAction(true);
    ASSERT_TRUE(waitFor([&] { return form.withdrawPageState().account != nullptr; }));
    form.OutPopBankNameBtn(1);
    // This form numbers its text fields: 0 is the deposit amount and 2 the withdrawal amount.
    form.textFieldDidChange(2, "300");
    form.setRemark(true, localmarket::CashNoticeDesk::kRefuseRemark);
    form.OutSubmitButtonAction();
    ASSERT_TRUE(waitFor([&] { return m_screen.errors.size() == 2; }));
    EXPECT_EQ(m_screen.errors.back(), localmarket::CashNoticeDesk::kRefusedText);
    EXPECT_EQ(form.withdrawPageState().amount, "300");
    // The row picked by hand survives the refusal and is not reset to the first of the list.
    EXPECT_EQ(form.withdrawPageState().account->bank_user_id(), "3301-55120");
}

TEST_F(QVBNoticeTest, AfterAWithdrawalAndOnResetEachPageTakesARowOfItsOwnKind) {
    QVBCashOINoticeModel form(m_screen, source(), settingsSource());
    form.load();
    ASSERT_TRUE(waitFor([&] { return !form.depositPage().banks.titles.empty(); }));
    form.operateTypeRadioAction(true);
    ASSERT_TRUE(waitFor([&] { return !form.withdrawPageState().banks.titles.empty(); }));
    form.textFieldDidChange(2, "1,000");
    form.OutSubmitButtonAction();
    ASSERT_TRUE(waitFor([&] { return !m_screen.alerts.empty(); }));
    EXPECT_TRUE(form.withdrawPageState().amount.empty());
    ASSERT_TRUE(form.withdrawPageState().account);
    EXPECT_EQ(form.withdrawPageState().account->trade_type(), "2");
    // Entries now have the number form "(user id) bank id", where the first load gave "bank name,
    // user id".
    EXPECT_EQ(form.withdrawPageState().banks.titles.back(), "(1201-88009) 012");

    // The last list the session holds is the withdraw page's: the deposit reset still takes a deposit row.
    form.INresetButtonAction();
    ASSERT_TRUE(form.depositPage().account);
    EXPECT_EQ(form.depositPage().account->trade_type(), "1");
    EXPECT_EQ(form.depositPage().banks.titles.front(), "(1201-88001) 012");
}

TEST_F(QVBNoticeTest, FtpUploadIsAnExtraUnderTheAccountsName) {
    QVBCashOINoticeModel form(m_screen, source(), settingsSource());
    form.load();
    const std::string picture = pictureFile("v.JPG");
    ASSERT_TRUE(form.choosePicture(picture));
    form.upload();
    ASSERT_TRUE(waitFor([&] { return !form.lastUploadedName().empty(); }));
    const std::string name = form.lastUploadedName();
    EXPECT_EQ(name.rfind(m_desk->settings().account + "_", 0), 0u);
    // The account, one underscore, the twelve digits of the minute stamp and the four characters
    // of ".JPG". Unlike the Ayers voucher, the name has no leading "D".
    EXPECT_EQ(name.size(), m_desk->settings().account.size() + 1 + 12 + 4);
    EXPECT_EQ(name.substr(name.size() - 4), ".JPG");
    EXPECT_EQ(readText(ftpFolder() / name), readText(picture));
}

// The index selects from the deposit method list and transferMethod gives that method's access
// code, so the two differ: index 4 is "7". None of this needs the bank list, so the test does not
// wait for it.
TEST_F(QVBNoticeTest, MethodsSetTheNumberFieldAndTheAccessType) {
    QVBCashOINoticeModel form(m_screen, source(), settingsSource());
    form.load();
    EXPECT_EQ(form.transferMethod(), "0");
    EXPECT_TRUE(form.depositPage().checkIdEnabled);
    form.handlePopCashTypeBtn(1);
    EXPECT_EQ(form.transferMethod(), "1");
    EXPECT_FALSE(form.depositPage().checkIdEnabled);
    // The cheque method fills the disabled number field with "--". Going back to method 0 has to
    // clear that placeholder, or it would remain as if it had been typed.
    EXPECT_EQ(form.depositPage().checkId, "--");
    EXPECT_TRUE(form.depositPage().checkIdStarGreen);
    form.handlePopCashTypeBtn(4);
    EXPECT_EQ(form.transferMethod(), "7");
    form.handlePopCashTypeBtn(0);
    EXPECT_TRUE(form.depositPage().checkId.empty());
    EXPECT_FALSE(form.depositPage().checkIdStarGreen);
    form.operateTypeRadioAction(true);
    form.setWithdrawMethod(1);
    // On the withdraw page the code comes from the withdrawal list, where index 1 is "3", whatever
    // the deposit page had selected.
    EXPECT_EQ(form.transferMethod(), "3");
}

}  // namespace notice_forms_test
