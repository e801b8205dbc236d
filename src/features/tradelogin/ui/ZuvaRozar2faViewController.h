#pragma once

#include "features/tradelogin/core/ZuvaRozar2fa.h"
#include "features/tradelogin/ui/TwoFactorPanelController.h"

#include <QPointer>

#include <cstdint>
#include <optional>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace kq {

class KQWindowFrameView;
class XQButton;

// The two-factor panel of ZuvaRozar-family back offices: the user picks a channel (mobile or e-mail) and one
// of its registered addresses, asks for a code, waits out a 60-second countdown before asking again, and
// confirms the code; the held login goes out again with it. Its modal response is DoubleAuthentication's.
class ZuvaRozar2faViewController : public TwoFactorPanelController {
public:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 220;

    ZuvaRozar2faViewController(const TradeInstancetype& sessions, const AppUser& user,
                               const AppSetting& setting);
    ~ZuvaRozar2faViewController() override;

    static int runModal(const TradeInstancetype& sessions, const AppUser& user, const AppSetting& setting);

    const ZuvaRozar2fa::Channels& channels() const { return m_channels; }
    int32_t EMcur() const { return m_channels.EMcur; }
    QPushButton* channelButton() const { return m_channelButton; }
    QPushButton* addressButton() const { return m_addressButton; }
    QLineEdit* adderssTextField() const { return m_adderssTextField; }
    // The broker's two-factor tip under the confirm button.
    QLabel* tipsLabel() const { return m_tipsLabel; }
    XQButton* resendButton() const { return m_resendButton; }
    XQButton* confirmButton() const { return m_confirmButton; }
    QMenu* channelMenu() const { return m_channelMenu; }
    QMenu* addressMenu() const { return m_addressMenu; }

    void CitemAction(const QString& title);
    void AitemAction(const QString& title);
    void resendAction();
    void confirmAction();

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;
    void viewWillDisappear() override;

private:
    void addSubViews();
    void addItem(QMenu* menu);
    void startCount();
    void request2FA();
    void shakeAnimation(QWidget* field);
    void setButtonsEnabled(bool enabled) override;

    ZuvaRozar2fa::Channels m_channels;

    KQWindowFrameView* m_windowFrameView = nullptr;
    QPushButton* m_channelButton = nullptr;
    QPushButton* m_addressButton = nullptr;
    QMenu* m_channelMenu = nullptr;
    QMenu* m_addressMenu = nullptr;
    QLineEdit* m_adderssTextField = nullptr;
    XQButton* m_resendButton = nullptr;
    XQButton* m_confirmButton = nullptr;
    QLabel* m_tipsLabel = nullptr;
};

}  // namespace kq
