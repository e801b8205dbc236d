/*
 * Runs the IPO screens end to end: the offer tab opens an apply window, the form works out fee,
 * interest and payable, and the confirmed order reaches the local broker, whose received requests
 * are read back. An applying test waits for the list, picks a row with offerRow, opens it, waits
 * for the tiers, selects one, confirms, and checks prompt and request. The waits matter, as lists
 * and tiers arrive as replies. Tests for a particular organisation call tradeAs first, which
 * decides the form that opens. The last tests build panels directly and send no application.
 */
#include "IpoScreensFixture.h"

#include <QHeaderView>

#include "EnglishScreens.h"
#include "platform/Bundle.h"
#include "ui/controls/NSLabel.h"

#include "features/trade/ipo/ui/CommonIPOApplyForZQKView.h"
#include "features/trade/ipo/ui/CommonIPOApplyForZVQView.h"
#include "features/trade/ipo/ui/KQCommonIPOApplyView.h"
#include "features/trade/ipo/ui/KQDoveVideIPOApplyForWUEView.h"
#include "features/trade/ipo/ui/KQIPOApplyConfirmView.h"
#include "features/trade/ipo/ui/KQIPOApplyConfirmZQKView.h"
#include "features/trade/ipo/ui/KQIPOApplyViewForWUEController.h"
#include "features/trade/ipo/ui/KQLedrinoxIPOApplyView.h"
#include "features/trade/ipo/ui/PublicApplyStockView.h"
#include "features/trade/ipo/ui/PublicApplyStockViewController.h"
#include "trade/brokers/TraderTools.h"
#include "trade/link/TradeProxy.h"
#include "trade/link/TradeUserData.h"
#include "trade/messages/ResQueryCash.h"
#include "ui/controls/JZVConfirmView.h"
#include "ui/controls/KQMyCheckBox.h"
#include "ui/controls/NSBackgroundTextField.h"
#include "ui/controls/NSHighLightButton.h"
#include "ui/controls/NSSelectedButton.h"
#include "ui/controls/XQButton.h"

namespace kq::test {
namespace {

// One continuous run whose steps build on each other: the change and the cancel work on the cash
// application made before them, and the list of two needs both applications. The order of the
// blocks therefore cannot be altered.
TEST_F(IpoScreensTest, AppliesThroughRiskPageFormAndPanelThenChangesAndCancels) {
    NewStockBuyViewController tab(m_session, m_hooks);
    tab.resize(1000, 360);
    tab.show();
    // The list comes by request. Before it arrives there are no rows, and offerRow would give -1.
    ASSERT_TRUE(pumpUntil([&] { return tab.dataSource().size() == 4; }));
    EXPECT_EQ(tab.tableView()->rowCount(), 4);
    EXPECT_EQ(tab.columns(false).front(), "iposg");
    saveShot(tab, "ipo_tab_offers");

    // Declining the risk page opens nothing.
    const int financed =
        offerRow(tab, [](const auto& o) { return o.loanpercentage() == "90" && o.eipo() == "Y"; });
    // The offer must allow 90 percent financing and also take online applications, since one with
    // eipo "N" is turned away before a window opens.
    ASSERT_GE(financed, 0);
    m_acceptRisk = false;
    tab.onIPODetailOrderClicked(financed);
    // One recorded address shows that the page was asked for, so it was the refusal that kept the
    // window from opening.
    EXPECT_EQ(m_risks.size(), 1u);
    EXPECT_FALSE(m_window);
    m_acceptRisk = true;
    tab.onIPODetailOrderClicked(financed);
    ASSERT_TRUE(m_window);
    // Gives the form here, under the default organisation; under WJX the same call gives null and
    // the form is reached through IPOApplyView().
    auto* form = m_window->commonForm();
    ASSERT_TRUE(form);
    // The tiers come with a later reply than the window, so selecting a tier has to wait for the
    // rows.
    ASSERT_TRUE(pumpUntil([&] { return form->tableView()->rowCount() > 2; }));
    form->selectTier(1);
    form->loanApplyCheckButton()->click();
    form->loanRateRadio()->click();
    // The loan type is "2" for financing by ratio, "1" by amount and "0" for cash, as the tests
    // below show. The 90 in the field is the offer's own loanpercentage.
    EXPECT_EQ(form->viewModel().loanType, "2");
    EXPECT_EQ(form->loanRateTextField()->text(), "90");
    saveShot(*m_window, "ipo_apply_window");
    form->confirmButton()->click();
    ASSERT_TRUE(prompted("申购成功"));
    EXPECT_TRUE(m_windowClosed);
    ASSERT_TRUE(m_confirmed);
    EXPECT_EQ(m_confirmed->loanRate, "90");
    m_window.reset();

    // A cash application, found under the user's applications with its buttons.
    const int cash = offerRow(tab, [](const auto& o) { return o.loanpercentage() == "0"; });
    ASSERT_GE(cash, 0);
    // The window hook only ever sets this flag, so it is cleared by hand before the second window.
    m_windowClosed = false;
    tab.onIPODetailOrderClicked(cash);
    ASSERT_TRUE(m_window);
    ASSERT_TRUE(pumpUntil([&] { return m_window->IPOApplyView()->tableView()->rowCount() > 2; }));
    m_window->IPOApplyView()->selectTier(0);
    m_window->IPOApplyView()->confirmButton()->click();
    // Waits by count, not by text: the success text of the first application is already among the
    // prompts, so prompted() would return before this one was answered.
    ASSERT_TRUE(pumpUntil([&] { return m_prompts.size() >= 2; }));
    m_window.reset();
    // Emptied so that the check after the change proves no new risk page was asked for.
    m_risks.clear();

    tab.MyNewStockButton()->click();
    // Two rows are expected: the financed application and the cash one.
    ASSERT_TRUE(pumpUntil([&] { return tab.myselfdataSource().size() == 2; }));
    saveShot(tab, "ipo_tab_mine");
    int open = -1;
    // Finds the cash application as the one whose ratio is not 90. A missing ratio counts as "0",
    // so it is matched as well.
    for (size_t i = 0; i < tab.myselfdataSource().size(); ++i) {
        if (tab.myselfdataSource()[i]->loan_ratio().value_or("0") != "90") open = static_cast<int>(i);
    }
    ASSERT_GE(open, 0);
    // Changing opens the apply window without the risk page; a change posts the reload.
    tab.onModifyOrderButtonClicked(open);
    EXPECT_TRUE(m_risks.empty());
    ASSERT_TRUE(m_window);
    ASSERT_TRUE(pumpUntil([&] { return m_window->IPOApplyView()->tableView()->rowCount() > 2; }));
    // Another tier than the one applied for, so that the change carries a different quantity and
    // the reloaded list can be told from the old one.
    m_window->IPOApplyView()->selectTier(2);
    m_window->IPOApplyView()->confirmButton()->click();
    ASSERT_TRUE(prompted("改单成功"));
    m_window.reset();
    // The expected quantity is taken from the request the desk received. Finding it in the list
    // shows that it went from the form to the broker and came back with the reload.
    const std::string qty = m_desk->funds().lastIpoRequest("ipo_update")->childText("order_qty");
    ASSERT_TRUE(pumpUntil([&] {
        return std::any_of(tab.myselfdataSource().begin(), tab.myselfdataSource().end(),
                           [&](const auto& a) { return a->order_qty() == qty; });
    }));

    // Cancel declined sends nothing; confirmed, it cancels and the list reloads.
    const auto rootsBefore = m_desk->peer().requestRoots().size();
    m_confirmCancel = false;
    tab.onCancleOrderClicked(open);
    // A later request's answer: a cancel sent before it would have reached the desk first.
    ASSERT_TRUE(roundTrip(*session(m_desk->settings().org)));
    // The round trip is itself one request, so a cancel would have raised the count by at least
    // two.
    EXPECT_EQ(m_desk->peer().requestRoots().size(), rootsBefore + 1) << "only the round trip went out";
    m_confirmCancel = true;
    // The order is remembered by its id, since the reload replaces the rows and an index need not
    // point to the same application afterwards. Status "4" is how the cancelled application shows
    // in the list.
    const auto target = tab.myselfdataSource()[static_cast<size_t>(open)]->order_id();
    tab.onCancleOrderClicked(open);
    ASSERT_TRUE(prompted("撤单成功"));
    ASSERT_TRUE(pumpUntil([&] {
        return std::any_of(tab.myselfdataSource().begin(), tab.myselfdataSource().end(), [&](const auto& a) {
            return a->order_id() == target && a->order_status() == "4";
        });
    }));

    // Cancelling for an account that logged out meanwhile says so.
    m_session.account->setBTradeLogin(false);
    // Row 0 will do, whatever its state, because the prompt expected here concerns the account and
    // not the order. The session shares the account object with the test, so the changed flag is
    // seen at once.
    tab.onCancleOrderClicked(0);
    EXPECT_TRUE(prompted("未登录交易账户"));
}

// Three cases run in turn: cash free, so the order goes out without a question; all cash held, so
// one notice is asked and declined; an offer capped at the funds, so the application is refused
// without a question. In each the test calls IpoWUEFundsCheck itself on the window's model and the
// stored record, then compares the window's behaviour with that decision.
TEST_F(IpoScreensTest, WUEWindowWeighsTheStoredCashAndSendsAfterAcceptedNotices) {
    // Broker WUE with its own account. The window weighs the payable against the cash reply the session
    // last received; the broker's cash is moved between replies, so a fresh query would decide otherwise.
    tradeAs("WUE");
    const std::string account = m_session.account->Tradeaccount().value_or("");
    localmarket::BrokerWords error;
    std::vector<std::string> notices;
    // Stays false through the whole test, so a notice shown at any point stops the application.
    bool accept = false;
    m_hooks->notice = [&](const std::string& title, const std::string& text) {
        EXPECT_EQ(title, "提示");
        notices.push_back(text);
        return accept;
    };
    // Counts the requests of one kind the desk has received so far. Comparing two such counts
    // proves that something was not sent, which a missing prompt could not.
    const auto sent = [&](const std::string& root) {
        const auto roots = m_desk->peer().requestRoots();
        return static_cast<size_t>(std::count(roots.begin(), roots.end(), root));
    };
    // Sends the test's own cash query and waits for its reply, which the link then holds as the
    // stored one. A null reply leaves the flag unset, so the wait runs out and the test fails.
    const auto storeCash = [&] {
        IpoSession::Ready ready;
        ASSERT_TRUE(m_session.ready(ready));
        bool answered = false;
        m_session.proxy->tradequerycash(IpoRequests::cash(ready), [&](std::shared_ptr<ResQueryCash> reply) {
            answered = reply != nullptr;
        });
        ASSERT_TRUE(pumpUntil([&] { return answered; }));
    };
    // Gives null if no reply is stored or if it has no HKD entry, so callers assert the result
    // before using it.
    const auto storedIpoCash = [&] {
        const auto reply = m_session.proxy->tradeuserdata().querycashObj();
        std::shared_ptr<TradeStuctData> cash;
        if (reply && reply->currenyMap().count("HKD")) cash = reply->currenyMap().at("HKD");
        return cash;
    };

    NewStockBuyViewController tab(m_session, m_hooks);
    tab.show();
    // The offer past its cut-off is not listed.
    ASSERT_TRUE(pumpUntil([&] { return tab.dataSource().size() == 4; }));
    // Clears what the previous case left behind, so each case is judged on its own flag and
    // notices. The caller must have released the old window, or the check for a new one would pass
    // on the old.
    const auto open = [&](int row) {
        m_windowClosed = false;
        notices.clear();
        tab.onIPODetailOrderClicked(row);
        ASSERT_TRUE(m_window);
        ASSERT_TRUE(pumpUntil([&] { return m_window->IPOApplyView()->tableView()->rowCount() > 0; }));
        m_window->IPOApplyView()->selectTier(0);
    };

    // Stored while the cash is free; then the broker holds all of it, and frees it again before the
    // confirmation. Only the stored reply counts: no notice, and the application goes out with the amount
    // alone as its fee.
    storeCash();
    const auto freeCash = storedIpoCash();
    ASSERT_TRUE(freeCash);
    ASSERT_NE(freeCash->ipo_balance(), "0.00");
    ASSERT_TRUE(m_desk->book().holdCash(account, "HKD", 1000000'0000, &error)) << error.chinese;
    // Taken after the test's own query, so any rise from here on would come from the window.
    const size_t cashQueries = sent("cash");
    // An offer that allows overflow leads to a notice when funds are short, while the capped offer
    // further down is refused. The same offer serves the first two cases, so only the stored cash
    // differs between them.
    const int overflow = offerRow(tab, [](const auto& o) { return o.allow_overflow() == "1"; });
    ASSERT_GE(overflow, 0);
    open(overflow);
    EXPECT_EQ(sent("cash"), cashQueries) << "no fresh cash asked on opening";
    ASSERT_TRUE(m_desk->book().holdCash(account, "HKD", -1000000'0000, &error)) << error.chinese;
    const auto& offer = *tab.dataSource()[static_cast<size_t>(overflow)];
    // The window is expected to reach this same decision: no refusal and no notice.
    const auto decision =
        IpoWUEFundsCheck::check(m_window->IPOApplyView()->viewModel(), offer, freeCash.get());
    EXPECT_FALSE(decision.refusal);
    EXPECT_TRUE(decision.notices.empty());
    m_window->IPOApplyView()->confirmButton()->click();
    ASSERT_TRUE(prompted("申购成功"));
    EXPECT_TRUE(notices.empty());
    EXPECT_TRUE(m_windowClosed);
    EXPECT_EQ(sent("cash"), cashQueries) << "no fresh cash asked on confirming";
    ASSERT_TRUE(m_confirmed);
    ASSERT_TRUE(m_desk->funds().lastIpoRequest("ipo_apply"));
    EXPECT_EQ(m_desk->funds().lastIpoRequest("ipo_apply")->childText("order_fee"), m_confirmed->applyAmount);
    m_window.reset();

    // Stored with every cash held: the same offer, overflow allowed with the collateral counted, asks for
    // the notices; declined, nothing goes out and the window stays open.
    const int64_t free = 1000000'0000 - m_desk->funds().ipoHeld(account, "HKD");
    // The first application already holds part of the money, so only the remainder is held here.
    // With 5000'0000 held for the application, this hold is 995000'0000, and together they use up
    // the balance, which then reads "0.00".
    ASSERT_TRUE(m_desk->book().holdCash(account, "HKD", free, &error)) << error.chinese;
    storeCash();
    const auto heldCash = storedIpoCash();
    ASSERT_TRUE(heldCash);
    EXPECT_EQ(heldCash->ipo_balance(), "0.00");
    // The baseline for the last check: neither the declined nor the refused application may raise
    // this count.
    const size_t appliesBefore = sent("ipo_apply");
    open(overflow);
    const auto shortDecision =
        IpoWUEFundsCheck::check(m_window->IPOApplyView()->viewModel(), offer, heldCash.get());
    EXPECT_FALSE(shortDecision.refusal);
    ASSERT_EQ(shortDecision.notices.size(), 1u);
    m_window->IPOApplyView()->confirmButton()->click();
    // The window asked exactly the one notice the check gave. As it was declined, the window has
    // to stay open.
    EXPECT_EQ(notices, shortDecision.notices);
    EXPECT_FALSE(m_windowClosed);
    m_window.reset();

    // Funds capped without the collateral: none stored, so the application is refused unsent.
    const int capped = offerRow(
        tab, [](const auto& o) { return o.allow_overflow() == "0" && o.include_marginvalue() == "0"; });
    // This offer neither allows overflow nor counts the collateral, so a stored balance of "0.00"
    // leaves nothing to apply with.
    ASSERT_GE(capped, 0);
    open(capped);
    const auto refusal =
        IpoWUEFundsCheck::check(m_window->IPOApplyView()->viewModel(),
                                *tab.dataSource()[static_cast<size_t>(capped)], heldCash.get());
    EXPECT_TRUE(refusal.refusal);
    m_window->IPOApplyView()->confirmButton()->click();
    // A refusal comes before any question, so the notice hook must not have been called.
    EXPECT_TRUE(notices.empty());
    EXPECT_FALSE(m_windowClosed);
    // One more round trip on the same link: an application sent before it would have reached the broker.
    storeCash();
    EXPECT_EQ(sent("ipo_apply"), appliesBefore) << "no application went out";
    // The baseline was taken after the first storeCash, so the two later calls account for the 2.
    // Opening three windows and confirming in each added none.
    EXPECT_EQ(sent("cash"), cashQueries + 2) << "only the test's own cash queries";
}

// Takes one open form through its three loan modes and checks the model after each switch. The
// expected figures are worked out from the tier and the offer's own fields, so they follow the
// desk's data.
TEST_F(IpoScreensTest, WUEFormFinancesByRatioOrByAmountOverItsPeriod) {
    tradeAs("WUE");
    NewStockBuyViewController tab(m_session, m_hooks);
    tab.show();
    ASSERT_TRUE(pumpUntil([&] { return tab.dataSource().size() == 4; }));
    const int financed =
        offerRow(tab, [](const auto& o) { return o.loanpercentage() == "90" && o.allow_overflow() == "0"; });
    ASSERT_GE(financed, 0);
    tab.onIPODetailOrderClicked(financed);
    ASSERT_TRUE(m_window);
    // The cast checks that the organisation's configuration brought up this form class and no
    // other.
    auto* form = dynamic_cast<KQDoveVideIPOApplyForWUEView*>(m_window->IPOApplyView());
    ASSERT_TRUE(form);
    ASSERT_TRUE(pumpUntil([&] { return form->tableView()->rowCount() > 1; }));
    const auto& row = *tab.dataSource()[static_cast<size_t>(financed)];
    form->selectTier(1);
    form->loanApplyCheckButton()->click();
    EXPECT_EQ(form->viewModel().loanType, "2");
    const double amount = std::stod(form->viewModel().applyAmount.value_or("0"));
    const int64_t days = IpoWUEForm::interestDays(row);
    // More than one day is required so that the period shows in the interest below. For an amount
    // of 100000 over 8 days the formula gives 100000 * 0.9 * 0.035 * 8 / 365 = 69.04; with a
    // single day, leaving the days out would go unnoticed.
    EXPECT_GT(days, 1);
    // Ratio 90 lies in the band (0.5, 1.0] at 0.035.
    EXPECT_EQ(form->viewModel().loanInterest,
              IpoFormNumbers::twoDecimals(amount * 0.9 * 0.035f * days / 365));
    // Switching to financing by amount fills in the largest loan the form permits and locks the
    // ratio field, so the two inputs cannot contradict each other.
    form->loanAmountType()->click();
    EXPECT_EQ(form->viewModel().loanType, "1");
    EXPECT_EQ(form->loanAmountTextField()->text().toStdString(),
              IpoFormNumbers::twoDecimals(IpoWUEForm::maxLoan(form->viewModel())));
    EXPECT_FALSE(form->loanRateTextField()->isEnabled());
    form->loanAmountTextField()->setText("1000");
    // setText does not emit textEdited in Qt, so the signal is raised by hand to stand for typing;
    // the model is expected to hold the edited amount, normalised to two decimals.
    form->loanAmountTextField()->textEdited("1000");
    EXPECT_EQ(form->viewModel().loanAmount, "1000.00");
    saveShot(*m_window, "ipo_apply_wue_by_amount");
    // Back to ratio mode: the loan fields are emptied.
    form->loanRateType()->click();
    EXPECT_EQ(form->viewModel().loanType, "2");
    EXPECT_TRUE(form->loanAmountTextField()->text().isEmpty());
    // Unticked: cash, payable = amount + the cash fee.
    form->loanApplyCheckButton()->click();
    EXPECT_EQ(form->viewModel().loanType, "0");
    // Despite its name, cashamount holds the fee of a cash application. An amount of 5050.50 with
    // a fee of 100 makes 5150.50 payable; a missing fee counts as 0.
    EXPECT_EQ(form->viewModel().payable,
              IpoFormNumbers::twoDecimals(amount + std::stod(row.cashamount().value_or("0"))));
}

TEST_F(IpoScreensTest, FallbackFormOfWJXAppliesWithTheFeeOfItsKind) {
    tradeAs("WJX");
    NewStockBuyViewController tab(m_session, m_hooks);
    tab.show();
    ASSERT_TRUE(pumpUntil([&] { return tab.dataSource().size() == 4; }));
    const int financed =
        offerRow(tab, [](const auto& o) { return o.loanpercentage() == "90" && o.eipo() == "Y"; });
    ASSERT_GE(financed, 0);
    tab.onIPODetailOrderClicked(financed);
    ASSERT_TRUE(m_window);
    // Null, as this organisation's configuration does not bring up the common form. The cast below
    // names the class that serves instead.
    EXPECT_FALSE(m_window->commonForm());
    auto* form = dynamic_cast<KQDoveVideIPOApplyView*>(m_window->IPOApplyView());
    ASSERT_TRUE(form);
    ASSERT_TRUE(pumpUntil([&] { return form->tableView()->rowCount() > 1; }));
    form->selectTier(1);
    const auto& row = *tab.dataSource()[static_cast<size_t>(financed)];
    // The offer carries two fees, cashamount for a cash application and loanamount for a financed
    // one. Ticking the loan has to switch from the first to the second, which the check after the
    // click confirms.
    EXPECT_EQ(form->viewModel().applyHandingFee, row.cashamount());
    // The tick alone selects financing by ratio and fills in 90; no radio button is clicked here.
    form->loanApplyCheckButton()->click();
    EXPECT_EQ(form->loanRateTextField()->text(), "90");
    EXPECT_EQ(form->viewModel().loanType, "2");
    EXPECT_EQ(form->viewModel().applyHandingFee, row.loanamount()) << "financed: the financed fee";
    saveShot(*m_window, "ipo_apply_fallback_financed");
    form->confirmButton()->click();
    ASSERT_TRUE(prompted("申购成功"));
    EXPECT_TRUE(m_windowClosed);
    // WJX sends the fee alone as the order's fee.
    EXPECT_EQ(m_desk->funds().lastIpoRequest("ipo_apply")->childText("order_fee"), row.loanamount());
    EXPECT_EQ(m_desk->funds().lastIpoRequest("ipo_apply")->childText("loan_ratio"), "90");
}

// Reads the entries in their order, so that a comparison covers the content, the order and the
// absence of extra entries. An empty box gives an empty list.
QStringList popItems(const QComboBox& pop) {
    QStringList items;
    for (int i = 0; i < pop.count(); ++i)
        items << pop.itemText(i);
    return items;
}

TEST_F(IpoScreensTest, ZVQFormPicksRatiosFromItsListAndOpensOnlyWebLinks) {
    tradeAs("ZVQ");
    std::vector<std::string> opened;
    // Records the address and reports success without opening anything. It refers to a local list,
    // so it may be called only while this test runs.
    m_hooks->openLink = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    NewStockBuyViewController tab(m_session, m_hooks);
    tab.show();
    ASSERT_TRUE(pumpUntil([&] { return tab.dataSource().size() == 4; }));
    // Matches the offer by its exact list of ratios, because the checks below name each entry.
    const int listed = offerRow(tab, [](const auto& o) { return o.other_loan_ratio() == "30,50,70"; });
    ASSERT_GE(listed, 0);
    tab.onIPODetailOrderClicked(listed);
    ASSERT_TRUE(m_window);
    auto* form = dynamic_cast<CommonIPOApplyForZVQView*>(m_window->IPOApplyView());
    ASSERT_TRUE(form);
    ASSERT_TRUE(pumpUntil([&] { return form->tableView()->rowCount() > 1; }));
    // Until financing is ticked, the list ends in an added "0", which is also the chosen entry and
    // means no loan.
    EXPECT_EQ(popItems(*form->loanRatePopButton()), (QStringList{"30", "50", "70", "0"}));
    EXPECT_EQ(form->loanRatePopButton()->currentText(), "0");
    form->selectTier(1);
    form->loanApplyCheckButton()->click();
    // Ticking removes the "0", so a financed application cannot be left at nothing, and the choice
    // moves to the first ratio, 30.
    EXPECT_EQ(popItems(*form->loanRatePopButton()), (QStringList{"30", "50", "70"}));
    EXPECT_EQ(form->viewModel().loanRate, "30");
    EXPECT_EQ(form->viewModel().loanType, "2");
    form->loanRatePopButton()->setCurrentIndex(2);
    // Qt emits activated for a user's choice and not for setCurrentIndex, so the signal is raised
    // by hand. Index 2 of 30, 50, 70 is 70.
    form->loanRatePopButton()->activated(2);
    EXPECT_EQ(form->viewModel().loanRate, "70");
    ASSERT_TRUE(form->urlButton1()->isVisible() && form->urlButton1()->isEnabled());
    form->urlButton1()->click();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].ends_with(localmarket::BrokerIpoPages::kProspectusPath));
    saveShot(*m_window, "ipo_apply_zvq_financed");
    form->confirmButton()->click();
    ASSERT_TRUE(prompted("申购成功"));
    // Shows that the picked ratio, not the offer's loanpercentage of the form, is what reaches the
    // broker.
    EXPECT_EQ(m_desk->funds().lastIpoRequest("ipo_apply")->childText("loan_ratio"), "70");
    m_window.reset();

    // Links that are no web addresses are shown but cannot be opened.
    CommonIPOApplyForZVQView hostile("ZVQ", m_hooks->openLink);
    hostile.setItemData(ipoRecord(
        {{"loanpercentage", "90"}, {"url", "file:///etc/passwd"}, {"other_url", "javascript:alert(1)"}}));
    hostile.show();
    EXPECT_TRUE(hostile.urlButton1()->isVisible());
    EXPECT_FALSE(hostile.urlButton1()->isEnabled());
    EXPECT_FALSE(hostile.urlButton2()->isEnabled());
    // A disabled Qt button ignores click(), so the list still holds just the prospectus opened
    // earlier.
    hostile.urlButton1()->click();
    EXPECT_EQ(opened.size(), 1u);
    // No list at all: nothing to pick, so financing borrows nothing.
    hostile.setItemData(ipoRecord({{"loanpercentage", "90"}, {"url", ""}}));
    // Unlike a link of the wrong kind, an empty one hides its button altogether.
    EXPECT_FALSE(hostile.urlButton1()->isVisibleTo(&hostile));
    // The record has no ratio list, so the tick must cope with an empty box instead of choosing a
    // first entry.
    hostile.loanApplyCheckButton()->click();
    EXPECT_EQ(hostile.loanRatePopButton()->count(), 0);
}

TEST_F(IpoScreensTest, ZQKFormFinancesByAmountOrRatioWithItsLoanRanges) {
    tradeAs("ZQK");
    std::vector<std::string> opened;
    m_hooks->openLink = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    // The first host serves zhubanButton and the second chuangyebanButton. Leaving the second
    // empty lets one form show both an enabled and a disabled button. They are set before the
    // forms are built.
    m_hooks->prospectusHosts = {"main.board.test", ""};
    NewStockBuyViewController tab(m_session, m_hooks);
    tab.show();
    ASSERT_TRUE(pumpUntil([&] { return tab.dataSource().size() == 4; }));
    const int cashOnly = offerRow(tab, [](const auto& o) { return o.loanpercentage() == "0"; });
    const int financed =
        offerRow(tab, [](const auto& o) { return o.loanpercentage() == "90" && o.eipo() == "Y"; });
    ASSERT_GE(financed, 0);
    ASSERT_GE(cashOnly, 0);
    // The cash-only offer is opened first, to show that its loan box cannot be ticked, before the
    // same window class is used for financing.
    tab.onIPODetailOrderClicked(cashOnly);
    ASSERT_TRUE(m_window);
    auto* form = dynamic_cast<CommonIPOApplyForZQKView*>(m_window->IPOApplyView());
    ASSERT_TRUE(form);
    ASSERT_TRUE(pumpUntil([&] { return form->tableView()->rowCount() > 0; }));
    EXPECT_FALSE(form->loanApplyCheckButton()->isEnabled()) << "financing_type F";
    m_window.reset();

    tab.onIPODetailOrderClicked(financed);
    ASSERT_TRUE(m_window);
    // The earlier form went with its window, so the pointer has to be fetched again from the new
    // one.
    form = dynamic_cast<CommonIPOApplyForZQKView*>(m_window->IPOApplyView());
    ASSERT_TRUE(form);
    ASSERT_TRUE(pumpUntil([&] { return form->tableView()->rowCount() > 1; }));
    EXPECT_EQ(form->minLoanRateTextField()->text(), "12%");
    EXPECT_EQ(form->loanTableView()->rowCount(), 3);
    EXPECT_EQ(form->canApplyAmountTextField()->text(), "0") << "no cash reply yet";
    form->selectTier(1);
    form->loanApplyCheckButton()->click();
    EXPECT_EQ(form->viewModel().loanType, "2");
    EXPECT_EQ(form->loanRateTextField()->text(), "90");
    const double amount = std::stod(form->viewModel().applyAmount.value_or("0"));
    const double loan = amount * 0.9;
    // For an amount of 100000 the loan is 90000 and the interest 90000 * 3.8 / 100 * 7 / 365 =
    // 65.59.
    EXPECT_EQ(form->viewModel().loanInterest, IpoFormNumbers::twoDecimals(loan * 3.8 / 100 * 7 / 365))
        << "the first range, by its rate";
    const double fee = std::stod(form->viewModel().applyHandingFee.value_or("0"));
    // The payable is the user's own share plus the fee: for 100000 with a fee of 100 that is 10000
    // + 100 = 10100.00. The interest is shown separately and is not part of it.
    EXPECT_EQ(form->viewModel().payable, IpoFormNumbers::twoDecimals(amount * (1 - 0.9) + fee));
    form->loadAmountRadio()->click();
    EXPECT_EQ(form->viewModel().loanType, "1");
    form->loanAmountTextField()->setText("1,000");
    // The thousands separator has to be accepted: "1,000" is read as 1000. The signal is raised by
    // hand because setText does not emit it.
    form->loanAmountTextField()->textEdited("1,000");
    EXPECT_EQ(form->viewModel().loanAmount, "1000.00");
    // In amount mode the ratio is derived from the loan. For a tier of 5050.50, a loan of 1000
    // gives 1000 / 5050.50 * 100 = 19.80.
    EXPECT_EQ(form->viewModel().loanRate, IpoFormNumbers::twoDecimals(1000 / amount * 100));
    saveShot(*m_window, "ipo_apply_zqk_by_amount");
    form->zhubanButton()->click();
    const std::string mainBoard =
        "http://main.board.test" + std::string(CommonIPOApplyForZQKView::kMainBoardPath);
    // Comparing the whole list also proves that a single click opened a single address, made of
    // the configured host and the fixed path.
    EXPECT_EQ(opened, std::vector<std::string>{mainBoard});
    EXPECT_FALSE(form->chuangyebanButton()->isEnabled()) << "no host set";
    form->confirmButton()->click();
    ASSERT_TRUE(prompted("申购成功"));
    EXPECT_TRUE(m_windowClosed) << "closed on the success reply";
    EXPECT_EQ(m_desk->funds().lastIpoRequest("ipo_apply")->childText("loan_type"), "1");
    m_hooks->prospectusHosts = {};
}

TEST_F(IpoScreensTest, ZQKEditionConfirmsWithItsOwnPanel) {
    tradeAs("ZQK");
    // The edition is set apart from the organisation, and here both are ZQK. It is the edition
    // that brings up the other panel: the previous test applies under the same organisation with
    // no edition and leaves this hook alone.
    m_session.edition = "ZQK";
    // Optional, so that a hook that was never called can be told from one called with false.
    std::optional<bool> shorter;
    m_hooks->zqkConfirmPanel = [&](const KQDoveVideIPOApplyViewModel& model, bool wue) {
        shorter = wue;
        KQIPOApplyConfirmZQKView panel;
        // Filled from the very model the window handed over, so the checks cover the window's
        // figures too. A loanRate of 90 has to read "90%" in row 6.
        panel.loadData(model);
        panel.resize(KQIPOApplyConfirmZQKView::kWidth, KQIPOApplyConfirmZQKView::kHeight);
        EXPECT_EQ(panel.valueText(5), localizedText("融资"));
        EXPECT_EQ(panel.valueText(6), QString::fromStdString(model.loanRate.value_or("") + "%"));
        EXPECT_EQ(panel.captionText(9), localizedText("手  续  费"));
        saveShot(panel, "ipo_confirm_zqk_panel");
        // Declines, which lets the test show below that nothing is sent and that the window stays
        // open.
        return false;
    };
    NewStockBuyViewController tab(m_session, m_hooks);
    tab.show();
    ASSERT_TRUE(pumpUntil([&] { return tab.dataSource().size() == 4; }));
    const int financed =
        offerRow(tab, [](const auto& o) { return o.loanpercentage() == "90" && o.eipo() == "Y"; });
    tab.onIPODetailOrderClicked(financed);
    ASSERT_TRUE(m_window);
    ASSERT_TRUE(pumpUntil([&] { return m_window->IPOApplyView()->tableView()->rowCount() > 1; }));
    m_window->IPOApplyView()->selectTier(1);
    m_window->IPOApplyView()->loanApplyCheckButton()->click();
    m_window->IPOApplyView()->confirmButton()->click();
    // No pumping is needed before this check: the panel is asked within the click itself.
    ASSERT_TRUE(shorter);
    EXPECT_FALSE(*shorter);
    EXPECT_FALSE(m_confirmed) << "the common panel is not shown";
    EXPECT_FALSE(m_desk->funds().lastIpoRequest("ipo_apply")) << "declined: nothing sent";
    EXPECT_FALSE(m_windowClosed);
}

// Broker WUE applies through its own window, in every edition; in broker ZQK's edition that window shows the
// shorter panel.
TEST_F(IpoScreensTest, WUEOpensItsOwnWindowWithTheShorterPanel) {
    // The edition stays the same while the organisation changes, which separates the two
    // influences: the organisation picks the window class, and the window decides which value the
    // panel receives.
    m_session.edition = "ZQK";
    const struct {
        const char* org;
        bool ownWindow;
    } cases[] = {{"WUE", true}, {"ZQK", false}, {"WJX", false}};
    // Each pass logs in under another organisation and builds its own tab, which goes out of scope
    // at the end of the pass, before the session moves on.
    for (const auto& c : cases) {
        tradeAs(c.org);
        std::optional<bool> shorter;
        m_hooks->zqkConfirmPanel = [&](const KQDoveVideIPOApplyViewModel&, bool wue) {
            shorter = wue;
            return false;
        };
        NewStockBuyViewController tab(m_session, m_hooks);
        tab.show();
        // Waits for any row instead of a fixed number, since this test needs no more than one
        // online offer.
        ASSERT_TRUE(pumpUntil([&] { return !tab.dataSource().empty(); })) << c.org;
        const int online = offerRow(tab, [](const auto& o) { return o.eipo() == "Y"; });
        ASSERT_GE(online, 0) << c.org;
        tab.onIPODetailOrderClicked(online);
        ASSERT_TRUE(m_window) << c.org;
        // WUE must give the derived window, and the other two must not; comparing with ownWindow
        // checks both directions in one line.
        EXPECT_EQ(dynamic_cast<KQIPOApplyViewForWUEController*>(m_window.get()) != nullptr, c.ownWindow)
            << c.org;
        ASSERT_TRUE(pumpUntil([&] { return m_window->IPOApplyView()->tableView()->rowCount() > 0; }))
            << c.org;
        m_window->IPOApplyView()->selectTier(0);
        m_window->IPOApplyView()->confirmButton()->click();
        ASSERT_TRUE(shorter) << c.org;
        EXPECT_EQ(*shorter, c.ownWindow) << c.org;
        // Released before the tab and the session change, so that the next pass cannot find the
        // old window and take it for its own.
        m_window.reset();
    }
}

// Has two parts. Through the window, without a cash reply, the form refuses both a financed and a
// cash application. Then a form built alone is given funds and tiers, and hands its model over.
TEST_F(IpoScreensTest, XKQFormFinancesAtTheMaximumAndChecksBeforeHandingOver) {
    tradeAs("XKQ");
    NewStockBuyViewController tab(m_session, m_hooks);
    tab.show();
    ASSERT_TRUE(pumpUntil([&] { return tab.dataSource().size() == 4; }));
    const int financed =
        offerRow(tab, [](const auto& o) { return o.loanpercentage() == "90" && o.eipo() == "Y"; });
    ASSERT_GE(financed, 0);
    tab.onIPODetailOrderClicked(financed);
    ASSERT_TRUE(m_window);
    auto* form = dynamic_cast<KQLedrinoxIPOApplyView*>(m_window->IPOApplyView());
    ASSERT_TRUE(form);
    ASSERT_TRUE(pumpUntil([&] { return form->tableView()->rowCount() > 1; }));
    ASSERT_GT(form->loanTableView()->rowCount(), 0);
    // No cash reply yet: no funds, nothing affordable.
    EXPECT_EQ(form->viewModel().payable, "0");
    // On this form the payable field holds the quantity the funds can buy, not a sum of money,
    // which is why it reads "0" above and "1000" in the second part.
    form->selectTier(1);
    form->loanApplyCheckButton()->click();
    form->loadAmountRadio()->click();
    // The click on the amount radio must not stick: this form finances at the offer's maximum
    // ratio, and its field is locked at 90.
    EXPECT_TRUE(form->loanRateRadio()->isChecked()) << "financing by ratio only";
    EXPECT_EQ(form->loanRateTextField()->text(), "90");
    EXPECT_FALSE(form->loanRateTextField()->isEnabled());
    saveShot(*m_window, "ipo_apply_xkq_financed");
    form->confirmButton()->click();
    // The form refuses before the confirmation panel is asked, so no model has been recorded.
    EXPECT_FALSE(m_confirmed) << "the cash needed is above the funds";
    // Unticking turns it into a cash application, which is refused for another reason: the tier's
    // quantity is above the affordable one, here 0.
    form->loanApplyCheckButton()->click();
    form->confirmButton()->click();
    EXPECT_FALSE(m_confirmed) << "the quantity is above the affordable one";
    EXPECT_FALSE(m_desk->funds().lastIpoRequest("ipo_apply"));
    m_window.reset();

    // With funds for the tier the cash application goes to the window.
    KQLedrinoxIPOApplyView direct("XKQ");
    bool handed = false;
    // Stands in for the window: the form calls this only after its own checks have passed.
    direct.confirmButtonClick = [&](KQDoveVideIPOApplyViewModel&) { handed = true; };
    // The offer is set first, then the tiers and the cash record, the order in which the screens
    // receive them.
    direct.setItemData(ipoRecord({{"loanpercentage", "90"}, {"loaninterest", "3.5"}, {"loan_day", "8"}}));
    ResEIpoDetailList detail;
    auto tier = std::make_shared<TradeEIPOData>();
    tier->setApply_qty("1000");
    tier->setApply_amount("5050.50");
    detail.setRecordsqty(ResEIpoDetailList::Tiers{tier});
    auto cash = ipoRecord({});
    cash->setUsable_bal("8,000.00");
    // The cash record is passed as a raw pointer; the shared pointer above keeps it alive during
    // the call.
    direct.setEIPODetailItemData(detail, cash.get());
    // The funds of 8,000.00, read despite the comma, cover the tier costing 5050.50, so its
    // quantity of 1000 is affordable.
    EXPECT_EQ(direct.viewModel().payable, "1000");
    direct.selectTier(0);
    direct.confirmButton()->click();
    EXPECT_TRUE(handed);
}

TEST_F(IpoScreensTest, PublicOfferOpensFromTheRowMenuWithFreshTermsAndApplies) {
    std::unique_ptr<PublicApplyStockViewController> window;
    bool closed = false;
    m_hooks->openPublicOfferWindow = [&](std::unique_ptr<PublicApplyStockViewController> w) {
        window = std::move(w);
        window->closeWindow = [&] { closed = true; };
        window->show();
    };
    NewStockBuyViewController tab(m_session, m_hooks);
    tab.show();
    ASSERT_TRUE(pumpUntil([&] { return tab.dataSource().size() == 4; }));
    const int financed =
        offerRow(tab, [](const auto& o) { return o.loanpercentage() == "90" && o.eipo() == "Y"; });
    tab.openPublicOffer(financed);
    // Opened once the offer's detail and a fresh cash reply have both come.
    ASSERT_TRUE(pumpUntil([&] { return window != nullptr; }));
    const auto roots = m_desk->peer().requestRoots();
    // This path asks for the cash again, unlike the WUE window, which relies on the reply already
    // stored.
    EXPECT_NE(std::find(roots.begin(), roots.end(), "cash"), roots.end());
    auto* form = window->mPublicApplyStockView();
    ASSERT_GT(form->tableView()->rowCount(), 1);
    EXPECT_NE(form->mTextMaxVolume()->textField()->text(), "0.0")
        << "the demo account's funds pay for a tier";
    // OK before a tier sends nothing.
    form->tradeOKButton()->doAction();
    EXPECT_FALSE(closed);
    EXPECT_FALSE(m_desk->funds().lastIpoRequest("ipo_apply"));
    form->LoadChooseData(1);
    form->isscaleButton()->button()->click();
    // Fills in the largest ratio the form permits, 90, which is also the limit the refusal below
    // is tested against.
    form->maxfinanscaleButton()->click();
    EXPECT_EQ(form->mTextfinanscale()->textField()->text(), "90");
    form->resize(640, 520);
    saveShot(*window, "ipo_public_offer_financed");
    form->mTextfinanscale()->textField()->setText("95");
    // The text was set without an edit signal, so the refusal shows that OK reads the field itself
    // and does not depend on earlier edits.
    form->tradeOKButton()->doAction();
    EXPECT_FALSE(closed) << "a ratio above 90 is refused";
    form->mTextfinanscale()->textField()->setText("50");
    // This time the edit is signalled, so that the financed amount is worked out again for 50
    // percent before the order is sent.
    form->mTextfinanscale()->textField()->textEdited("50");
    form->tradeOKButton()->doAction();
    // Already true right after OK: this window closes without waiting for the broker's answer,
    // which arrives later as the prompt.
    EXPECT_TRUE(closed);
    ASSERT_TRUE(prompted("申购成功"));
    const auto sent = m_desk->funds().lastIpoRequest("ipo_apply");
    ASSERT_TRUE(sent);
    // This form sends type "1" together with both the ratio and the amount, whereas the apply
    // forms use "2" for a loan by ratio.
    EXPECT_EQ(sent->childText("loan_type"), "1");
    EXPECT_EQ(sent->childText("loan_ratio"), "50.00");
    // The amount sent must equal the one the user saw in the form.
    EXPECT_EQ(sent->childText("loan_amount"), form->mTextfinancingmoney()->textField()->text().toStdString());
}

// The apply form's two tier tables, in Chinese and in English: each title and tier figure shows whole in its
// column ("inanced Amoun" was the English loan table's first title).
TEST_F(IpoScreensTest, TheApplyFormsTierTablesShowTheirTitlesAndTiersWhole) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Chinese");
        // Filled only in the English pass. It is declared ahead of the tab, so it outlives the
        // screens built in that pass.
        std::optional<EnglishScreens> texts;
        if (english) texts.emplace(Bundle::resourcesPath());
        NewStockBuyViewController tab(m_session, m_hooks);
        tab.show();
        ASSERT_TRUE(pumpUntil([&] { return tab.dataSource().size() == 4; }));
        tab.onIPODetailOrderClicked(
            offerRow(tab, [](const auto& o) { return o.loanpercentage() == "90" && o.eipo() == "Y"; }));
        ASSERT_TRUE(m_window);
        auto* form = m_window->commonForm();
        ASSERT_TRUE(form);
        ASSERT_TRUE(pumpUntil([&] { return form->loanTableView()->rowCount() > 0; }));
        // Lets pending layout work run first, so that the widths measured below are the final
        // ones.
        QApplication::processEvents();
        for (QTableWidget* table : {form->tableView(), form->loanTableView()}) {
            // Header and cells can have different fonts, so each text is measured with the font it
            // is drawn in.
            const QFontMetrics header(table->horizontalHeader()->font());
            const QFontMetrics cells(table->font());
            for (int column = 0; column < table->columnCount(); ++column) {
                const int width = table->columnWidth(column);
                const QString title = table->horizontalHeaderItem(column)->text();
                EXPECT_TRUE(showsWhole(header, title, width, 4)) << title.toStdString();
                for (int row = 0; row < table->rowCount(); ++row) {
                    const QString text = table->item(row, column)->text();
                    EXPECT_TRUE(showsWhole(cells, text, width, 4)) << text.toStdString();
                }
            }
        }
        saveShot(*m_window, english ? "ipo_apply_tiers_english" : "ipo_apply_tiers_chinese");
        // Released within the pass, so the next one cannot measure a window built in the other
        // language.
        m_window.reset();
        m_risks.clear();
    }
}

// The public-offer form with the broker's own tiers, in Chinese and in English: every caption shows whole
// beside its value, every tier header and figure whole in its column, and the window holds the form.
TEST_F(IpoScreensTest, ThePublicOfferFormShowsCaptionsAndTiersWhole) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Chinese");
        std::optional<EnglishScreens> texts;
        if (english) texts.emplace(Bundle::resourcesPath());
        std::unique_ptr<PublicApplyStockViewController> window;
        // The test keeps the window, as it opens only when the replies have come and must last
        // until it has been measured.
        m_hooks->openPublicOfferWindow = [&](std::unique_ptr<PublicApplyStockViewController> w) {
            window = std::move(w);
            window->show();
        };
        NewStockBuyViewController tab(m_session, m_hooks);
        tab.show();
        ASSERT_TRUE(pumpUntil([&] { return tab.dataSource().size() == 4; }));
        tab.openPublicOffer(
            offerRow(tab, [](const auto& o) { return o.loanpercentage() == "90" && o.eipo() == "Y"; }));
        ASSERT_TRUE(pumpUntil([&] { return window != nullptr; }));
        auto* form = window->mPublicApplyStockView();
        // The loan table must have rows, or the cell checks on it would pass without checking
        // anything.
        ASSERT_GT(form->tableViewrate()->rowCount(), 0);
        QApplication::processEvents();
        EXPECT_GE(form->width(), form->preferredWidth());
        // Collects the frames of the visible captions for the overlap check. Captions and boxes
        // are direct children of the form, so their frames share one coordinate system.
        std::vector<QRect> left;
        for (QObject* child : form->children()) {
            auto* label = dynamic_cast<NSLabel*>(child);
            // Hidden captions take no part: their text is not seen and their frames may lie under
            // other controls.
            if (!label || !label->isVisible()) continue;
            const QString text = label->text().value_or(QString());
            SCOPED_TRACE(text.toStdString());
            left.push_back(label->geometry());
            EXPECT_TRUE(showsWhole(QFontMetrics(label->font()), text, label->width()));
            EXPECT_LE(label->geometry().right(), form->width());
        }
        // No value box starts inside a caption of its row.
        for (QObject* child : form->children()) {
            auto* box = dynamic_cast<NSBackgroundTextField*>(child);
            if (!box) continue;
            for (const QRect& caption : left) {
                // Only a caption that starts left of the box can run into it. A caption at x 10
                // and 80 wide covers 10 to 89, so a box at 85 in the same row fails and one at 95
                // passes.
                if (caption.x() < box->x()) {
                    EXPECT_FALSE(caption.intersects(box->geometry()))
                        << caption.x() << "," << caption.y() << " " << box->x() << "," << box->y();
                }
            }
        }
        for (QTableWidget* table : {form->tableView(), form->tableViewrate()}) {
            const QFontMetrics header(table->horizontalHeader()->font());
            const QFontMetrics cells(table->font());
            int columns = 0;
            for (int column = 0; column < table->columnCount(); ++column) {
                const int width = table->columnWidth(column);
                columns += width;
                const QString title = table->horizontalHeaderItem(column)->text();
                EXPECT_TRUE(showsWhole(header, title, width, 4)) << title.toStdString();
                for (int row = 0; row < table->rowCount(); ++row) {
                    const QString text = table->item(row, column)->text();
                    EXPECT_TRUE(showsWhole(cells, text, width, 4)) << text.toStdString();
                }
            }
            // The columns together must fit the visible area, so that no tier figure needs
            // sideways scrolling. One pixel is allowed: 300 wide permits 301.
            EXPECT_LE(columns, table->viewport()->width() + 1);
        }
        saveShot(*window, english ? "ipo_public_offer_english" : "ipo_public_offer_chinese");
    }
}

// Goes through what the user is told when nothing comes of a step: an offer that is not online,
// then an application, the terms and the list, each left unanswered by the desk.
TEST_F(IpoScreensTest, NotOnlineRefusedAndSilentApplicationsShowTheirTexts) {
    NewStockBuyViewController tab(m_session, m_hooks);
    tab.show();
    ASSERT_TRUE(pumpUntil([&] { return tab.dataSource().size() == 4; }));
    const int notOnline = offerRow(tab, [](const auto& o) { return o.eipo() == "N"; });
    tab.onIPODetailOrderClicked(notOnline);
    EXPECT_TRUE(prompted("此新股不接受网上认购"));
    EXPECT_FALSE(m_window);

    const int cash = offerRow(tab, [](const auto& o) { return o.loanpercentage() == "0"; });
    tab.onIPODetailOrderClicked(cash);
    ASSERT_TRUE(m_window);
    ASSERT_TRUE(pumpUntil([&] { return m_window->IPOApplyView()->tableView()->rowCount() > 0; }));
    m_window->IPOApplyView()->selectTier(0);
    // The short wait only once every answered step is behind: a loaded machine's answer may outlast it.
    auto timing = m_proxy->timing();
    // The timing is read, changed in one field and written back, so its other values are kept. No
    // tradeAs is called in this test, so m_proxy is the same link the screens use, and the short
    // wait also serves the two steps below.
    timing.replyTimeOut = 0.4;
    m_proxy->setTiming(timing);
    // The fault is set before the click, because the request goes out within it.
    m_desk->peer().addFault({peers::TradeServerPeer::FaultKind::Silence, "ipo_apply"});
    m_window->IPOApplyView()->confirmButton()->click();
    // The window closed at once; the prompt tells where to look.
    EXPECT_TRUE(m_windowClosed);
    // Built from pointer and length, so the constant does not have to end in a zero.
    EXPECT_TRUE(prompted(QString::fromUtf8(IpoRequests::kTextNoAnswer.data(),
                                           static_cast<int>(IpoRequests::kTextNoAnswer.size()))));
    m_window.reset();

    // The terms left unanswered: the window says so and its form stays empty.
    m_desk->peer().addFault({peers::TradeServerPeer::FaultKind::Silence, "ipolist_detail"});
    tab.onIPODetailOrderClicked(cash);
    ASSERT_TRUE(m_window);
    EXPECT_TRUE(prompted(localizedText("Network_qqcs")));
    // The window does open, but without the terms it has no tiers, so there is nothing to select.
    EXPECT_EQ(m_window->IPOApplyView()->tableView()->rowCount(), 0);
    m_window.reset();

    // The list left unanswered keeps its rows.
    m_desk->peer().addFault({peers::TradeServerPeer::FaultKind::Silence, "ipolist"});
    tab.GetEIpolist(false);
    EXPECT_TRUE(prompted(QString::fromUtf8(IpoRequests::kTextListNoAnswer.data(),
                                           static_cast<int>(IpoRequests::kTextListNoAnswer.size()))));
    // A reload that fails must not empty the list the user already has.
    EXPECT_EQ(tab.dataSource().size(), 4u);
}

// One Chinese word serves the disclosure panels' button and an application's state "A": in English the
// button asks ("Accept") and the state tells ("Accepted"); in Chinese both read "接受".
TEST_F(IpoScreensTest, TheAcceptButtonAndTheAcceptedStateReadApart) {
    // Only the second field is filled, so the text that comes back can depend on nothing but the
    // state "A".
    const TraderTools::OrderStateFields accepted{{}, "A", {}, {}};
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Chinese");
        // Created before the panel, which takes its button text while being built, and in force
        // until the pass ends.
        const test::ScreensInLanguage language(english, Bundle::resourcesPath());
        KQIPODisclarmerViewController panel(KQIPODisclarmerViewController::Kind::RiskWarning);
        EXPECT_EQ(panel.argeeButton()->text(), english ? "Accept" : "接受");
        EXPECT_EQ(TraderTools::originStatusForIpo(accepted, "WUE"), english ? "Accepted" : "接受");
    }
}

// Covers the disclosure panel's gate and link, its other kind with its own texts, and then the
// confirmation panel's rows, all without opening an offer.
TEST_F(IpoScreensTest, RiskPanelGatesAcceptanceAndShowsOnlyWebAddresses) {
    KQIPODisclarmerViewController panel(KQIPODisclarmerViewController::Kind::RiskWarning);
    EXPECT_FALSE(panel.argeeButton()->isEnabled());
    panel.argeeCheckButton()->click();
    EXPECT_TRUE(panel.argeeButton()->isEnabled());
    // Unticking must lock the button again; an acceptance withdrawn before the click does not
    // count.
    panel.argeeCheckButton()->click();
    EXPECT_FALSE(panel.argeeButton()->isEnabled());
    EXPECT_EQ(panel.titleLabel()->text(), "风险提示");
    EXPECT_TRUE(KQIPODisclarmerViewController::isShowableUrl("https://127.0.0.1:8443/broker/ipo/risk.html"));
    EXPECT_FALSE(KQIPODisclarmerViewController::isShowableUrl("file:///etc/passwd"));
    EXPECT_FALSE(KQIPODisclarmerViewController::isShowableUrl("javascript:alert(1)"));
    EXPECT_FALSE(KQIPODisclarmerViewController::isShowableUrl(""));
    // An address that cannot be shown hides the link, and a proper one afterwards brings it back,
    // so the refusal leaves no trace. isVisibleTo is used because the panel is not shown yet, when
    // isVisible would be false in both cases.
    panel.setRiskWarningUrl("file:///etc/passwd");
    EXPECT_FALSE(panel.linkLabel()->isVisibleTo(&panel));
    panel.setRiskWarningUrl("https://127.0.0.1:8443/broker/ipo/risk.html");
    EXPECT_TRUE(panel.linkLabel()->isVisibleTo(&panel));
    panel.argeeCheckButton()->click();
    panel.show();
    saveShot(panel, "ipo_risk_panel");

    KQIPODisclarmerViewController confirmation(KQIPODisclarmerViewController::Kind::UserConfirmation);
    EXPECT_EQ(confirmation.titleLabel()->text(), "用户确认书");
    EXPECT_EQ(confirmation.argeeCheckButton()->text(), "我同意以上内容");

    KQIPOApplyConfirmView confirm;
    KQDoveVideIPOApplyViewModel model;
    model.clean();
    model.stockCode = "08017";
    model.stockName = "富永能源";
    model.applyQty = "1000";
    model.userNeedCash = "1000.00";
    model.loanType = "1";
    model.loanAmount = "9000.00";
    model.loanInterest = "8.63";
    model.applyHandingFee = "50";
    // The figures agree with one another: 1000.00 in cash, 8.63 interest and a fee of 50 make
    // 1058.63.
    model.payable = "1058.63";
    confirm.loadData(model);
    // The order is that of the panel's rows, so rows 4 and 7 checked below are the loan and the
    // payable.
    const char* captions[] = {"股票代码", "股票名称", "申购数量",   "用户所需现金",
                              "融资金额", "融资利息", "申购手续费", "应缴款项"};
    for (int row = 0; row < 8; ++row) {
        EXPECT_EQ(confirm.captionText(row), localizedText(captions[row])) << row;
    }
    EXPECT_EQ(confirm.valueText(4), "9000.00");
    EXPECT_EQ(confirm.valueText(7), "1058.63");
    model.loanType = "0";
    confirm.loadData(model);
    // The model still holds 9000.00 as its loan amount. The dashes come from the loan type, so a
    // figure left over from financing does not show on a cash application.
    EXPECT_EQ(confirm.valueText(4), "--");
    confirm.show();
    saveShot(confirm, "ipo_confirm_panel");
    // A broker's text with markup shows as its plain text.
    EXPECT_EQ(IpoPrompts::plainText("<b>额度已满</b>"), "额度已满");
}

// Needs the skin but no broker, so it derives from ScreenTest directly and is spared the login.
class IpoWUENoticesTest : public ScreenTest {};

// Broker WUE's two notices as its window asks for them: the application panel with the title, the whole
// text and the two answers.
TEST_F(IpoWUENoticesTest, ShowTheWholeTextWithBothAnswers) {
    const std::pair<std::string_view, const char*> notices[] = {
        {IpoWUEFundsCheck::kNoticeCollateral, "ipo_wue_notice_collateral"},
        {IpoWUEFundsCheck::kNoticeShortfall, "ipo_wue_notice_shortfall"}};
    for (const auto& [text, shot] : notices) {
        // Translated first, because the panel's height is worked out from the length of the text
        // actually shown.
        const QString content = localizedText(std::string(text));
        JZVConfirmView panel(
            QRect(0, 0, JZVConfirmView::kWidth, JZVConfirmView::panelHeightForLength(content.size())));
        panel.setTitle(localizedText(std::string(IpoWUEFundsCheck::kNoticeTitle)));
        panel.setContentString(content);
        panel.show();
        EXPECT_EQ(panel.titleLabel()->text(), localizedText("提示"));
        // The label must hold the full text, not a shortened one.
        EXPECT_EQ(panel.contentLabel()->text(), content);
        EXPECT_TRUE(panel.cancelButton()->isVisible());
        EXPECT_TRUE(panel.OKButton()->isVisible());
        saveShot(panel, shot);
    }
}

}  // namespace
}  // namespace kq::test
