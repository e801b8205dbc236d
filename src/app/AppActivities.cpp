/*
 * Runs the activities windows and the competition sign-up. openCurrentCompetition fetches the
 * match list and hands the first match, with competitionBindingRoad, to the competition panel. The
 * road opens its own modal panel around a navigation controller, and each finished screen pushes
 * the next: bind first, bind mobile, bound, then the sign-up callback. The callbacks can outlive
 * the panel, so they hold QPointers and check them before touching a screen.
 */
#include "app/AppActivities.h"

#include "features/account/ui/AccountNavigationController.h"
#include "features/account/ui/KQBindMobileViewController.h"
#include "features/account/ui/KQBindingSuccessViewController.h"
#include "features/activities/core/CompetitionTitles.h"
#include "features/activities/core/KQCompetitionLogic.h"
#include "features/activities/ui/KQCompetitionViewController.h"
#include "features/activities/ui/KQPopularActivitiesViewContriller.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "ui/LocalizedText.h"
#include "ui/ModalLoop.h"
#include "ui/Panel.h"
#include "ui/controls/XQButton.h"

#include <QPointer>

#include <memory>

namespace kq {
namespace {

// A missing phone and an empty one both count as none, so either sends the user to the binding
// screens.
bool competitionUserHasPhone() {
    const auto phone = AppUser::defaultUser().mobilePhone();
    return phone && !phone->empty();
}

// Pushes the binding screen; after a bind, the "绑定成功" screen whose "马上报名" signs up.
void pushCompetitionBindingScreens(QPointer<AccountNavigationController> navigation,
                                   CompetitionBindingRoad::SignUp signUp) {
    // The pointer turns null once the navigation controller is destroyed, which happens when the
    // modal run ends.
    if (!navigation) return;
    auto bind =
        std::make_unique<KQBindMobileViewController>(AppUser::defaultUser(), AppSetting::defaultSetting());
    bind->setCompliton([navigation, signUp] {
        if (!navigation) return;
        auto bound =
            std::make_unique<KQBindingSuccessViewController>(KQBindingSuccessViewController::kTypePhoneBound);
        bound->setButtonTitle(localizedText(CompetitionTitles::kSignUp));
        KQBindingSuccessViewController* screen = bound.get();
        QPointer<XQButton> button(screen->confirmButton());
        bound->setCompliton([navigation, signUp, screen, button](XQButton* pressed) {
            // The button's title serves as the state. Once a reply has set another title through
            // `next`, a further press no longer matches and starts no second sign-up.
            if (!pressed || pressed->attributedTitle().string() != localizedText(CompetitionTitles::kSignUp))
                return;
            // The phone is read again at the press, not taken from the binding just finished.
            // While the user still has none, a new binding screen is pushed on the same stack with
            // the same `signUp`.
            if (!competitionUserHasPhone()) {
                pushCompetitionBindingScreens(navigation, signUp);
                return;
            }
            screen->startLoading();
            signUp([screen, button](const std::optional<QString>& next) {
                // The screen lives while its button does: both go with the panel.
                if (!button) return;
                screen->stopLoading();
                // Without a `next` the sign-up title stays, so the button can be pressed again to
                // retry.
                if (next) screen->setButtonTitle(*next);
            });
        });
        navigation->pushViewController(std::move(bound), localizedText("绑定成功"));
    });
    navigation->pushViewController(std::move(bind), localizedText("绑定手机"));
}

}  // namespace

void openPopularActivities(std::shared_ptr<ActivityPictureCache> pictures) {
    KQPopularActivitiesViewContriller::runModal(std::move(pictures));
}

void openCurrentCompetition(std::shared_ptr<ActivityPictureCache> pictures) {
    KQCompetitionLogic::requestCurrentMatchListWithScuccess(
        [pictures = std::move(pictures)](std::shared_ptr<ResponseCurrentMatchList> reply) {
            const auto& matches = reply->matchLists();
            // Only the first match is used: of three matches, the second and third are ignored
            // here.
            if (!matches || matches->empty()) return;
            KQCompetitionViewController::showCompetition(matches->front(), competitionBindingRoad(),
                                                         pictures);
        },
        [](std::shared_ptr<ResponseCurrentMatchList>) {});
}

CompetitionBindingRoad competitionBindingRoad() {
    CompetitionBindingRoad road;
    road.runBindingPanel = [](CompetitionBindingRoad::SignUp signUp) {
        auto root =
            std::make_unique<KQBindingSuccessViewController>(KQBindingSuccessViewController::kTypeBindFirst);
        KQBindingSuccessViewController* first = root.get();
        auto navigation = std::make_unique<AccountNavigationController>(std::move(root), QString());
        // Taken before the panel runs, so that a completion arriving after this function has
        // returned finds null instead of a dead controller. `first` stays valid after the move
        // above because the object itself does not move, only its ownership.
        QPointer<AccountNavigationController> shownNavigation(navigation.get());
        first->setCompliton(
            [shownNavigation, signUp](XQButton*) { pushCompetitionBindingScreens(shownNavigation, signUp); });
        auto panel = std::make_unique<Panel>(Panel::kStyleTitled | Panel::kStyleClosable);
        panel->setContentView(std::unique_ptr<QWidget>(navigation->view()));
        panel->resize(KQBindingSuccessViewController::kWidth,
                      KQBindingSuccessViewController::kHeight + AccountNavigationController::kBarHeight);
        // Closing the window has to end the modal loop too; otherwise the run below would not
        // return on a close.
        panel->setWindowShouldClose([] {
            ModalLoop::stopModal();
            return true;
        });
        ModalLoop::run(panel.get());
        // The panel ends here, while the navigation controller declared before it still exists.
        panel.reset();
    };
    return road;
}

}  // namespace kq
