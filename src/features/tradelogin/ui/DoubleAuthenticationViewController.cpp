#include "features/tradelogin/ui/DoubleAuthenticationViewController.h"

#include "features/tradelogin/core/DoubleAuthentication.h"
#include "foundation/Tools.h"
#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/MainQueue.h"
#include "platform/MarketClock.h"
#include "trade/link/TradeProxy.h"
#include "trade/messages/ResLogin.h"
#include "ui/Fonts.h"
#include "ui/KQWindowFrameView.h"
#include "ui/LocalizedText.h"
#include "ui/controls/XQButton.h"
#include "ui/controls/XQPromptView.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>

#include <fmt/format.h>

#include <algorithm>

namespace kq {

namespace {

constexpr int kPanelWidth = 320;
constexpr int kPanelHeight = 215;
constexpr int kFrameHeight = 22;
constexpr int kRowTop = 40;
constexpr int kRowHeight = 21;
constexpr int kCaptionWidth = 60;
// A line edit's frame and its text's margins on either side.
constexpr int kFieldTextMargins = 8;
constexpr int kTipsWidth = 300;
QLabel* label(QWidget* parent, std::string_view key, Qt::Alignment alignment = Qt::AlignLeft) {
    QLabel* field = TwoFactorPanelController::titleLabel(parent, localizedText(key));
    field->setAlignment(alignment | Qt::AlignVCenter);
    return field;
}

}  // namespace

DoubleAuthenticationViewController::DoubleAuthenticationViewController(const TradeInstancetype& sessions,
                                                                       const AppUser& user,
                                                                       const AppSetting& setting)
    : TwoFactorPanelController(sessions, user, setting) {}

DoubleAuthenticationViewController::~DoubleAuthenticationViewController() = default;

int DoubleAuthenticationViewController::runModal(const TradeInstancetype& sessions, const AppUser& user,
                                                 const AppSetting& setting, int type,
                                                 std::function<void(bool)> completion) {
    DoubleAuthenticationViewController controller(sessions, user, setting);
    controller.setType(type);
    controller.setCompletion(std::move(completion));
    return controller.runTitledPanel("main-frame");
}

std::unique_ptr<QWidget> DoubleAuthenticationViewController::loadView() {
    auto view = std::make_unique<QWidget>();
    view->resize(kPanelWidth, kPanelHeight);
    return view;
}

void DoubleAuthenticationViewController::viewDidLoad() {
    QWidget* root = view();
    m_windowFrameView = new KQWindowFrameView(root);
    m_windowFrameView->setGeometry(0, 0, kPanelWidth, kFrameHeight);

    m_verifyCodeLabel = label(root, "验证码", Qt::AlignRight);
    m_getVerifyCodeButton = highlightButton(root, "获取验证码", 12);
    m_getVerifyCodeButton->setGeometry(kPanelWidth - 26 - 80, kRowTop, 80, 22);
    QObject::connect(m_getVerifyCodeButton, &XQButton::clicked, this,
                     [this] { getVerifyCodeButtonAction(); });
    m_verifyCodeTextField = new QLineEdit(root);
    m_verifyCodeTextField->setPlaceholderText(localizedText("请输入验证码"));
    m_verifyCodeTextField->setFont(Fonts::systemFontOfSize(12));
    // The caption's 60 points hold "验证码" with room to spare; the English placeholder needs more than the
    // field has after them ("Please enter the c…"): the caption gives up what it can spare of its column.
    const int fieldRoom = m_getVerifyCodeButton->x() - 8 - (6 + kCaptionWidth + 8);
    const int placeholder =
        m_verifyCodeTextField->fontMetrics().horizontalAdvance(m_verifyCodeTextField->placeholderText()) +
        kFieldTextMargins;
    const int captionText = m_verifyCodeLabel->fontMetrics().horizontalAdvance(m_verifyCodeLabel->text()) + 2;
    const int codeCaption = std::max(captionText, kCaptionWidth - std::max(0, placeholder - fieldRoom));
    m_verifyCodeLabel->setGeometry(6, kRowTop, codeCaption, kRowHeight);
    m_verifyCodeTextField->setGeometry(6 + codeCaption + 8, kRowTop,
                                       m_getVerifyCodeButton->x() - 8 - (6 + codeCaption + 8), 22);
    QObject::connect(m_verifyCodeTextField, &QLineEdit::textChanged, this,
                     [this] { controlTextDidChange(); });
    QObject::connect(m_verifyCodeTextField, &QLineEdit::returnPressed, this,
                     [this] { bindingButtonAction(); });

    const int addressTop = kRowTop + kRowHeight + 5;
    m_userNameLabel = label(root, "验证码已发送至手机:");
    // As wide as its text in the language in force, so that the address never runs into it.
    const int captionWidth =
        std::max(96, m_userNameLabel->fontMetrics().horizontalAdvance(m_userNameLabel->text()) + 2);
    m_userNameLabel->setGeometry(12, addressTop, captionWidth, kRowHeight);
    m_mobileTextField = label(root, "");
    m_mobileTextField->setGeometry(12 + captionWidth + 1, addressTop,
                                   kPanelWidth - 2 - (12 + captionWidth + 1), kRowHeight);

    m_bindingButton = highlightButton(root, "确定", 12);
    m_bindingButton->setGeometry((kPanelWidth - 120) / 2, addressTop + kRowHeight + 18, 120, 25);
    QObject::connect(m_bindingButton, &XQButton::clicked, this, [this] { bindingButtonAction(); });

    const int tipsTop = m_bindingButton->geometry().bottom() + 1 + 18;
    m_userNameTextField = label(root, "温馨提示:");
    m_userNameTextField->setGeometry(10, tipsTop, 180, 20);
    m_tipsLabel1 = label(root, "1.验证码为一次性6位数字");
    m_tipsLabel2 = label(root, "2.验证码已发送至手机,如未收到请联系客服.");
    for (QLabel* tip : {m_tipsLabel1, m_tipsLabel2}) {
        tip->setWordWrap(true);
    }
    layOutTips();

    m_count = DoubleAuthentication::kDefaultCountdown;
    if (m_type == kTypeUnbind) {
        getVerifyCodeButtonAction();
    } else {
        startCount();
    }
}

void DoubleAuthenticationViewController::layOutTips() {
    // The notes hold one line each in Chinese; the English ones run to two ("the code is val…"): each takes
    // the lines its text needs, and the panel grows under them.
    const int top = m_userNameTextField->geometry().bottom() + 1;
    const int first = std::max(20, m_tipsLabel1->heightForWidth(kTipsWidth));
    m_tipsLabel1->setGeometry(18, top, kTipsWidth, first);
    const int second = std::max(20, m_tipsLabel2->heightForWidth(kTipsWidth));
    m_tipsLabel2->setGeometry(18, top + first + 3, kTipsWidth, second);
    QWidget* root = view();
    const int height = std::max(kPanelHeight, m_tipsLabel2->geometry().bottom() + 1 + 4);
    const int grown = height - root->height();
    if (grown == 0) {
        return;
    }
    root->resize(kPanelWidth, height);
    if (QWidget* panel = root->window(); panel != root && panel->isVisible()) {
        panel->resize(panel->width(), panel->height() + grown);
    }
}

void DoubleAuthenticationViewController::viewWillDisappear() {
    stopTimer();
    // The code lives no longer than the panel does.
    if (m_verifyCodeTextField) m_verifyCodeTextField->clear();
}

void DoubleAuthenticationViewController::startCount() {
    GetDataInfor();
    startTimer(m_getVerifyCodeButton, "获取验证码");
}

void DoubleAuthenticationViewController::GetDataInfor() {
    const auto session = DoubleAuthentication::currentSession(sessions(), user());
    if (!session) return;
    const auto reply = session->tradeuserdata().loginObj();
    m_count = DoubleAuthentication::countdownFromLoginReply(reply ? reply->valid_timeout() : std::nullopt);
    const std::string address = reply && reply->verifycode_adderss() && !reply->verifycode_adderss()->empty()
                                    ? *reply->verifycode_adderss()
                                    : std::string("--");
    showAddress(address);
    SetTimeTips(address, m_count);
}

void DoubleAuthenticationViewController::showAddress(const std::string& address) {
    m_mobileTextField->setText(QString::fromStdString(DoubleAuthentication::addressText(address)));
    m_userNameLabel->setVisible(!address.empty());
}

void DoubleAuthenticationViewController::SetTimeTips(const std::string& address, int seconds) {
    if (address.empty()) return;
    // China time, as the status bar's clock shows it, whatever the machine's zone.
    const int32_t now = MarketClock::timeOfDay();
    const std::string time = fmt::format("{:02}:{:02}:{:02}", now / 10000, now / 100 % 100, now % 100);
    m_tipsLabel2->setText(QString::fromStdString(DoubleAuthentication::sentAtTip(address, seconds, time)));
    layOutTips();
}

void DoubleAuthenticationViewController::getVerifyCodeButtonAction() {
    m_getVerifyCodeButton->setEnabled(false);
    const auto held = heldLoginOrPrompt();
    if (!held) return;
    QPointer<DoubleAuthenticationViewController> guard(this);
    DoubleAuthentication::requestCode(held->session, held->account,
                                      [guard](std::optional<std::pair<int, std::string>> sent) {
                                          if (!guard) return;
                                          if (!sent) {
                                              guard->m_getVerifyCodeButton->setEnabled(true);
                                              return;
                                          }
                                          guard->m_count = sent->first;
                                          guard->showAddress(sent->second);
                                          guard->startTimer(guard->m_getVerifyCodeButton, "获取验证码");
                                          guard->SetTimeTips(sent->second, sent->first);
                                      });
}

void DoubleAuthenticationViewController::controlTextDidChange() {
    const QString text = m_verifyCodeTextField->text();
    if (text.size() > static_cast<qsizetype>(DoubleAuthentication::kCodeLength)) {
        m_verifyCodeTextField->setText(text.left(static_cast<qsizetype>(DoubleAuthentication::kCodeLength)));
    }
}

void DoubleAuthenticationViewController::bindingButtonAction() {
    if (m_isLoading) return;
    if (m_type == kTypeUnbind) {
        requestUnBindDevice();
    } else {
        request2FA();
    }
}

void DoubleAuthenticationViewController::request2FA() {
    const std::string code = m_verifyCodeTextField->text().toStdString();
    if (code.empty()) {
        XQPromptView::showError(localizedText(DoubleAuthentication::kTextEnterCode), view());
        return;
    }
    const auto held = heldLoginOrPrompt();
    if (!held) return;
    startLoading();
    DoubleAuthentication::verifyLogin(held->session, held->account, code, setting(), outcomeHandler());
}

void DoubleAuthenticationViewController::requestUnBindDevice() {
    const std::string code = m_verifyCodeTextField->text().toStdString();
    if (code.empty()) {
        XQPromptView::showError(localizedText(DoubleAuthentication::kTextEnterDynamicCode), view());
        return;
    }
    const auto held = heldLoginOrPrompt();
    if (!held) return;
    startLoading();
    QPointer<DoubleAuthenticationViewController> guard(this);
    DoubleAuthentication::unbindDevice(held->session, held->account, code,
                                       [guard](bool unbound, const std::string& message) {
                                           if (!guard) return;
                                           guard->stopLoading();
                                           if (!unbound) {
                                               guard->didLoginFailure(message);
                                               return;
                                           }
                                           if (guard->m_Completion) guard->m_Completion(true);
                                           guard->closeWindowWithCode(DoubleAuthentication::kResponseDone);
                                       });
}

void DoubleAuthenticationViewController::setButtonsEnabled(bool enabled) {
    m_getVerifyCodeButton->setEnabled(enabled);
    m_bindingButton->setEnabled(enabled);
}

void DoubleAuthenticationViewController::didLoginFailure(const std::string& message) {
    Tools::showAlertInGCD(message);
}

}  // namespace kq
