/*
 * Provides the modal run, the busy state, the code countdown and the outcome handling that
 * two-factor panels share. A derived panel calls startLoading before it sends a login and passes
 * outcomeHandler as the callback, which ends the busy state and may close the panel. Closing
 * records the response and stops the modal loop, and runTitledPanel then returns to its caller.
 */
#include "features/tradelogin/ui/TwoFactorPanelController.h"

#include "features/tradelogin/ui/AuthenticationPanel.h"
#include "foundation/AppUser.h"
#include "foundation/Tools.h"
#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/ModalLoop.h"
#include "ui/OwnerTimers.h"
#include "ui/Panel.h"
#include "ui/ThemeColors.h"
#include "ui/controls/XQButton.h"
#include "ui/controls/XQPromptView.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>

namespace kq {

namespace {

const QColor kButtonColor{48, 143, 255};

}  // namespace

TwoFactorPanelController::~TwoFactorPanelController() {
    stopTimer();
}

int TwoFactorPanelController::runTitledPanel(const char* backgroundColor) {
    const auto panel = AuthenticationPanel::titled(view(), "双重认证", backgroundColor);
    const int response = AuthenticationPanel::run(*panel, m_panel, [this] { return windowShouldClose(); });
    // The user may close the panel in mid-countdown, so the timer is stopped as soon as the run
    // returns.
    stopTimer();
    return response == ModalLoop::kResponseStop ? DoubleAuthentication::kResponseClosed : response;
}

XQButton* TwoFactorPanelController::highlightButton(QWidget* parent, std::string_view key, double fontSize) {
    auto* button = XQButton::highlightButtonWithTitle(
                       localizedText(key), kButtonColor,
                       TextAttributes{Fonts::systemFontOfSize(fontSize), QColor(Qt::white)})
                       .release();
    // The released button has no owner until this call makes the parent widget responsible for
    // deleting it.
    button->setParent(parent);
    return button;
}

QLabel* TwoFactorPanelController::titleLabel(QWidget* parent, const QString& text) {
    auto* label = new QLabel(text, parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ThemeColors::colorWithName("trade-title"));
    label->setPalette(palette);
    label->setFont(Fonts::systemFontOfSize(12));
    return label;
}

bool TwoFactorPanelController::windowShouldClose() {
    if (m_isLoading) {
        XQPromptView::showError(localizedText(DoubleAuthentication::kTextBusy), view());
        return false;
    }
    // The response is recorded before the loop is stopped, so it is already set when the run
    // returns.
    m_response = DoubleAuthentication::kResponseClosed;
    ModalLoop::stop(DoubleAuthentication::kResponseClosed);
    return true;
}

void TwoFactorPanelController::closeWindowWithCode(int response) {
    m_response = response;
    ModalLoop::stop(response);
    // m_panel is a QPointer and reads as null once the panel has been destroyed.
    if (m_panel) m_panel->hide();
}

void TwoFactorPanelController::startLoading() {
    m_isLoading = true;
    setButtonsEnabled(false);
}

void TwoFactorPanelController::stopLoading() {
    m_isLoading = false;
    setButtonsEnabled(true);
}

// Looks up session and account afresh on each call and needs both; with either one missing it
// prompts and returns nothing, so the caller has only to test the optional.
std::optional<TwoFactorPanelController::HeldLogin> TwoFactorPanelController::heldLoginOrPrompt() {
    HeldLogin held{DoubleAuthentication::currentSession(m_sessions, m_user),
                   DoubleAuthentication::currentAccount(m_user)};
    if (!held.session || !held.account) {
        XQPromptView::showError(localizedText(DoubleAuthentication::kTextNoSession), view());
        return std::nullopt;
    }
    return held;
}

std::function<void(DoubleAuthentication::Outcome)> TwoFactorPanelController::outcomeHandler() {
    // The guard turns null when the controller is destroyed, and a late outcome is then dropped
    // whole, its alert included.
    return [guard = QPointer<TwoFactorPanelController>(this)](DoubleAuthentication::Outcome outcome) {
        if (!guard) return;
        guard->stopLoading();
        if (outcome.alert) Tools::showAlertInGCD(*outcome.alert);
        // Zero means stay open, so the user can try again after the alert.
        if (outcome.closeWith != 0) guard->closeWindowWithCode(outcome.closeWith);
    };
}

// Cancels a running countdown first, so that two timers never share m_count, and calls onTimer at
// once instead of leaving the old title up for a second. From 60, the button shows 60 immediately,
// 59 after one second and 1 after 59 seconds, and turns on at 60 seconds. The title pointer is
// kept, not copied, so it must outlive the countdown, as a string literal does.
void TwoFactorPanelController::startTimer(XQButton* button, const char* idleTitle) {
    stopTimer();
    m_timer = OwnerTimers::every(1.0, this, [this, button, idleTitle] { onTimer(button, idleTitle); });
    onTimer(button, idleTitle);
}

// Zero stands for no timer, which lets this be called repeatedly or before any countdown has
// started.
void TwoFactorPanelController::stopTimer() {
    if (m_timer) OwnerTimers::cancel(m_timer);
    m_timer = 0;
}

void TwoFactorPanelController::onTimer(XQButton* button, const char* idleTitle) {
    if (m_count > 0) {
        button->updateAttributedTitle(QString::number(m_count) + localizedText("秒内有效"), std::nullopt);
        --m_count;
        // Set on each tick, not just the first, so a button enabled in the meantime goes off
        // again.
        button->setEnabled(false);
        return;
    }
    stopTimer();
    button->setEnabled(true);
    button->updateAttributedTitle(localizedText(idleTitle), std::nullopt);
}

}  // namespace kq
