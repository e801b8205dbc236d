/*
 * Walks the competition's panels as a user would, against a local API server, and checks both what
 * the panels show and what the server's desks recorded. The panels are modal, so a test hands its
 * clicks to a StepDriver before it opens one; each step looks for its controls and returns false
 * until they are there. SetUp points the process's hosts and CA file at the server and signs in a
 * demo user on both sides, and TearDown undoes this.
 */
#include "ScreenTest.h"

#include "app/AppActivities.h"
#include "app/MainViewController.h"
#include "features/activities/core/CompetitionTitles.h"
#include "features/activities/core/KQCompetitionLogic.h"
#include "features/activities/core/MatchInList.h"
#include "foundation/AppUser.h"
#include "http/ResponseServersDomain.h"
#include "localmarket/ActivityDesk.h"
#include "localmarket/DemoAccounts.h"
#include "localmarket/LocalApiServer.h"
#include "platform/HttpClient.h"
#include "ui/LocalizedText.h"
#include "ui/Panel.h"
#include "ui/controls/XQButton.h"
#include "ui/controls/XQPromptView.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace kq::test {
namespace {

class CompetitionRoadTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        AppUser::resetForTesting();
        m_api = std::make_unique<localmarket::LocalApiServer>(
            localmarket::DemoAccounts::parse("demo:demo1234"), m_dir / "ca");
        std::string error;
        ASSERT_TRUE(m_api->start(0, {}, &error)) << error;
        m_previousCaFile = HttpClient::caFile();
        HttpClient::setCaFile(m_api->caCertFile().string());
        ResponseServersDomain::Hosts hosts;
        // Read only after start has succeeded. The scheme is cut off, since the host setting takes
        // host and port alone.
        const std::string base = m_api->baseUrl();
        hosts.mainApiHost = base.substr(base.find("://") + 3);
        ResponseServersDomain::setHosts(hosts);
        AppUser& user = AppUser::defaultUser();
        user.setUid("demo");
        user.setSession("s-demo");
        user.setLedrinox(true);
        // The desk must know the session set on the user above; the two strings have to match for
        // its requests to be taken as those of "demo".
        m_api->activityDesk().rememberSession("s-demo", "demo");
    }
    void TearDown() override {
        // Prompts are windows of their own and could outlast the test, so they go before the
        // server and the user are reset.
        XQPromptView::dismissAll();
        m_api->stop();
        HttpClient::setCaFile(m_previousCaFile);
        ResponseServersDomain::setHosts({});
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }
    // Finds the first visible panel among the application's windows, or null. The helpers below
    // search only inside it, so they count on one panel being shown at a time.
    static Panel* shownPanel() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* panel = dynamic_cast<Panel*>(widget); panel && panel->isVisible()) return panel;
        }
        return nullptr;
    }
    // Matches the whole title of a visible button. Null covers both no panel and no such button
    // yet, which a step takes as a reason to be tried again.
    static XQButton* buttonTitled(const QString& title) {
        Panel* panel = shownPanel();
        if (!panel) return nullptr;
        for (QWidget* child : panel->findChildren<QWidget*>()) {
            auto* button = dynamic_cast<XQButton*>(child);
            if (button && button->isVisible() && button->attributedTitle().string() == title) return button;
        }
        return nullptr;
    }
    static QLineEdit* fieldWithPlaceholder(const QString& placeholder) {
        Panel* panel = shownPanel();
        if (!panel) return nullptr;
        for (QLineEdit* field : panel->findChildren<QLineEdit*>()) {
            if (field->isVisible() && field->placeholderText() == placeholder) return field;
        }
        return nullptr;
    }

    std::unique_ptr<localmarket::LocalApiServer> m_api;
    std::string m_previousCaFile;
};

TEST_F(CompetitionRoadTest, BindFirstThenBindThePhoneThenSignUpFromTheLastScreen) {
    const std::string phone = "13612345678";
    const QString signUpTitle = localizedText(CompetitionTitles::kSignUp);
    StepDriver steps({
        [] {
            XQButton* bindNow = buttonTitled(localizedText("现在绑定"));
            if (bindNow) bindNow->click();
            return bindNow != nullptr;
        },
        [&] {
            // Both controls are looked up before anything is typed; a step that typed first and
            // then returned false would type the number twice.
            QLineEdit* number = fieldWithPlaceholder(localizedText("请输入手机号"));
            XQButton* getCode = buttonTitled(localizedText("获取验证码"));
            if (!number || !getCode) return false;
            QTest::keyClicks(number, QString::fromStdString(phone));
            getCode->click();
            return true;
        },
        [&] {
            // The code is read from the server's desk, which has none until the request from the
            // step before has arrived, so an empty code means try again.
            const std::string sms = m_api->accountSettingsDesk().lastSmsCode(phone);
            QLineEdit* code = fieldWithPlaceholder(localizedText("请输入验证码"));
            XQButton* bind = buttonTitled(localizedText("绑定"));
            if (sms.empty() || !code || !bind) return false;
            QTest::keyClicks(code, QString::fromStdString(sms));
            bind->click();
            return true;
        },
        [&] {
            XQButton* signUp = buttonTitled(signUpTitle);
            if (!signUp) return false;
            // The sign-up button follows the binding, so by now the phone must stand on the user
            // record as well as on the server.
            EXPECT_EQ(AppUser::defaultUser().mobilePhone().value_or(""), phone);
            signUp->click();
            return true;
        },
        [&] {
            // This title is the text handed to done after the sign-up was accepted, so seeing it
            // shows that the answer came back to the panel. Closing the panel lets runBindingPanel
            // return.
            if (!buttonTitled(localizedText(CompetitionTitles::kViewMatch))) return false;
            shownPanel()->close();
            return true;
        },
    });
    // A guard only: a road that stops somewhere still ends, and the steps left say where.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (Panel* panel = shownPanel()) panel->close();
    });
    guard.start(20000);
    int signUps = 0;
    // Does not return until the panel is closed, which is why the steps and the guard are set up
    // above it and the results are checked below.
    competitionBindingRoad().runBindingPanel([&](CompetitionBindingRoad::SignUpDone done) {
        ++signUps;
        KQCompetitionLogic::applyCompetitionWithMatchNo(
            std::string(localmarket::ActivityDesk::kMatchNo),
            [done](std::shared_ptr<ResponseApplyCompetition>) {
                // A text tells the panel that the sign-up went through and becomes its button's
                // title; the failure callback passes nullopt instead.
                done(localizedText(CompetitionTitles::kViewMatch));
            },
            [done](std::shared_ptr<ResponseApplyCompetition>) { done(std::nullopt); });
    });
    EXPECT_TRUE(steps.finished()) << steps.left() << " steps left";
    // One click must lead to one request, even though the panel has passed through several
    // screens.
    EXPECT_EQ(signUps, 1);
    EXPECT_EQ(m_api->accountSettingsDesk().boundPhone("demo"), phone);
    EXPECT_TRUE(m_api->activityDesk().hasSignedUp("demo"));
}

// The main window's competition entry asks the activity desk for the current match and opens its panel,
// titled with the match's name; a match handed over opens as it is. Each panel is modal until closed.
TEST_F(CompetitionRoadTest, TheMainWindowOpensTheDesksCurrentMatchAndAGivenOne) {
    std::vector<QString> titles;
    const auto closeTheMatch = [&] {
        Panel* panel = shownPanel();
        // The sign-up button shows that the match has been loaded into the panel; the title is
        // read only then, and before the panel is closed.
        if (!panel || !buttonTitled(localizedText(CompetitionTitles::kSignUp))) return false;
        titles.push_back(panel->windowTitle());
        panel->close();
        return true;
    };
    // A guard only: a panel that never shows its match still closes, and the titles say so.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (Panel* panel = shownPanel()) panel->close();
    });
    // One guard covers both panels of this test, hence twice the time given to the single road
    // above.
    guard.start(40000);
    StepDriver current({closeTheMatch});
    MainViewController::shareInstance().requestMatchlist();
    // The match list is asked for over the network and the call returns before the panel opens, so
    // events are pumped until the step has run. The given match below needs no such wait.
    EXPECT_TRUE(pumpEventsUntil([&] { return current.finished(); }));
    const std::string_view deskMatch = localmarket::ActivityDesk::kMatchName;
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles.front(), QString::fromUtf8(deskMatch.data(), static_cast<qsizetype>(deskMatch.size())));

    // A new driver with the same step; the titles go on collecting in one list, so the second
    // panel's title is the last of two.
    StepDriver given({closeTheMatch});
    MainViewController::shareInstance().showCompetition(
        MatchInList::initWithDic(nlohmann::json{{"matchno", "M202701"},
                                                {"name", "美股模拟交易大赛"},
                                                {"matchstatus", {{"gamecode", 1}, {"registcode", "2"}}},
                                                {"usermatchstatus", {{"registstatus", "0"}}}}));
    EXPECT_TRUE(given.finished());
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles.back(), QStringLiteral("美股模拟交易大赛"));
}

}  // namespace
}  // namespace kq::test
