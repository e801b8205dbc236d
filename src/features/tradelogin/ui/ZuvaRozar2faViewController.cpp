/*
 * Lets the user choose a channel and address, ask for a verification code and log in again with
 * it. The channels come from the held session when the view loads; the choice lives partly in
 * m_channels.EMcur and partly in the two button titles, which are read back when a request is
 * made. Asking for a code starts the countdown on the resend button, while confirming sends the
 * login and leaves the outcome to the base class. Session and account are looked up again for each
 * request.
 */
#include "features/tradelogin/ui/ZuvaRozar2faViewController.h"

#include "features/tradelogin/core/DoubleAuthentication.h"
#include "features/tradelogin/ui/OneLineInput.h"
#include "foundation/AppUser.h"
#include "platform/DispatchQueue.h"
#include "platform/MainQueue.h"
#include "trade/brokers/TraderTools.h"
#include "ui/Fonts.h"
#include "ui/KQWindowFrameView.h"
#include "ui/LocalizedText.h"
#include "ui/controls/XQButton.h"
#include "ui/controls/XQPromptView.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPropertyAnimation>
#include <QPushButton>

#include <iterator>

namespace kq {

namespace {

// Horizontal offsets of the shake that answers an empty code.
constexpr int kShakeOffsets[] = {-15, 15, -10, 10, -8, 8, -6, 6, -4, 4, -2, 2};

// An empty list gives an empty title, so a button can be built before there is anything to choose.
QString firstEntryOf(const std::vector<std::string>& list) {
    return list.empty() ? QString() : QString::fromStdString(list.front());
}

}  // namespace

ZuvaRozar2faViewController::ZuvaRozar2faViewController(const TradeInstancetype& sessions, const AppUser& user,
                                                       const AppSetting& setting)
    : TwoFactorPanelController(sessions, user, setting) {}

ZuvaRozar2faViewController::~ZuvaRozar2faViewController() = default;

int ZuvaRozar2faViewController::runModal(const TradeInstancetype& sessions, const AppUser& user,
                                         const AppSetting& setting) {
    // The controller lives on the stack just for the modal run, which is why the asynchronous
    // replies reach it through a QPointer.
    ZuvaRozar2faViewController controller(sessions, user, setting);
    return controller.runTitledPanel("main-frame");
}

std::unique_ptr<QWidget> ZuvaRozar2faViewController::loadView() {
    auto view = std::make_unique<QWidget>();
    view->resize(kWidth, kHeight);
    return view;
}

void ZuvaRozar2faViewController::viewDidLoad() {
    m_count = ZuvaRozar2fa::kCountdown;
    // Must precede addSubViews, which takes the button titles and menu entries from m_channels.
    m_channels = ZuvaRozar2fa::channelsOf(DoubleAuthentication::currentSession(sessions(), user()));
    addSubViews();
}

void ZuvaRozar2faViewController::addSubViews() {
    QWidget* root = view();
    m_windowFrameView = new KQWindowFrameView(root);
    m_windowFrameView->setGeometry(0, 0, kWidth, 22);

    m_channelButton = new QPushButton(firstEntryOf(m_channels.arrType), root);
    m_channelButton->setFont(Fonts::systemFontOfSize(12));
    m_channelButton->setGeometry(80, 40, 70, 25);
    m_channelMenu = new QMenu(m_channelButton);
    // m_channelMenu has to be assigned before this call, because addItem tells the two menus apart
    // by comparing pointers.
    addItem(m_channelMenu);
    QObject::connect(m_channelButton, &QPushButton::clicked, this, [this] {
        m_channelMenu->popup(m_channelButton->mapToGlobal(QPoint(0, m_channelButton->height() + 4)));
    });

    const int addressLeft = 80 + 70 + 15;
    m_addressButton =
        new QPushButton(firstEntryOf(ZuvaRozar2fa::addressesOf(m_channels, m_channels.EMcur)), root);
    m_addressButton->setFont(Fonts::systemFontOfSize(12));
    // Starts at 165, 15 past the channel button, and ends 80 short of the right edge, matching the
    // left margin.
    m_addressButton->setGeometry(addressLeft, 40, kWidth - 80 - addressLeft, 25);
    m_addressMenu = new QMenu(m_addressButton);
    addItem(m_addressMenu);
    QObject::connect(m_addressButton, &QPushButton::clicked, this, [this] {
        m_addressMenu->popup(m_addressButton->mapToGlobal(QPoint(0, m_addressButton->height() + 4)));
    });

    m_resendButton = highlightButton(root, "获取验证码", 12);
    m_resendButton->setGeometry(kWidth - 80 - 75, 40 + 25 + 20, 75, 25);
    QObject::connect(m_resendButton, &XQButton::clicked, this, [this] { resendAction(); });

    m_adderssTextField = new QLineEdit(root);
    m_adderssTextField->setFont(Fonts::systemFontOfSize(13));
    m_adderssTextField->setPlaceholderText(localizedText(" 请输验证码"));
    // Applied before the user can type or paste, so the code stays on a single line.
    keepFirstLineOnly(m_adderssTextField);
    m_adderssTextField->setGeometry(82, 40 + 25 + 20, m_resendButton->x() - 15 - 82, 25);
    QObject::connect(m_adderssTextField, &QLineEdit::returnPressed, this, [this] { confirmAction(); });

    m_confirmButton = highlightButton(root, "确认", 15);
    // QRect::bottom() is top + height - 1, hence the + 1. The field spans 85 to 110, so this
    // button starts at 138; its own lower edge is 168, which puts the tips at 183.
    m_confirmButton->setGeometry((kWidth - 120) / 2, m_adderssTextField->geometry().bottom() + 1 + 28, 120,
                                 30);
    QObject::connect(m_confirmButton, &XQButton::clicked, this, [this] { confirmAction(); });

    m_tipsLabel = titleLabel(root, QString());
    m_tipsLabel->setWordWrap(true);
    const auto org = user().currTradeOrg();
    // Without a current broker the label stays empty.
    m_tipsLabel->setText(QString::fromStdString(org ? TraderTools::TowTipsOfOrg(*org) : std::string()));
    const int tipsTop = m_confirmButton->geometry().bottom() + 1 + 15;
    m_tipsLabel->setGeometry((kWidth - 310) / 2, tipsTop, 310, kHeight - tipsTop);
}

// Refills either menu from the present state: the channel names, or the addresses of the channel
// in EMcur. The handlers capture the kind of menu and the title by value, so they don't depend on
// the entries list, which is gone by the time one is chosen.
void ZuvaRozar2faViewController::addItem(QMenu* menu) {
    menu->clear();
    const bool channels = menu == m_channelMenu;
    const auto& entries =
        channels ? m_channels.arrType : ZuvaRozar2fa::addressesOf(m_channels, m_channels.EMcur);
    for (const auto& entry : entries) {
        QAction* item = menu->addAction(QString::fromStdString(entry));
        item->setCheckable(true);
        QObject::connect(item, &QAction::triggered, this, [this, channels, title = item->text()] {
            if (channels) {
                CitemAction(title);
            } else {
                AitemAction(title);
            }
        });
    }
}

// Ticks the chosen channel alone, then switches the addresses to match. A name that is neither
// phone nor email changes the title and tick but leaves EMcur and the address as they were.
void ZuvaRozar2faViewController::CitemAction(const QString& title) {
    for (QAction* item : m_channelMenu->actions())
        item->setChecked(item->text() == title);
    m_channelButton->setText(title);
    const std::string name = title.toStdString();
    if (ZuvaRozar2fa::isPhone(name)) {
        m_channels.EMcur = ZuvaRozar2fa::kChannelMobile;
    } else if (ZuvaRozar2fa::isEmail(name)) {
        m_channels.EMcur = ZuvaRozar2fa::kChannelEmail;
    } else {
        return;
    }
    // Reads EMcur, so it has to follow the assignment above. It rebuilds the address menu, not the
    // channel menu whose action is being handled. The address then falls back to the first of the
    // new list.
    addItem(m_addressMenu);
    m_addressButton->setText(firstEntryOf(ZuvaRozar2fa::addressesOf(m_channels, m_channels.EMcur)));
}

// The title set here is the stored choice: resendAction and request2FA read the address from the
// button.
void ZuvaRozar2faViewController::AitemAction(const QString& title) {
    for (QAction* item : m_addressMenu->actions())
        item->setChecked(item->text() == title);
    m_addressButton->setText(title);
}

void ZuvaRozar2faViewController::resendAction() {
    const auto session = DoubleAuthentication::currentSession(sessions(), user());
    const auto account = DoubleAuthentication::currentAccount(user());
    QPointer<ZuvaRozar2faViewController> guard(this);
    // The two failures are told apart: a false return means the request was not made and prompts
    // below, while a request that was made but failed reports its own message in the callback.
    const bool asked = ZuvaRozar2fa::requestCode(
        session, account, m_channelButton->text().toStdString(), m_addressButton->text().toStdString(),
        [guard](bool sent, const std::string& message) {
            if (!guard) return;
            if (sent) {
                guard->startCount();
                return;
            }
            XQPromptView::showError(QString::fromStdString(message), guard->view());
            guard->m_resendButton->setEnabled(true);
        });
    if (!asked) XQPromptView::showError(localizedText(ZuvaRozar2fa::kTextNoSession), view());
}

void ZuvaRozar2faViewController::startCount() {
    // The last countdown left m_count at or near zero. It is reset before startTimer, which shows
    // the first figure straight away.
    m_count = ZuvaRozar2fa::kCountdown;
    startTimer(m_resendButton, "重获验证码");
}

void ZuvaRozar2faViewController::confirmAction() {
    // Needed although the confirm button is off during a request, because the return key in the
    // code field also leads here.
    if (m_isLoading) return;
    m_adderssTextField->clearFocus();
    if (m_adderssTextField->text().isEmpty()) {
        shakeAnimation(m_adderssTextField);
        return;
    }
    request2FA();
}

// Spreads the 12 offsets evenly inside the 600 ms: step i sits at (i + 1) / 13, so -15 is reached
// at about 46 ms and the final 2 at about 554 ms. Start and end are both the original position, so
// the field finishes where it began. The animation deletes itself when it stops.
void ZuvaRozar2faViewController::shakeAnimation(QWidget* field) {
    field->clearFocus();
    auto* shake = new QPropertyAnimation(field, "pos", field);
    const QPoint home = field->pos();
    shake->setDuration(600);
    const int steps = static_cast<int>(std::size(kShakeOffsets));
    for (int i = 0; i < steps; ++i) {
        shake->setKeyValueAt(double(i + 1) / (steps + 1), home + QPoint(kShakeOffsets[i], 0));
    }
    shake->setStartValue(home);
    shake->setEndValue(home);
    shake->start(QAbstractAnimation::DeleteWhenStopped);
}

void ZuvaRozar2faViewController::request2FA() {
    const auto session = DoubleAuthentication::currentSession(sessions(), user());
    const auto account = DoubleAuthentication::currentAccount(user());
    const auto prepared =
        ZuvaRozar2fa::prepareLogin(session, account, m_adderssTextField->text().toStdString(),
                                   m_channels.EMcur, m_addressButton->text().toStdString(), setting());
    // No request means the input or the held login was refused; the prompt is shown and the
    // buttons stay on, since loading has not begun.
    if (!prepared.request) {
        XQPromptView::showError(QString::fromStdString(prepared.prompt.value_or("")), view());
        return;
    }
    // Goes before sendLogin, because the outcome handler ends the loading state and must not run
    // ahead of its start.
    startLoading();
    ZuvaRozar2fa::sendLogin(session, prepared.request, outcomeHandler());
}

// Covers the two buttons that send something; the channel and address buttons stay usable. Both
// pointers are set in addSubViews, so the view must have been built.
void ZuvaRozar2faViewController::setButtonsEnabled(bool enabled) {
    m_resendButton->setEnabled(enabled);
    m_confirmButton->setEnabled(enabled);
}

void ZuvaRozar2faViewController::viewWillDisappear() {
    // Ends the countdown and wipes the typed code when the view goes away. The null test covers a
    // field that was never created.
    stopTimer();
    if (m_adderssTextField) m_adderssTextField->clear();
}

}  // namespace kq
