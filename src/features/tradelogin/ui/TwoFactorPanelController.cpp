#include "features/tradelogin/ui/TwoFactorPanelController.h"

#include "foundation/Tools.h"
#include "ui/LocalizedText.h"
#include "ui/ModalLoop.h"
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

}  // namespace kq
