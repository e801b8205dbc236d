/*
 * Builds the world the IPO screens run in: a session object that answers for organisation, account
 * and link, hooks that replace the modal steps, and a desk that receives the requests. SetUp logs
 * in, fills the session and installs the hooks, after which a test builds its screens from
 * m_session and m_hooks. What the screens do comes back through the fixture's members: caught
 * prompts, risk addresses, the confirmed model and the apply window. tradeAs points the same
 * session at another organisation, so it is called before the screens that are to trade under it
 * are built.
 */
#pragma once

// The IPO screens' fixture: a trade link logged in to the local market's broker on loopback, the test skin,
// the modal steps replaced by recorders and the prompts caught.
#include "../core/IpoRecords.h"
#include "LocalBrokerFixture.h"
#include "ScreenTest.h"

#include "features/trade/ipo/core/IpoFormNumbers.h"
#include "features/trade/ipo/core/IpoRequests.h"
#include "features/trade/ipo/core/IpoWUEForm.h"
#include "features/trade/ipo/core/IpoWUEFundsCheck.h"
#include "features/trade/ipo/ui/IpoScreenHooks.h"
#include "features/trade/ipo/ui/KQDoveVideIPOApplyView.h"
#include "features/trade/ipo/ui/KQIPOApplyViewController.h"
#include "features/trade/ipo/ui/KQIPODisclarmerViewController.h"
#include "features/trade/ipo/ui/NewStockBuyViewController.h"
#include "foundation/AppUser.h"
#include "foundation/JQWTradeConfig.h"
#include "foundation/UserTradeAccountInfor.h"
#include "localmarket/BrokerIpoOrgs.h"
#include "localmarket/BrokerIpoPages.h"
#include "platform/MainQueue.h"
#include "trade/messages/TradeEIPOData.h"
#include "ui/LocalizedText.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace kq::test {

// Alternates between Qt's events and the main queue, since the condition may depend on either. The
// condition is tested before the clock, so one that already holds succeeds even with a zero limit.
// It is called many times and must have no side effects.
template <typename Predicate>
bool pumpUntil(Predicate done, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        MainQueue::shared().runUntil([&] { return done(); }, std::chrono::milliseconds(5));
    }
    return true;
}

// Reads its public fields at each call, so a test that changes a field changes the next answer.
class TestIpoSession final : public IpoSession {
public:
    std::string org;
    std::shared_ptr<UserTradeAccountInfor> account;
    std::shared_ptr<TradeProxy> proxy;
    std::string riskUrl;
    std::string currTradeOrg() const override { return org; }
    // Kept apart from org, so a test can pair the edition of ZQK with an account at WUE.
    std::string edition;
    std::string editionOrg() const override { return edition; }
    // Answers for the current organisation alone: with org "WUE", asking for "ZQK" gives null, and
    // link() follows the same rule.
    std::shared_ptr<UserTradeAccountInfor> tradeAccount(std::string_view o) const override {
        return o == org ? account : nullptr;
    }
    std::shared_ptr<TradeProxy> link(std::string_view o) const override { return o == org ? proxy : nullptr; }
    std::string disclaimerUrl(std::string_view) const override { return riskUrl; }
    std::string userConfirmationUrl(std::string_view) const override { return riskUrl; }
};

// A test fixture held as a plain member: the empty TestBody makes it constructible, and the
// using-declarations make SetUp and TearDown callable from the fixture below.
struct Skin : ScreenTest {
    void TestBody() override {}
    using ScreenTest::SetUp;
    using ScreenTest::TearDown;
};

class IpoScreensTest : public TradeLinkLocalBrokerTest {
protected:
    // A failed ASSERT here leaves SetUp early, and the test body is then not run, so no test meets
    // a half-filled session.
    void SetUp() override {
        m_skin.SetUp();
        TradeLinkLocalBrokerTest::SetUp();
        std::string message;
        m_proxy = connectToDesk(&message);
        ASSERT_TRUE(m_proxy) << message;
        ASSERT_TRUE(m_proxy->tradeLogins(deskLogin()));
        m_proxy->setIsLogining(true);
        m_session.org = m_desk->settings().org;
        m_session.account = std::make_shared<UserTradeAccountInfor>();
        m_session.account->setAe_account(m_desk->settings().account);
        m_session.account->setTradeaccount(m_desk->settings().account);
        m_session.account->setTradepassword(m_desk->settings().password);
        m_session.account->setBTradeLogin(true);
        m_session.proxy = m_proxy;
        m_session.riskUrl = "https://127.0.0.1/broker/ipo/risk.html";
        m_hooks->prompts =
            IpoPrompts([this](bool success, const QString& text) { m_prompts.emplace_back(success, text); });
        // The answer is read when the page is asked for, so a test can decline and then accept
        // within one run. No page is loaded.
        m_hooks->riskWarning = [this](const std::string& url) {
            m_risks.push_back(url);
            return m_acceptRisk;
        };
        m_hooks->cancelQuestion = [this] { return m_confirmCancel; };
        // Takes ownership of the window. Closing is replaced by a flag, so the window and its form
        // can still be read after they "closed". The flag is not cleared here; a test opening a
        // second window clears it itself.
        m_hooks->openApplyWindow = [this](std::unique_ptr<KQIPOApplyViewController> w) {
            m_window = std::move(w);
            m_window->closeWindow = [this] { m_windowClosed = true; };
            m_window->resize(620, 520);
            m_window->show();
        };
        m_hooks->userConfirmation = [this](const std::string&) { return true; };
        // Keeps a copy of the model and accepts. The copy stays until the next confirmation
        // replaces it.
        m_hooks->confirmPanel = [this](const KQDoveVideIPOApplyViewModel& model) {
            m_confirmed = model;
            return true;
        };
    }

    // The window goes first, while the session and the link it works with still exist; the skin
    // goes last, mirroring SetUp.
    void TearDown() override {
        m_window.reset();
        // The configurations belong to the process-wide default user and would otherwise reach the
        // next test.
        for (const auto& org : m_configuredOrgs)
            AppUser::defaultUser().setTradeConfigForOrg(nullptr, org);
        TradeLinkLocalBrokerTest::TearDown();
        m_skin.TearDown();
    }

    // Searches every prompt caught since the test began, whatever its success flag. A text that
    // was already caught matches at once, so a repeat has to be waited for by count.
    bool prompted(const QString& text) {
        return pumpUntil([&] {
            return std::any_of(m_prompts.begin(), m_prompts.end(),
                               [&](const auto& p) { return p.second == text; });
        });
    }

    // Trades with the local broker as its demo organisation `org`, logged in with that organisation's
    // account.
    void tradeAs(const std::string& org) {
        std::string account;
        for (const auto& ipo : m_desk->settings().ipoOrgs) {
            if (ipo.org == org) account = ipo.account;
        }
        ASSERT_FALSE(account.empty()) << org;
        const auto host = ServerHost::serverWithHost("127.0.0.1", m_desk->port());
        std::string message;
        ASSERT_TRUE(registry().creatTradeProxyForOrg(org, *host, &message)) << message;
        const auto proxy = session(org);
        ASSERT_TRUE(proxy);
        auto login = deskLogin();
        login->setUser_id(account);
        ASSERT_TRUE(proxy->tradeLogins(login));
        proxy->setIsLogining(true);
        // Organisation, link and account change together, because the session answers only for the
        // organisation in org. m_proxy keeps the link made in SetUp.
        m_session.org = org;
        m_session.proxy = proxy;
        m_session.account = std::make_shared<UserTradeAccountInfor>();
        m_session.account->setAe_account(account);
        m_session.account->setTradeaccount(account);
        m_session.account->setTradepassword(m_desk->settings().password);
        m_session.account->setBTradeLogin(true);
        // The organisation's trade configuration as the login downloads it: it asks for its own form.
        nlohmann::json document = m_desk->tradeConfig();
        // This entry decides which form class the apply window shows for the organisation.
        document["data"]["EIPOInfo"] = localmarket::BrokerIpoPages::eipoInfo(
            "", localmarket::BrokerIpoOrgs::applyViewType(org, m_desk->settings()));
        AppUser::defaultUser().setTrade_env(m_desk->settings().env);
        auto config = std::make_shared<JQWTradeConfig>();
        ASSERT_TRUE(config->readFromDic(document));
        AppUser::defaultUser().setTradeConfigForOrg(config, org);
        m_configuredOrgs.push_back(org);
    }

    // Gives the first matching index in the tab's list, which is also the row its click handlers
    // take, or -1 if none matches.
    int offerRow(NewStockBuyViewController& tab, const std::function<bool(const TradeStuctData&)>& test) {
        for (size_t i = 0; i < tab.dataSource().size(); ++i) {
            if (test(*tab.dataSource()[i])) return static_cast<int>(i);
        }
        return -1;
    }

    Skin m_skin;
    std::vector<std::string> m_configuredOrgs;
    std::shared_ptr<TradeProxy> m_proxy;
    TestIpoSession m_session;
    std::vector<std::pair<bool, QString>> m_prompts;
    std::vector<std::string> m_risks;
    bool m_acceptRisk = true;
    bool m_confirmCancel = true;
    bool m_windowClosed = false;
    std::unique_ptr<KQIPOApplyViewController> m_window;
    // Empty means that the common panel has not been asked in this test.
    std::optional<KQDoveVideIPOApplyViewModel> m_confirmed;
    // The screens' steps as the application's, but for those the test answers itself.
    const std::shared_ptr<IpoScreenHooks> m_hooks =
        std::make_shared<IpoScreenHooks>(IpoScreenHooks::screens());
};

}  // namespace kq::test
