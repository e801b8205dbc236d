#include "features/tradelogin/ui/TwoFactorPanelController.h"

#include "foundation/Tools.h"
#include "ui/LocalizedText.h"
#include "ui/ModalLoop.h"
#include "ui/OwnerTimers.h"
#include "ui/controls/XQButton.h"
#include "ui/controls/XQPromptView.h"

#include <QPointer>
#include <QWidget>

namespace kq {

bool TwoFactorPanelController::windowShouldClose() {
    if (m_isLoading) {
        XQPromptView::showError(localizedText(DoubleAuthentication::kTextBusy), view());
        return false;
    }
    m_response = DoubleAuthentication::kResponseClosed;
    ModalLoop::stop(DoubleAuthentication::kResponseClosed);
    return true;
}

void TwoFactorPanelController::closeWindowWithCode(int response) {
    m_response = response;
    ModalLoop::stop(response);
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

std::optional<TwoFactorPanelController::HeldLogin> TwoFactorPanelController::heldLoginOrPrompt() {
    HeldLogin held{DoubleAuthentication::currentSession(), DoubleAuthentication::currentAccount()};
    if (!held.session || !held.account) {
        XQPromptView::showError(localizedText(DoubleAuthentication::kTextNoSession), view());
        return std::nullopt;
    }
    return held;
}

std::function<void(DoubleAuthentication::Outcome)> TwoFactorPanelController::outcomeHandler() {
    return [guard = QPointer<TwoFactorPanelController>(this)](DoubleAuthentication::Outcome outcome) {
        if (!guard) return;
        guard->stopLoading();
        if (outcome.alert) Tools::showAlertInGCD(*outcome.alert);
        if (outcome.closeWith != 0) guard->closeWindowWithCode(outcome.closeWith);
    };
}

void TwoFactorPanelController::startTimer(XQButton* button, const char* idleTitle) {
    stopTimer();
    m_timer = OwnerTimers::every(1.0, this, [this, button, idleTitle] { onTimer(button, idleTitle); });
    onTimer(button, idleTitle);
}

void TwoFactorPanelController::stopTimer() {
    if (m_timer) OwnerTimers::cancel(m_timer);
    m_timer = 0;
}

void TwoFactorPanelController::onTimer(XQButton* button, const char* idleTitle) {
    if (m_count > 0) {
        button->updateAttributedTitle(QString::number(m_count) + localizedText("秒内有效"), std::nullopt);
        --m_count;
        button->setEnabled(false);
        return;
    }
    stopTimer();
    button->setEnabled(true);
    button->updateAttributedTitle(localizedText(idleTitle), std::nullopt);
}

}  // namespace kq
