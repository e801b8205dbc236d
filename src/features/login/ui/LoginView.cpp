#include "features/login/ui/LoginView.h"

#include "foundation/AppSetting.h"
#include "platform/Bundle.h"
#include "ui/Fonts.h"
#include "ui/ImageUtils.h"
#include "ui/LocalizedText.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/controls/KQMyCheckBox.h"
#include "ui/controls/KQProgressIndicator.h"
#include "ui/controls/NSLoginTextField.h"
#include "ui/controls/NSTrackingButton.h"
#include "ui/controls/NSloginSecureTextField.h"
#include "ui/controls/XQButton.h"

#include <algorithm>

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QFontMetrics>
#include <QPainterPath>
#include <QPolygonF>

namespace kq {

namespace {

// Geometry of the form, in points from its top-left corner.
constexpr int kMargin = 12;
constexpr int kFieldHeight = 36;
constexpr int kGap = 10;
constexpr int kCheckBoxSide = 14;
constexpr int kBrokerButtonWidth = 75;
constexpr int kBrokerButtonHeight = 22;
constexpr int kLoginButtonHeight = 34;
constexpr int kRegisterWidth = 65;
constexpr int kLinkHeight = 14;
constexpr int kLineWidth = 132;
constexpr int kLineGap = 19;
constexpr int kIconSide = 30;
constexpr int kIconRowInset = 65;
constexpr int kIconRowBottom = 33;
constexpr int kSettingInset = 6;
constexpr int kErrorTop = 194;
constexpr int kCaptionGap = 4;
constexpr int kIconSize = 16;
constexpr int kArrowSide = 20;
// Inside the busy panel.
constexpr int kLogoTop = 30;
constexpr int kTitleBelowLogo = 22;
constexpr int kProgressBelowLogo = 32;
constexpr int kProgressInset = 70;
constexpr int kProgressHeight = 6;
constexpr int kPromptBelowProgress = 4;
constexpr double kProgressCornerRadius = 3;
constexpr double kFieldFontSize = 14;
constexpr double kLabelFontSize = 12;
constexpr int64_t kWhiteSkin = 0;

QString colorSheet(const char* property, const QColor& color) {
    return QStringLiteral("%1: %2;").arg(QLatin1String(property), color.name(QColor::HexArgb));
}

void styleLabel(QLabel& label, const QColor& color, const QFont& font) {
    label.setFont(font);
    label.setStyleSheet(colorSheet("color", color) + QStringLiteral("background: transparent;"));
}

void fillWith(QWidget& view, const QColor& color) {
    view.setAutoFillBackground(true);
    QPalette palette = view.palette();
    palette.setColor(QPalette::Window, color);
    view.setPalette(palette);
}

void styleField(LoginFocusField& field, const QString& placeholder) {
    field.setFont(Fonts::systemFontOfSize(kFieldFontSize));
    field.setFrame(false);
    field.setPlaceholderText(placeholder);
    QPalette palette = field.palette();
    palette.setColor(QPalette::Text, ThemeColors::colorWithName("g-appColor"));
    palette.setColor(QPalette::PlaceholderText, ThemeColors::colorWithName("g-appSecondColor"));
    palette.setColor(QPalette::Base, Qt::transparent);
    field.setPalette(palette);
    // The field lies inside its framed container: it fills with the form's own background. The container's
    // frame is a style sheet, which would otherwise give the field the platform's white editor.
    const QColor background = ThemeColors::colorWithName("g-background1");
    field.setCellBackgroundColor(background);
    field.setStyleSheet(QStringLiteral("QLineEdit { border: none; %1 %2 }")
                            .arg(colorSheet("background", background),
                                 colorSheet("color", ThemeColors::colorWithName("g-appColor"))));
    field.setAttribute(Qt::WA_MacShowFocusRect, false);
}

// The framed container of a field: a left icon, the field, and room for a drop-down arrow.
std::unique_ptr<QWidget> makeFieldContainer(QWidget* parent) {
    auto container = std::make_unique<QWidget>(parent);
    container->setObjectName(QStringLiteral("loginFieldContainer"));
    return container;
}

void frameContainer(QWidget& container, bool editing) {
    const QColor border = editing ? LoginView::kAccentBlue : ThemeColors::colorWithName("login-seperator");
    container.setStyleSheet(QStringLiteral("#loginFieldContainer { border: 1px solid %1; border-radius: 3px; }")
                                .arg(border.name(QColor::HexArgb)));
}

int titleWidth(const QString& title, const QFont& font) {
    return QFontMetrics(font).horizontalAdvance(title) + 4;
}

}  // namespace

LoginView::LoginView(QWidget* parent) : QWidget(parent) {
    setFixedSize(kWidth, kHeight);
    addControls();
    addLoadingView();
    applyTexts();
    applySkin();
    layoutControls();
}

LoginView::~LoginView() {
    // The fields report focus to this form through their delegates: the form ends first.
    removeEventFilter(this);
}

void LoginView::addControls() {
    m_settingButton = adoptByParent(XQButton::highlightButtonWithImage(ImageUtils::imageNamed("log_Setting")), this);
    m_settingButton->setToolTip(localizedText("偏好设置"));

    m_errorPrompt = new QLabel(this);  // owned by the form
    m_errorPrompt->setAlignment(Qt::AlignCenter);

    m_userNameView = adoptByParent(makeFieldContainer(this), this);
    m_userNameIcon = new QLabel(m_userNameView);
    m_userNameTextField = adoptByParent(std::make_unique<NSLoginTextField>(), m_userNameView);
    m_userNameArrow = adoptByParent(XQButton::highlightButtonWithImage(ImageUtils::imageWithName("arrow_down")),
                                    m_userNameView);
    m_userNameArrow->setText(QStringLiteral("▾"));
    m_userNameArrow->hide();

    m_passwordView = adoptByParent(makeFieldContainer(this), this);
    m_passwordIcon = new QLabel(m_passwordView);
    m_passwordTextField = adoptByParent(std::make_unique<NSloginSecureTextField>(), m_passwordView);

    m_remindPasswordButton =
        adoptByParent(XQButton::selectedButtonWithNormalImage(ImageUtils::imageWithName("box_unselection"),
                                                              KQMyCheckBox::tickedBoxImage()),
                      this);
    m_remindPasswordButton->setSelected(true);
    m_remindPasswordButton->addTarget([this] { remindPasswordButtonClicked(); });
    m_remindPasswordLabel = new QLabel(this);

    m_loginButton = adoptByParent(
        XQButton::highlightButtonWithTitle(localizedText("登录"), kAccentBlue,
                                           TextAttributes{Fonts::systemFontOfSize(16), QColor(Qt::white)}),
        this);
    m_loginButton->addTarget([this] { sendLoginAction(); });
    m_registerButton =
        adoptByParent(XQButton::buttonWithTitle(localizedText("免费注册"), kAccentBlue, Fonts::systemFontOfSize(12)), this);

    m_leftHorizontalLine = new QWidget(this);
    m_thirdLoginLabel = new QLabel(this);
    m_rightHorizontalLine = new QWidget(this);

    m_stackView = new QWidget(this);
    const auto iconButton = [this](const char* normal, const char* highlight) {
        return adoptByParent(XQButton::highlightButtonWithNormalImage(ImageUtils::imageWithName(normal),
                                                                      ImageUtils::imageWithName(highlight)),
                             m_stackView);
    };
    m_sinaButton = iconButton("weibo", "weibo_hover");
    m_QQButton = iconButton("QQIcon", "QQ_hover");
    m_wechatButton = iconButton("wechatIcon", "weixin_hover");
    m_facebookButton = iconButton("Facebook", "facebook_hover");

    m_testButton =
        adoptByParent(XQButton::buttonWithTitle(localizedText("忘记密码?"), kAccentBlue, Fonts::systemFontOfSize(12)), this);
    m_brokerLoginButton = adoptByParent(
        XQButton::highlightButtonWithTitle(localizedText("券商登录"), ThemeColors::colorWithName("g-background1"),
                                           TextAttributes{Fonts::systemFontOfSize(12), kAccentBlue}),
        this);
    m_brokerLoginButton->setCornerRadius(3);
    m_brokerLoginButton->setBorder(true);

    for (QLineEdit* field : {static_cast<QLineEdit*>(m_userNameTextField),
                             static_cast<QLineEdit*>(m_passwordTextField)}) {
        field->installEventFilter(this);
    }
    connect(m_userNameTextField, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.isEmpty()) {
            m_passwordTextField->clear();
        }
    });
}

void LoginView::addLoadingView() {
    m_loadingView = new QWidget(this);
    m_logoImageView = new QLabel(m_loadingView);
    m_logoImageView->setScaledContents(true);
    m_loadingTitleTextField = new QLabel(m_loadingView);
    m_loadingTitleTextField->setAlignment(Qt::AlignCenter);
    m_loadingTitleTextField->hide();
    m_progressView = new KQProgressIndicator(m_loadingView);
    m_progressView->setMinValue(0);
    m_progressView->setMaxValue(1);
    m_progressView->hide();
    m_loadingPromptTextField = new QLabel(m_loadingView);
    m_loadingPromptTextField->setAlignment(Qt::AlignCenter);
    m_loadingView->hide();
}

void LoginView::layoutControls() {
    const QSize settingSize = m_settingButton->sizeHint();
    m_settingButton->setGeometry(kWidth - kSettingInset - settingSize.width(), kSettingInset, settingSize.width(),
                                 settingSize.height());

    const QSize errorSize = m_errorPrompt->sizeHint();
    m_errorPrompt->setGeometry(kMargin, kErrorTop, kWidth - 2 * kMargin, errorSize.height());

    const int fieldWidth = kWidth - 2 * kMargin;
    int y = m_errorShown ? kFieldsTopWithError : kFieldsTop;
    for (QWidget* container : {m_userNameView, m_passwordView}) {
        container->setGeometry(kMargin, y, fieldWidth, kFieldHeight);
        y += kFieldHeight + kGap;
    }
    const int iconLeft = 10;
    const int fieldLeft = iconLeft + kIconSize + 8;
    m_userNameIcon->setGeometry(iconLeft, (kFieldHeight - kIconSize) / 2, kIconSize, kIconSize);
    m_passwordIcon->setGeometry(iconLeft, (kFieldHeight - kIconSize) / 2, kIconSize, kIconSize);
    m_userNameArrow->setGeometry(fieldWidth - kArrowSide - 6, (kFieldHeight - kArrowSide) / 2, kArrowSide,
                                 kArrowSide);
    m_userNameTextField->setGeometry(fieldLeft, 1, fieldWidth - fieldLeft - kArrowSide - 10, kFieldHeight - 2);
    m_passwordTextField->setGeometry(fieldLeft, 1, fieldWidth - fieldLeft - 10, kFieldHeight - 2);

    // y is now 10 below the password field.
    m_remindPasswordButton->setGeometry(kMargin, y, kCheckBoxSide, kCheckBoxSide);
    const QSize remindSize = m_remindPasswordLabel->sizeHint();
    const int boxCentre = y + kCheckBoxSide / 2;
    const int remindTop = boxCentre - remindSize.height() / 2;
    m_remindPasswordLabel->setGeometry(kMargin + kCheckBoxSide + 5, remindTop, remindSize.width(),
                                       remindSize.height());
    m_brokerLoginButton->setGeometry(kWidth - kMargin - kBrokerButtonWidth, boxCentre - kBrokerButtonHeight / 2,
                                     kBrokerButtonWidth, kBrokerButtonHeight);
    y = remindTop + remindSize.height() + kGap;
    m_loginButton->setGeometry(kMargin, y, fieldWidth, kLoginButtonHeight);
    y += kLoginButtonHeight + kGap;
    m_registerButton->setGeometry(kMargin, y, kRegisterWidth, kLinkHeight);
    const int testWidth = titleWidth(localizedText("忘记密码?"), Fonts::systemFontOfSize(12));
    m_testButton->setGeometry(kWidth - kMargin - testWidth, y, testWidth, kLinkHeight);
    y += kLinkHeight + kLineGap;
    // The chain asks for more than the form holds (10 more while an error shows): the dividing lines and
    // their caption give up part of their gap to the links rather than sit on the icon row.
    const QSize thirdSize = m_thirdLoginLabel->sizeHint();
    const int iconTop = kHeight - kIconRowBottom - kIconSide;
    y = std::min(y, iconTop - kCaptionGap - (thirdSize.height() + 1) / 2);
    m_leftHorizontalLine->setGeometry(0, y, kLineWidth, 1);
    m_rightHorizontalLine->setGeometry(kWidth - kLineWidth, y, kLineWidth, 1);
    m_thirdLoginLabel->setGeometry((kWidth - thirdSize.width()) / 2, y - thirdSize.height() / 2, thirdSize.width(),
                                   thirdSize.height());

    // The icon row keeps its place above the bottom edge and its full icon size.
    const int rowWidth = kWidth - 2 * kIconRowInset;
    m_stackView->setGeometry(kIconRowInset, kHeight - kIconRowBottom - kIconSide, rowWidth, kIconSide);
    XQButton* const icons[] = {m_sinaButton, m_QQButton, m_wechatButton, m_facebookButton};
    const int count = static_cast<int>(std::size(icons));
    const int spacing = (rowWidth - kIconSide * count) / (count - 1);
    int x = 0;
    for (XQButton* icon : icons) {
        icon->setGeometry(x, 0, kIconSide, kIconSide);
        x += kIconSide + spacing;
    }

    m_loadingView->setGeometry(0, kLoadingTop, kWidth, kHeight - kLoadingTop);
    const QSize logoSize = m_logoImageView->pixmap().isNull() ? QSize(48, 48) : m_logoImageView->pixmap().size();
    m_logoImageView->setGeometry((kWidth - logoSize.width()) / 2, kLogoTop, logoSize.width(), logoSize.height());
    const int logoBottom = kLogoTop + logoSize.height();
    const QSize titleSize = m_loadingTitleTextField->sizeHint();
    m_loadingTitleTextField->setGeometry(0, logoBottom + kTitleBelowLogo, kWidth, titleSize.height());
    m_progressView->setGeometry(kProgressInset, logoBottom + kProgressBelowLogo, kWidth - 2 * kProgressInset,
                                kProgressHeight);
    const QSize promptSize = m_loadingPromptTextField->sizeHint();
    m_loadingPromptTextField->setGeometry(0, logoBottom + kProgressBelowLogo + kProgressHeight + kPromptBelowProgress,
                                          kWidth, promptSize.height());
}

// --- Busy state

void LoginView::showloadingView(const std::optional<QString>& title) {
    const QString shown = title && !title->isEmpty() ? *title : m_userNameTextField->text();
    m_loadingTitleTextField->setText(shown);
    m_loginButton->setEnabled(false);
    m_registerButton->setEnabled(false);
    m_testButton->setEnabled(false);
    m_brokerLoginButton->setEnabled(false);
    m_loadingView->show();
    m_loadingView->raise();
    m_settingButton->hide();
}

void LoginView::hidddenLoadingView() {
    m_loginButton->setEnabled(true);
    m_registerButton->setEnabled(true);
    m_testButton->setEnabled(true);
    m_brokerLoginButton->setEnabled(true);
    m_loadingView->hide();
    m_settingButton->show();
}

bool LoginView::isLoading() const {
    return !m_loadingView->isHidden();
}

void LoginView::updateTips(const std::optional<QString>& text) {
    updateTips(text, kTipFraction);
}

void LoginView::updateTips(const std::optional<QString>& text, float percent) {
    if (!text) {
        return;
    }
    m_loadingPromptTextField->setText(*text);
    if (m_tipsObserverForTesting) {
        m_tipsObserverForTesting(*text);
    }
    updateProcessView(percent);
}

void LoginView::updateProcessView(float percent) {
    if (percent == 1.0f) {
        m_progressView->hide();
        m_progressView->setDoubleValue(0);
        return;
    }
    m_progressView->show();
    m_progressView->setDoubleValue(percent);
}

// --- Error line

void LoginView::showErrorPrompt(const QString& text) {
    m_errorPrompt->setText(text);
    m_errorShown = true;
    layoutControls();
}

void LoginView::hidErrorPrompt() {
    m_errorPrompt->clear();
    m_errorShown = false;
    layoutControls();
}

QString LoginView::errorText() const {
    return m_errorPrompt->text();
}

void LoginView::remindPasswordButtonClicked() {
    m_remindSelected = !m_remindSelected;
    m_remindPasswordButton->setSelected(m_remindSelected);
    updateRemindLabelColor(m_remindSelected);
}

void LoginView::updateRemindLabelColor(bool selected) {
    styleLabel(*m_remindPasswordLabel, ThemeColors::colorWithName(selected ? "g-appColor" : "g-appSecondColor"),
               Fonts::labelFontOfSize(kLabelFontSize));
}

// --- Images

void LoginView::setBannerImage(const std::optional<QImage>& image) {
    m_bannerImage = image && !image->isNull() ? image : std::nullopt;
    update();
}

void LoginView::setPlaceholdImage(const QImage& image) {
    m_placeholdImage = image;
    update();
}

void LoginView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    const QImage& image = m_bannerImage ? *m_bannerImage : m_placeholdImage;
    if (image.isNull()) {
        painter.fillPath(rounded, palette().color(QPalette::Window));
        return;
    }
    painter.setClipPath(rounded);
    painter.drawImage(QRectF(0, 0, width(), kBannerHeight), image);
}

// --- Keyboard and focus

void LoginView::sendLoginAction() {
    if (m_loginAction) {
        m_loginAction();
    }
}

void LoginView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        sendLoginAction();
        return;
    case Qt::Key_Tab:
        m_userNameTextField->setFocus(Qt::TabFocusReason);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

bool LoginView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        (watched == m_userNameTextField || watched == m_passwordTextField)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return in a field is the login action, handled here so that it reaches the form only once.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            sendLoginAction();
            return true;
        }
    }
    const bool focusIn = event->type() == QEvent::FocusIn;
    if (focusIn || event->type() == QEvent::FocusOut) {
        if (watched == m_userNameTextField) {
            frameContainer(*m_userNameView, focusIn);
        } else if (watched == m_passwordTextField) {
            frameContainer(*m_passwordView, focusIn);
        }
    }
    return QWidget::eventFilter(watched, event);
}

// --- Skin and language

void LoginView::applyTexts() {
    m_remindPasswordLabel->setText(localizedText("记住密码"));
    m_loadingPromptTextField->setText(localizedText("正在登录中..."));
    styleField(*m_userNameTextField, localizedText("请输入用户名或手机号码登录"));
    styleField(*m_passwordTextField, localizedText("请输入登录密码"));
    m_loginButton->updateAttributedTitle(localizedText("登录"), std::nullopt);
    m_brokerLoginButton->updateAttributedTitle(localizedText("券商登录"), std::nullopt);
    m_registerButton->updateTitle(localizedText("免费注册"));
    m_testButton->updateTitle(localizedText("忘记密码?"));
    m_thirdLoginLabel->setText(localizedText("第三方登录"));
    m_settingButton->setToolTip(localizedText("偏好设置"));
}

void LoginView::applySkin() {
    fillWith(*this, ThemeColors::colorWithName("g-background1"));
    m_userNameIcon->setPixmap(QPixmap::fromImage(ImageUtils::imageWithName("name")));
    m_passwordIcon->setPixmap(QPixmap::fromImage(ImageUtils::imageWithName("mima")));
    styleField(*m_userNameTextField, m_userNameTextField->placeholderText());
    styleField(*m_passwordTextField, m_passwordTextField->placeholderText());
    frameContainer(*m_userNameView, m_userNameTextField->hasFocus());
    frameContainer(*m_passwordView, m_passwordTextField->hasFocus());
    const bool white = AppSetting::defaultSetting().skinType() == kWhiteSkin;
    m_progressView->setBackgroundColor(white ? QColor() : ThemeColors::colorWithName("g-background3"));
    updateRemindLabelColor(true);
    m_remindPasswordButton->setImage(ImageUtils::imageWithName("box_unselection"));
    m_remindPasswordButton->setSelectedImage(KQMyCheckBox::tickedBoxImage());
    styleLabel(*m_errorPrompt, QColor(255, 0, 0), Fonts::labelFontOfSize(kLabelFontSize));
    m_logoImageView->setPixmap(QPixmap::fromImage(ImageUtils::imageWithName("Vestrel")));
    styleLabel(*m_loadingPromptTextField, ThemeColors::colorWithName("g-appColor"),
               Fonts::labelFontOfSize(kLabelFontSize));
    styleLabel(*m_loadingTitleTextField, ThemeColors::colorWithName("login-loadingTitle"),
               Fonts::boldSystemFontOfSize(13));
    fillWith(*m_loadingView, ThemeColors::colorWithName("g-background1"));
    styleLabel(*m_thirdLoginLabel, ThemeColors::colorWithName("g-appColor"), Fonts::labelFontOfSize(kLabelFontSize));
    fillWith(*m_leftHorizontalLine, ThemeColors::colorWithName("login-seperator"));
    fillWith(*m_rightHorizontalLine, ThemeColors::colorWithName("login-seperator"));
    const std::pair<XQButton*, std::pair<const char*, const char*>> icons[] = {
        {m_sinaButton, {"weibo", "weibo_hover"}},
        {m_QQButton, {"QQIcon", "QQ_hover"}},
        {m_wechatButton, {"wechatIcon", "weixin_hover"}},
        {m_facebookButton, {"Facebook", "facebook_hover"}},
    };
    for (const auto& [button, images] : icons) {
        button->setImage(ImageUtils::imageWithName(images.first));
        button->setHighlightImage(ImageUtils::imageWithName(images.second));
    }
    m_brokerLoginButton->updateNormalBackgroundColor(ThemeColors::colorWithName("g-background1"));
    update();
}

void LoginView::changeSkinNotification() {
    applySkin();
}

void LoginView::changeLanguageNotification() {
    applyTexts();
    layoutControls();
}

}  // namespace kq
