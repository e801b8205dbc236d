/*
 * Builds the IPO centre against a test HTTP peer whose answers have wrong JSON kinds, very many
 * rows, odd links or a very large body, and checks what is then shown and opened. A test sets its
 * replies first, calls makeCentre(), and waits in settle() before it reads the screen. Documents
 * and stocks to open are both recorded in m_opened, so one check covers the two.
 */
#include "features/ipo/ui/KQIPOViewController.h"
#include "features/ipo/ui/KQIPO_A_MarketContentViewCell.h"
#include "features/ipo/ui/KQIPO_A_MarketContentViewController.h"
#include "features/ipo/ui/KQIPO_HK_MarketContentViewController.h"
#include "features/ipo/ui/KQIPO_HK_MarketViewController.h"

#include "MainApiPeer.h"
#include "ScreenTest.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "http/ResponseServersDomain.h"
#include "localmarket/IpoDesk.h"
#include "peers/HttpApiPeer.h"
#include "platform/Bundle.h"
#include "platform/HttpClient.h"
#include "support/QuietPort.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kq {
namespace {

using localmarket::IpoDesk;
using nlohmann::json;
using peers::HttpApiPeer;

// Replies a hostile or broken server might send; the centre must show what it can and open nothing.
class IpoHostileRepliesTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        AppUser::resetForTesting();
        std::string error;
        ASSERT_TRUE(m_peer.start({}, &error)) << error;
    }
    // The centre goes first, while the peer, m_user and m_opened that its hooks and requests use
    // are still there.
    void TearDown() override {
        m_centre.reset();
        m_peer.stop();
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }
    void replyHome(const json& body) {
        m_peer->reply("POST", std::string(IpoDesk::kHomePath), HttpApiPeer::json(body.dump()));
    }
    void replyBrief(const json& body) {
        m_peer->reply("POST", std::string(IpoDesk::kBriefPath), HttpApiPeer::json(body.dump()));
    }
    KQIPOViewController& makeCentre() {
        IpoCentreHooks hooks;
        hooks.user = &m_user;
        hooks.setting = &AppSetting::defaultSetting();
        hooks.reference = test::quietPort();
        hooks.openDocument = [this](const std::string& address) { m_opened.push_back(address); };
        hooks.showStock = [this](const std::string& code) { m_opened.push_back("stock " + code); };
        m_centre = std::make_unique<KQIPOViewController>(std::move(hooks));
        m_centre->view()->resize(1280, 700);
        m_centre->view()->show();
        return *m_centre;
    }
    KQIPO_HK_MarketViewController& pane() { return m_centre->hongKongPage().detailPane(); }
    KQIPO_A_MarketContentViewController& briefTable() { return pane().briefTab().AllView(); }
    // Waits until the page's home exchange has come back (its failure included) and the brief it may have
    // started has too.
    void settle() {
        // The home answer is part of the condition because inFlight() is also 0 before a brief has
        // been asked for; that half alone could hold at once.
        ASSERT_TRUE(test::pumpEventsUntil([&] {
            return m_centre->hongKongPage().homeAnswers() > 0 && pane().briefTab().loader().inFlight() == 0;
        }));
    }

    test::MainApiPeer m_peer;
    std::vector<std::string> m_opened;
    AppUser m_user;  // the screens' signed-in user, outliving them
    std::unique_ptr<KQIPOViewController> m_centre;
};

TEST_F(IpoHostileRepliesTest, WrongJsonKindsShowNothingAndCrashNothing) {
    // The four bodies go wrong at different depths: an array in place of the object, text in place
    // of data, a row with a mistyped code next to a bare number, and a well-shaped row whose code
    // is empty and whose result is text.
    for (const json& home :
         {json::array({1, 2}), json{{"result", 1}, {"data", "text"}},
          json{{"result", 1}, {"data", {{"listedstocks", {{{"code", {1}}, {"ipoprice", "x"}}, 3}}}}},
          json{{"result", "1"}, {"data", {{"listedstocks", {{{"code", ""}}}}}}}}) {
        SCOPED_TRACE(home.dump());
        replyHome(home);
        replyBrief({{"result", 1}, {"data", {{"issuanceinfo", {1, 2}}, {"investorinfo", "x"}}}});
        m_peer->clearLog();
        m_opened.clear();
        auto& centre = makeCentre();
        settle();
        EXPECT_TRUE(pane().stockCode().empty());
        EXPECT_TRUE(m_opened.empty());
        // Called directly for row 0, whether or not the reply left a row there to double-click.
        centre.hongKongPage().panels().alreadyListedView().tableViewDoubleAction(0);
        EXPECT_TRUE(m_opened.empty());
        m_centre.reset();
    }
}

TEST_F(IpoHostileRepliesTest, TenThousandRowsFillTheTables) {
    json rows = json::array();
    for (int i = 0; i < 10000; ++i)
        rows.push_back({{"code", "E" + std::to_string(80000 + i)}, {"name", "N"}});
    // The same rows go under three keys, with codes from E80000 to E89999. The listed table must
    // keep all 10000, and the pane must take the first code, E80000.
    replyHome(
        {{"result", 1}, {"data", {{"applystocks", rows}, {"listingstocks", rows}, {"listedstocks", rows}}}});
    replyBrief({{"result", 1}, {"data", {{"managerinfo", json::array()}}}});
    auto& centre = makeCentre();
    settle();
    EXPECT_EQ(centre.hongKongPage().panels().alreadyListedView().numberOfRows(), 10000);
    EXPECT_EQ(pane().stockCode(), "E80000");
}

TEST_F(IpoHostileRepliesTest, ProspectusLinksOpenOnlyWhenHttpOrHttps) {
    const json home = {{"result", 1}, {"data", {{"listedstocks", {{{"code", "E02001"}}}}}}};
    // The third link has an accepted scheme but no "//" and host after it, so a check of the
    // scheme alone would let it through. The last one shows that a proper link still opens.
    for (const auto& [link, opens] :
         std::vector<std::pair<std::string, bool>>{{"javascript:alert(1)", false},
                                                   {"file:///etc/passwd", false},
                                                   {"http:evil", false},
                                                   {"https://127.0.0.1/web/doc/prospectus.pdf", true}}) {
        SCOPED_TRACE(link);
        replyHome(home);
        replyBrief({{"result", 1}, {"data", {{"issuanceinfo", {{"code", "E02001"}, {"link", link}}}}}});
        m_peer->clearLog();
        m_opened.clear();
        makeCentre();
        settle();
        const auto& rows = briefTable().dataSource();
        // rows.size() stands for "not found", which the ASSERT_LT below turns into a failure.
        // Looking the row up by its localized name keeps the test independent of the row order.
        size_t prospectus = rows.size();
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].name == LocalizedString("NewStock_zgsms")) prospectus = i;
        }
        ASSERT_LT(prospectus, rows.size());
        auto* cell = briefTable().cellAt(prospectus);
        ASSERT_NE(cell, nullptr);
        cell->sycsButtonAction();
        EXPECT_EQ(m_opened.size(), opens ? 1u : 0u);
        m_centre.reset();
    }
}

TEST_F(IpoHostileRepliesTest, AFiftyMegabyteBodyIsRefused) {
    HttpApiPeer::Reply huge;
    huge.contentType = "application/json";
    // This is 50 * 1048576 = 52428800 bytes. The content type is JSON, so the empty table can't be
    // put down to a wrong type.
    huge.streamedBytes = uint64_t{50} << 20;
    m_peer->reply("POST", std::string(IpoDesk::kHomePath), huge);
    auto& centre = makeCentre();
    settle();
    EXPECT_EQ(centre.hongKongPage().panels().alreadyListedView().numberOfRows(), 0);
    EXPECT_TRUE(pane().stockCode().empty());
}

}  // namespace
}  // namespace kq
