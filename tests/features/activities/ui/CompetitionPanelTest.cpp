/*
 * Presses the competition panel's button and checks what follows: its title, the prompt, the wish
 * for binding and the match's selected flag. Each panel test builds a match from JSON, opens a
 * controller on it and calls buttonAction; replies come back on the event loop, so the tests pump
 * events until a condition holds. The outcome of a press hangs on the phone being known in two
 * places, on the app's user and on the server, and the tests set these separately. The last test
 * leaves the panel out and asks KQCompetitionLogic for the match list.
 */
#include "features/activities/core/CompetitionTitles.h"
#include "features/activities/core/KQCompetitionLogic.h"
#include "features/activities/ui/ActivityPictureCache.h"
#include "features/activities/ui/KQCompetitionViewController.h"
#include "localmarket/ActivityDesk.h"
#include "peers/HttpApiPeer.h"
#include "ui/LocalizedText.h"
#include "ui/controls/XQButton.h"

#include "ActivitiesScreensTest.h"

#include <gtest/gtest.h>

namespace kq::test {
namespace {

using localmarket::ActivityDesk;

// The game code goes in as a number and the two registration codes as strings. These three choose
// the title: 1, "2", "0" gives the sign-up title.
std::shared_ptr<MatchInList> competitionMatch(int game, const char* regist, const char* signedUp) {
    return MatchInList::initWithDic(
        nlohmann::json{{"matchno", ActivityDesk::kMatchNo},
                       {"name", ActivityDesk::kMatchName},
                       {"matchstatus", {{"gamecode", game}, {"registcode", regist}}},
                       {"usermatchstatus", {{"registstatus", signedUp}}}});
}

class CompetitionPanelTest : public ActivitiesScreensTest {
protected:
    // Replaces the controller of an earlier call, so a reference kept from that call dangles. The
    // close callback just counts: the panel stays alive and can still be checked after it has
    // asked to close.
    KQCompetitionViewController& open(std::shared_ptr<MatchInList> match) {
        m_controller = std::make_unique<KQCompetitionViewController>(std::move(match), m_pictures);
        m_controller->setCloseWindow([this] { ++m_closes; });
        m_controller->view()->show();
        return *m_controller;
    }
    QString title() const { return m_controller->button()->attributedTitle().string(); }

    std::shared_ptr<ActivityPictureCache> m_pictures = std::make_shared<ActivityPictureCache>();
    std::unique_ptr<KQCompetitionViewController> m_controller;
    int m_closes = 0;
};

TEST_F(CompetitionPanelTest, TheButtonReadsWhatTheMatchStateCallsFor) {
    struct Case {
        int game;
        const char* regist;
        const char* signedUp;
        std::string_view title;
        const char* shot;
    };
    const std::vector<Case> cases = {
        {1, "2", "0", CompetitionTitles::kSignUp, "competition-sign-up"},
        {2, "1", "1", CompetitionTitles::kTradeNow, "competition-trade-now"},
        {3, "2", "0", CompetitionTitles::kViewMatch, "competition-view-match"},
    };
    // No phone is set here, so the press in the first row leaves the title alone and raises
    // wantsBinding; in the other two rows it changes neither.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shot);
        open(competitionMatch(c.game, c.regist, c.signedUp));
        EXPECT_EQ(title(), localizedText(c.title));
        saveShot(*m_controller->view(), c.shot);
        // Only "马上报名" acts: without a bound phone it asks for the binding road.
        m_controller->buttonAction();
        EXPECT_EQ(title(), localizedText(c.title));
        EXPECT_EQ(m_controller->wantsBinding(), c.title == CompetitionTitles::kSignUp);
    }
    // Same codes as the first row, yet the selected flag wins over them and the title becomes the
    // view-match one.
    auto selected = competitionMatch(1, "2", "0");
    selected->selected = true;
    open(selected);
    EXPECT_EQ(title(), localizedText(CompetitionTitles::kViewMatch));
}

TEST_F(CompetitionPanelTest, NoBoundPhoneClosesThePanelForTheBindingRoad) {
    auto& panel = open(competitionMatch(1, "2", "0"));
    int roads = 0;
    CompetitionBindingRoad road;
    // Plays the binding panel: it binds the phone on both sides, then signs up and pumps until the
    // reply is in. The sign-up is therefore finished when runBindingRoad returns, and the checks
    // after it need no wait.
    road.runBindingPanel = [&](CompetitionBindingRoad::SignUp signUp) {
        ++roads;
        bindServerPhone("13612345678");
        AppUser::defaultUser().setMobilePhone(std::string("13612345678"));
        std::optional<QString> next;
        bool done = false;
        signUp([&](const std::optional<QString>& title) {
            next = title;
            done = true;
        });
        // A failed ASSERT here leaves the lambda, not the test.
        ASSERT_TRUE(pumpEventsUntil([&] { return done; }));
        EXPECT_EQ(next.value_or(QString()), localizedText(CompetitionTitles::kViewMatch));
    };
    panel.setBindingRoad(road);
    // The press notes the wish and asks once to be closed; the road itself runs at runBindingRoad.
    panel.buttonAction();
    EXPECT_TRUE(panel.wantsBinding());
    EXPECT_EQ(m_closes, 1);
    panel.runBindingRoad();
    EXPECT_EQ(roads, 1);
    EXPECT_TRUE(panel.matchInList()->selected);
    EXPECT_TRUE(m_api->activityDesk().hasSignedUp("demo"));
}

TEST_F(CompetitionPanelTest, ARefusedSignUpShowsTheServersMessageAndKeepsTheTitle) {
    // The app knows a phone but the server has none bound, so the press gets past the binding step
    // and the desk refuses it.
    AppUser::defaultUser().setMobilePhone(std::string("13612345678"));
    auto& panel = open(competitionMatch(1, "2", "0"));
    panel.buttonAction();
    ASSERT_TRUE(pumpEventsUntil([&] { return !panel.lastPrompt().isEmpty(); }));
    EXPECT_EQ(panel.lastPrompt().toStdString(), ActivityDesk::kMsgBindFirst);
    EXPECT_EQ(title(), localizedText(CompetitionTitles::kSignUp));
    EXPECT_FALSE(panel.matchInList()->selected);

    // With the phone bound on the server too, a second press on the same panel goes through.
    bindServerPhone("13612345678");
    panel.buttonAction();
    ASSERT_TRUE(pumpEventsUntil([&] { return panel.matchInList()->selected; }));
    EXPECT_EQ(title(), localizedText(CompetitionTitles::kViewMatch));
    saveShot(*m_controller->view(), "competition-signed-up");
}

TEST_F(CompetitionPanelTest, TheMatchListOfTheShellsEntryComesFromTheDesk) {
    std::shared_ptr<ResponseCurrentMatchList> reply;
    // Both callbacks fill the same variable, so a failure ends the wait as well and shows up in
    // the result check.
    KQCompetitionLogic::requestCurrentMatchListWithScuccess([&](auto r) { reply = r; },
                                                            [&](auto r) { reply = r; });
    ASSERT_TRUE(pumpEventsUntil([&] { return reply != nullptr; }));
    ASSERT_EQ(reply->result(), 1);
    ASSERT_TRUE(reply->matchLists() && !reply->matchLists()->empty());
    EXPECT_EQ(reply->matchLists()->front()->name.value_or(""), ActivityDesk::kMatchName);

    // The array holds a number and a string where match objects belong: both are dropped, and the
    // list is present but empty.
    answer(std::string(ActivityDesk::kMatchListPath),
           peers::HttpApiPeer::json(R"({"result":1,"data":[1,"x"]})"));
    // Without this reset the next wait would end at once on the first reply.
    reply.reset();
    KQCompetitionLogic::requestCurrentMatchListWithScuccess([&](auto r) { reply = r; },
                                                            [&](auto r) { reply = r; });
    ASSERT_TRUE(pumpEventsUntil([&] { return reply != nullptr; }));
    ASSERT_TRUE(reply->matchLists());
    EXPECT_TRUE(reply->matchLists()->empty());
}

}  // namespace
}  // namespace kq::test
