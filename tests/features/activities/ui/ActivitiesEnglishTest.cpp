/*
 * Builds the activities window and then the contest screen with English text in force, and checks
 * that the words they show hold no Han. Both run against the fixture's loopback API and share one
 * picture cache. The match given to the contest screen comes from a real request, so its name is
 * the server's English answer too. The English scope is created before either screen and outlives
 * both.
 */
#include "features/activities/core/CompetitionTitles.h"
#include "features/activities/core/KQCompetitionLogic.h"
#include "features/activities/ui/ActivityPictureCache.h"
#include "features/activities/ui/KQCompetitionViewController.h"
#include "features/activities/ui/KQPopularActivitiesView.h"
#include "features/activities/ui/KQPopularActivitiesViewCell.h"
#include "features/activities/ui/KQPopularActivitiesViewContriller.h"
#include "localmarket/ActivityDesk.h"
#include "ui/controls/NSLabel.h"
#include "ui/controls/XQButton.h"

#include "ActivitiesScreensTest.h"
#include "EnglishScreens.h"

#include <QLabel>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace kq::test {
namespace {

using localmarket::ActivityDesk;

// The range runs from U+3400 to U+9FFF. Full-width punctuation lies outside it: a comma at U+FF0C
// or a full stop at U+3002 does not count as Han here.
bool holdsHan(const QString& text) {
    static const QRegularExpression han(QStringLiteral("[\\x{3400}-\\x{9FFF}]"));
    return text.contains(han);
}

// In English the activities and the contest show what the local market answers an English request with,
// and the contest's button the English table's text: no Han anywhere.
class ActivitiesEnglishTest : public ActivitiesScreensTest {};

TEST_F(ActivitiesEnglishTest, TheActivitiesAndTheContestReadInEnglish) {
    const EnglishScreens english(m_dir / "resources");
    const auto pictures = std::make_shared<ActivityPictureCache>();
    KQPopularActivitiesViewContriller activities(pictures);
    activities.setUrlOpener([](const std::string&) { return true; });
    QWidget window;
    window.resize(KQPopularActivitiesViewContriller::kWindowWidth,
                  KQPopularActivitiesViewContriller::kWindowHeight);
    activities.view()->setParent(&window);
    activities.view()->resize(window.size());
    activities.setWindow(&window);
    window.show();
    auto& list = *activities.mKQPopularActivitiesView();
    ASSERT_TRUE(pumpEventsUntil([&] { return list.numberOfRowsInTableView() == 20; }));
    ASSERT_TRUE(list.cellAt(0));
    EXPECT_EQ(list.cellAt(0)->nameLabel()->text().value_or(QString()), QStringLiteral("IPO Season No. 1"));
    for (size_t row = 0; row < list.numberOfRowsInTableView(); ++row) {
        const auto* cell = list.cellAt(row);
        // A row without a cell is skipped. Row 0 was asserted above, so at least one card is
        // checked.
        if (!cell) continue;
        EXPECT_FALSE(holdsHan(cell->nameLabel()->text().value_or(QString()))) << row;
        EXPECT_FALSE(holdsHan(cell->contentLabel()->text())) << row;
    }
    saveShot(window, "activities-window-en");

    // Success and failure store into the same pointer, so a failure that carries a reply ends the
    // wait as well and is caught by the match list check.
    std::shared_ptr<ResponseCurrentMatchList> reply;
    KQCompetitionLogic::requestCurrentMatchListWithScuccess([&](auto r) { reply = r; },
                                                            [&](auto r) { reply = r; });
    ASSERT_TRUE(pumpEventsUntil([&] { return reply != nullptr; }));
    ASSERT_TRUE(reply->matchLists() && !reply->matchLists()->empty());
    auto match = reply->matchLists()->front();
    EXPECT_EQ(match->name.value_or(""), ActivityDesk::kMatchNameEn);
    KQCompetitionViewController contest(match, pictures);
    contest.view()->show();
    const QString title = contest.button()->attributedTitle().string();
    EXPECT_EQ(title, QStringLiteral("Sign Up Now"));
    // Refused for want of a bound phone: the server's message is the English one.
    AppUser::defaultUser().setMobilePhone(std::string("13612345678"));
    // The app's user has a phone number while the fixture's m_serverPhone is still empty. The two
    // sides disagree, which is what brings the refusal from the server.
    contest.buttonAction();
    ASSERT_TRUE(pumpEventsUntil([&] { return !contest.lastPrompt().isEmpty(); }));
    EXPECT_EQ(contest.lastPrompt().toStdString(), ActivityDesk::kMsgBindFirstEn);
    saveShot(*contest.view(), "competition-sign-up-en");
    for (const auto& text : {title, contest.lastPrompt()})
        EXPECT_FALSE(holdsHan(text)) << text.toStdString();
}

}  // namespace
}  // namespace kq::test
