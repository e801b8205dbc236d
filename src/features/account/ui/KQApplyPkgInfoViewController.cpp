/*
 * Sends one application for the free real-time package and reports the answer in alerts. runModal
 * owns the controller and runs it in a panel; pressing apply checks the user's phone, runs the
 * phone registration as a nested modal panel when there is none, and then reaches applyPkg. The
 * loading flag guards against a second application while one is waiting, so startLoading and
 * stopLoading have to stay paired on each path. An answer that ends the matter closes the window
 * through the hook set by runModal, while other failures leave it open for another try.
 */
#include "features/account/ui/KQApplyPkgInfoViewController.h"

#include "features/account/ui/JZVRegisterViewController.h"
#include "features/account/ui/PreferenceFormParts.h"
#include "foundation/AppUser.h"
#include "foundation/Tools.h"
#include "platform/Log.h"
#include "ui/LocalizedText.h"
#include "ui/ModalLoop.h"
#include "ui/Panel.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/controls/KQIndicatorView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <stdexcept>

namespace kq {

namespace {

constexpr uint64_t kApplyPanelStyle = 32771;

// A modal panel of the account windows around `content`, ended by its close button.
std::unique_ptr<Panel> applyPanelFor(QWidget* content, const QSize& size) {
    // The panel takes ownership of `content`, so a view passed in dies with the panel and must not
    // be deleted elsewhere. Its close button has to stop the modal loop, or ModalLoop::run would
    // go on waiting after the panel had closed.
    auto panel = Panel::customPanelWithStyle(kApplyPanelStyle);
    panel->closedButtonOnly(true);
    panel->setContentView(std::unique_ptr<QWidget>(content));
    panel->resize(size);
    panel->setWindowShouldClose([] {
        ModalLoop::stopModal();
        return true;
    });
    return panel;
}

// Every alert of the application window: titled "提示", closed by "确定".
void showApplyWindowAlert(const std::string& message) {
    Tools::showAlertWithErrorMsg(message, localizedText("提示").toStdString(),
                                 localizedText("确定").toStdString());
}

}  // namespace

// The user is required because the phone check and the used-up flag go through it without a
// further test; the service callbacks are optional and tested where they are called.
KQApplyPkgInfoViewController::KQApplyPkgInfoViewController(PackageOfferServices services)
    : m_services(std::move(services)) {
    if (!m_services.user)
        throw std::invalid_argument("KQApplyPkgInfoViewController needs the signed-in user");
}

void KQApplyPkgInfoViewController::runModal(PackageOfferServices services) {
    auto controller = std::make_unique<KQApplyPkgInfoViewController>(std::move(services));
    auto panel = applyPanelFor(controller->view(), QSize(kWidth, kHeight));
    QPointer<Panel> shown(panel.get());
    // The guarded pointer lets the hook run when the panel is already gone. Stopping the loop
    // makes the run call below return; hiding takes the panel off the screen at once.
    controller->setCloseWindow([shown] {
        ModalLoop::stopModal();
        if (shown) shown->hide();
    });
    ModalLoop::run(panel.get());
    // The panel goes first: it holds the controller's view.
    panel.reset();
}

void KQApplyPkgInfoViewController::addSubViews() {
    QWidget* root = view();
    root->setMinimumSize(kWidth, kHeight);
    auto* column = preferenceLayout<QVBoxLayout>(root);
    column->setContentsMargins(24, 30, 24, 20);
    auto* title = adoptByParent(std::make_unique<QLabel>(localizedText("免费获取港股实时行情")), root);
    title->setAlignment(Qt::AlignCenter);
    paintPreferenceLabel(title, ThemeColors::colorWithName("g-appColor"));
    auto* text = adoptByParent(std::make_unique<QLabel>(localizedText("ApplyPkgExplanation")), root);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    paintPreferenceLabel(text, ThemeColors::colorWithName("g-appSecondColor"));
    column->addWidget(title);
    column->addWidget(text, 1);
    // The buttons get a row widget of their own so that the spinner can sit directly left of them,
    // with the stretch pushing all three to the right edge.
    auto buttons = std::make_unique<QWidget>();
    auto* row = preferenceLayout<QHBoxLayout>(buttons.get());
    row->setContentsMargins(0, 0, 0, 0);
    m_applyLaterButton =
        adoptByParent(std::make_unique<QPushButton>(localizedText("稍后申请")), buttons.get());
    m_applyNowButton = adoptByParent(std::make_unique<QPushButton>(localizedText("立即申请")), buttons.get());
    // In the panel the first push button would take Return as its own and close the window: Return
    // belongs to neither.
    for (QPushButton* button : {m_applyLaterButton, m_applyNowButton})
        button->setAutoDefault(false);
    m_loadingView = adoptByParent(std::make_unique<KQIndicatorView>(), buttons.get());
    m_loadingView->setFixedSize(20, 20);
    // The spinner starts idle; startLoading turns it on together with the flag and the disabled
    // button.
    m_loadingView->stopLoading();
    row->addStretch(1);
    row->addWidget(m_loadingView);
    row->addWidget(m_applyLaterButton);
    row->addWidget(m_applyNowButton);
    column->addWidget(buttons.release());
    QObject::connect(m_applyNowButton, &QPushButton::clicked, this, [this] { applyNowAction(); });
    QObject::connect(m_applyLaterButton, &QPushButton::clicked, this, [this] { applyLaterAction(); });
}

// A missing phone and an empty one count the same. After a successful binding the request goes out
// directly, without reading the phone again, so bindPhone must answer true only when a number was
// really bound.
void KQApplyPkgInfoViewController::applyNowAction() {
    if (m_loading) return;
    const auto phone = m_services.user->mobilePhone();
    if (phone && !phone->empty()) {
        requestFromServer();
        return;
    }
    // Nothing is sent until a phone is bound; closing the registration sends nothing.
    if (bindPhone()) requestFromServer();
}

bool KQApplyPkgInfoViewController::bindPhone() {
    if (m_phoneBinder) return m_phoneBinder();
    auto registration = std::make_unique<JZVRegisterViewController>(*m_services.user);
    registration->setTitle(localizedText("绑定手机"));
    // The tips line exists once the form does.
    QWidget* form = registration->view();
    registration->setTipsStringValue(localizedText(kBindPhoneTipsKey));
    // Stays false unless the completion runs, so closing the panel by its button reads as not
    // bound. The completion writes it by reference, which holds because the modal loop runs inside
    // this function.
    bool bound = false;
    // The form places its parts by hand and has no size hint: the panel takes the form's own size, or it
    // opens too small to see while its modal loop holds every click.
    auto panel = applyPanelFor(form, form->size());
    QPointer<Panel> shown(panel.get());
    registration->setCompliton([shown, &bound] {
        bound = true;
        ModalLoop::stopModal();
        if (shown) shown->hide();
    });
    ModalLoop::run(panel.get());
    // The panel owns the form, so it is destroyed while the registration controller that built the
    // form still exists.
    panel.reset();
    return bound;
}

void KQApplyPkgInfoViewController::applyLaterAction() {
    closeWindow();
}

// Without a service to call, the failure is reported before the loading state starts, so there is
// nothing to undo and the window stays open.
void KQApplyPkgInfoViewController::applyPkg() {
    if (!m_services.applyFreePackage) {
        showApplyWindowAlert(localizedText(kMsgFailed).toStdString());
        return;
    }
    startLoading();
    const int32_t number = m_services.canApplyNum ? m_services.canApplyNum() : 0;
    // The reply may come after the window has closed. The guarded pointer is then null and both
    // handlers return without touching the controller.
    QPointer<KQApplyPkgInfoViewController> self(this);
    // Copied out of the services because the delayed call below runs after the window, and the
    // services it holds, may be gone.
    const auto drop = m_services.dropMarketDataLink;
    m_services.applyFreePackage(
        std::to_string(number),
        [self, drop](std::shared_ptr<Response>) {
            if (!self) return;
            self->stopLoading();
            showApplyWindowAlert(localizedText(kMsgSuccess).toStdString());
            // A moment after the window has gone, the link logs in again and brings the new package.
            QTimer::singleShot(kReconnectDelay, [drop] {
                if (drop) drop();
            });
            self->closeWindow();
        },
        [self](std::shared_ptr<Response> reply) {
            if (!self) return;
            self->stopLoading();
            // Used-up applications are a final answer: the user record remembers it and the window
            // closes, unlike the other failures below.
            if (reply && reply->result() == kResultUsedUp) {
                self->m_services.user->setApplyPkgForFreeOver(true);
                showApplyWindowAlert(localizedText(kMsgUsedUp).toStdString());
                self->closeWindow();
                return;
            }
            // The server's own text is preferred; no reply at all, or one with an empty message,
            // falls back to the general failure text.
            std::string message = reply ? reply->msg() : std::string();
            if (message.empty()) message = localizedText(kMsgFailed).toStdString();
            showApplyWindowAlert(message);
        });
}

// The argument counts applications already made: with 2 the wait starts and ends in success, with
// 3 the used-up branch runs at once.
void KQApplyPkgInfoViewController::applyInLocal(int32_t hasApplyedNum) {
    if (m_loading) return;
    if (hasApplyedNum >= kLocalApplications) {
        m_services.user->setApplyPkgForFreeOver(true);
        showApplyWindowAlert(localizedText(kMsgLocalUsedUp).toStdString());
        closeWindow();
        return;
    }
    startLoading();
    // With the controller as the timer's context, Qt drops the call if the controller is destroyed
    // during the wait. No link is dropped here, since no new package was granted.
    QTimer::singleShot(m_localAnswerDelay, this, [this] {
        stopLoading();
        showApplyWindowAlert(localizedText(kMsgSuccess).toStdString());
        closeWindow();
    });
}

// Only the apply button is disabled. The later button still works, so the window can be closed
// while an answer is pending.
void KQApplyPkgInfoViewController::startLoading() {
    m_loading = true;
    m_loadingView->startLoading();
    m_applyNowButton->setEnabled(false);
}

void KQApplyPkgInfoViewController::stopLoading() {
    m_loading = false;
    m_loadingView->stopLoading();
    m_applyNowButton->setEnabled(true);
}

// Does nothing until a close hook is set, so the controller can also run without a modal panel
// around it.
void KQApplyPkgInfoViewController::closeWindow() {
    if (m_closeWindow) m_closeWindow();
}

}  // namespace kq
