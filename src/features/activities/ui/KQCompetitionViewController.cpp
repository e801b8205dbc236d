/*
 * Shows one competition in a modal panel and takes the user through signing up. The match's state
 * decides the button's title, and the title decides whether a press does anything. With a bound
 * phone the press sends the sign-up; otherwise the panel closes, showCompetition sees the request
 * for binding and runs the binding road, which comes back to the same signUp. A success is
 * recorded in the shared match object, so it outlasts the controller.
 */
#include "features/activities/ui/KQCompetitionViewController.h"

#include "features/activities/core/CompetitionTitles.h"
#include "features/activities/core/KQCompetitionLogic.h"
#include "features/activities/ui/ActivityPictureCache.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/OBCConvertor.h"
#include "ui/Fonts.h"
#include "ui/ImageUtils.h"
#include "ui/LocalizedText.h"
#include "ui/ModalLoop.h"
#include "ui/Panel.h"
#include "ui/ViewHelpers.h"
#include "ui/controls/XQButton.h"
#include "ui/controls/XQPromptView.h"

#include <QLabel>
#include <QPixmap>
#include <QPointer>

#include <mutex>

namespace kq {
namespace {

// One picture address shared by all controllers; the lock lets it be set and read from different
// threads.
struct CompetitionPicture {
    std::mutex mutex;
    std::string address;  // guarded by mutex
};

CompetitionPicture& competitionPicture() {
    static CompetitionPicture picture;
    return picture;
}

QString competitionTitleText(std::string_view key) {
    return localizedText(key);
}

// An empty number counts as no phone.
bool competitionHasBoundPhone() {
    const auto phone = AppUser::defaultUser().mobilePhone();
    return phone && !phone->empty();
}

}  // namespace

KQCompetitionViewController::KQCompetitionViewController(std::shared_ptr<MatchInList> match,
                                                         std::shared_ptr<ActivityPictureCache> pictures)
    : m_matchInList(std::move(match)), m_pictures(std::move(pictures)) {}

void KQCompetitionViewController::setPictureAddress(std::string address) {
    auto& picture = competitionPicture();
    std::lock_guard lock(picture.mutex);
    picture.address = std::move(address);
}

std::string KQCompetitionViewController::pictureAddress() {
    auto& picture = competitionPicture();
    std::lock_guard lock(picture.mutex);
    return picture.address;
}

// Created on first use, which may come before the view is built. Until addSubViews hands it to the
// view, m_pendingButton owns it and m_button only points to it.
XQButton* KQCompetitionViewController::button() {
    if (!m_button) {
        QFont font = Fonts::systemFontOfSize(kButtonFontSize);
        m_pendingButton =
            XQButton::highlightButtonWithTitle(competitionTitleText(CompetitionTitles::kApplyNow),
                                               kButtonColor, TextAttributes{font, QColor(Qt::white)});
        m_button = m_pendingButton.get();
        m_button->addTarget([this] { buttonAction(); });
    }
    return m_button;
}

void KQCompetitionViewController::setBackgroundColor() {
    ViewHelpers::setBackgroundColor(view(), QColor(Qt::white));
}

void KQCompetitionViewController::addSubViews() {
    QWidget* root = view();
    root->resize(kWidth, kHeight);
    m_imageView = new QLabel(root);
    m_imageView->setScaledContents(true);
    XQButton* action = button();
    // The parent is set before the release below, so the button has an owner throughout; without
    // the release both would delete it.
    action->setParent(root);
    m_pendingButton.release();  // owned by the view from here
}

void KQCompetitionViewController::layoutSubViews() {
    // The picture and the button are set up together in addSubViews, so this check covers both.
    if (!m_imageView) return;
    const int w = view()->width();
    m_imageView->setGeometry(0, 0, w, kPictureHeight);
    // At the width of 480 the button starts at x = 150 and y = 249 and ends at y = 281, inside the
    // height of 320.
    m_button->setGeometry((w - kButtonWidth) / 2, kPictureHeight + kButtonGap, kButtonWidth, kButtonHeight);
}

void KQCompetitionViewController::initialize() {
    layoutSubViews();
    // The placeholder must come before loadImage: a kept picture is delivered inside that call,
    // and a later placeholder would cover it.
    m_imageView->setPixmap(QPixmap::fromImage(ImageUtils::imageWithName(kPlaceholderImage)));
    // A fetch can outlast the panel; the guarded pointer turns null once the label is deleted.
    QPointer<QLabel> imageView(m_imageView);
    if (m_pictures) {
        m_pictures->loadImage(pictureAddress(), [imageView](const QImage& image) {
            if (imageView) imageView->setPixmap(QPixmap::fromImage(image));
        });
    }
    // The button acts on its title, so the title is in place before the user can press it.
    updateUIState();
}

void KQCompetitionViewController::updateUIState() {
    if (!m_matchInList) return;
    const auto titles = CompetitionTitles::titlesFor(*m_matchInList);
    button()->show();
    // Stored on the match for signUp, which reads it when the server accepts.
    m_matchInList->selectedTitle = std::string(titles.afterSignUp);
    // A match already signed up for through this object shows the later title, whatever its state
    // gives for now.
    const std::string_view title = m_matchInList->selected ? titles.afterSignUp : titles.now;
    button()->updateAttributedTitle(competitionTitleText(title), std::nullopt);
}

void KQCompetitionViewController::buttonAction() {
    updateApplyButton(button());
}

void KQCompetitionViewController::updateApplyButton(XQButton* pressed) {
    if (!pressed || !m_matchInList) return;
    // Compares the text on show, so titles must be set through the same localization as here.
    // After a success the title differs and further presses do nothing.
    if (pressed->attributedTitle().string() != competitionTitleText(CompetitionTitles::kSignUp)) return;
    if (!competitionHasBoundPhone()) {
        bindingMobile();
        return;
    }
    QPointer<XQButton> shown(pressed);
    signUp([shown](const std::optional<QString>& next) {
        // A refusal brings no title, so the old one stays and the user can press again.
        if (shown && next) shown->updateAttributedTitle(*next, std::nullopt);
    });
}

// Needs m_matchInList to be set; it is dereferenced without a check.
void KQCompetitionViewController::signUp(std::function<void(const std::optional<QString>&)> done) {
    // Expires with the controller, so the refusal callback can tell whether `this` may still be
    // used.
    const std::weak_ptr<bool> alive = m_alive;
    // Held by the success callback, so the sign-up is recorded even if the controller is gone by
    // then.
    const std::shared_ptr<MatchInList> match = m_matchInList;
    KQCompetitionLogic::applyCompetitionWithMatchNo(
        match->matchno,
        [match, done](std::shared_ptr<ResponseApplyCompetition>) {
            match->selected = true;
            if (done) done(competitionTitleText(match->selectedTitle));
        },
        [this, alive, done](std::shared_ptr<ResponseApplyCompetition> reply) {
            // A refusal says why: the server's message, not silence.
            const QString message = QString::fromStdString(reply->msg());
            // Only this line touches the controller; the prompt and `done` work without it.
            if (!alive.expired()) m_lastPrompt = message;
            if (!message.isEmpty()) XQPromptView::showError(message);
            if (done) done(std::nullopt);
        });
}

void KQCompetitionViewController::bindingMobile() {
    // The competition panel closes first; its opener then runs the binding road.
    m_wantsBinding = true;
    // The flag is set before this call because showCompetition reads it once the modal loop has
    // ended.
    if (m_closeWindow) m_closeWindow();
}

void KQCompetitionViewController::runBindingRoad() {
    // Cleared first, so one request runs the road once.
    m_wantsBinding = false;
    if (!m_road.runBindingPanel) return;
    const std::weak_ptr<bool> alive = m_alive;
    m_road.runBindingPanel([this, alive](CompetitionBindingRoad::SignUpDone done) {
        // The binding screens may keep this callback longer than the controller lives; answering
        // with no title still lets their spinner stop.
        if (alive.expired()) {
            if (done) done(std::nullopt);
            return;
        }
        signUp([done](const std::optional<QString>& next) {
            if (done) done(next);
        });
    });
}

void KQCompetitionViewController::showCompetition(std::shared_ptr<MatchInList> match,
                                                  CompetitionBindingRoad road,
                                                  std::shared_ptr<ActivityPictureCache> pictures) {
    if (!match) return;
    // Declared before the panel and kept to the end of the function, as the panel's callbacks and
    // the binding road both use it.
    auto controller = std::make_unique<KQCompetitionViewController>(match, std::move(pictures));
    controller->setBindingRoad(std::move(road));
    std::string title = match->name.value_or(std::string());
    if (AppSetting::defaultSetting().lang() == 2) title = OBCConvertor::getInstance().s2t(title);
    auto panel = std::make_unique<Panel>(Panel::kStyleTitled | Panel::kStyleClosable);
    panel->setWindowTitle(QString::fromStdString(title));
    // Hands the view to the panel, which deletes it; the controller's pointers to the button and
    // picture are not to be used after that.
    panel->setContentView(std::unique_ptr<QWidget>(controller->view()));
    panel->resize(kWidth, kHeight);
    // Closing the window by its own control must also end the loop, or the run below would not
    // return.
    panel->setWindowShouldClose([] {
        ModalLoop::stopModal();
        return true;
    });
    // The close callback stays in the controller after the panel is deleted, so it holds a guarded
    // pointer.
    QPointer<Panel> shown(panel.get());
    controller->setCloseWindow([shown] {
        ModalLoop::stopModal();
        if (shown) shown->hide();
    });
    ModalLoop::run(panel.get());
    const bool binding = controller->wantsBinding();
    // The panel goes first: it holds the controller's view.
    panel.reset();
    // Runs with the panel's widgets already gone, so neither the road nor signUp may touch them.
    // The controller lives until the binding panel closes; a sign-up still awaiting its reply then
    // finishes without it.
    if (binding) controller->runBindingRoad();
}

}  // namespace kq
