#include "features/login/ui/KQSignInViewController.h"

#include "features/login/ui/LoginView.h"
#include "foundation/Tools.h"
#include "platform/Bundle.h"
#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/QtOwnership.h"
#include "ui/ViewHelpers.h"
#include "ui/controls/NSDigitNumberFormatter.h"
#include "ui/controls/XQButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace kq {

namespace {

constexpr int kLeft = 12;
constexpr int kLabelTop = 54;
constexpr int kPopUpGap = 12;
constexpr QSize kPopUpSize{62, 17};
constexpr int kFieldGap = 8;
constexpr int kFieldRight = 20;
constexpr int kConfirmBelow = 36;
constexpr QSize kConfirmSize{120, 24};

}  // namespace

const QStringList& KQSignInViewController::regionItems() {
    static const QStringList items{QString(), QStringLiteral("国内\u3000\u3000 +86"), QStringLiteral("中国香港 +852"),
                                   QStringLiteral("中国澳门 +853"), QStringLiteral("中国台湾 +886")};
    return items;
}

std::optional<QString> KQSignInViewController::getPrexMobileNumber(const QString& text) {
    const qsizetype space = text.indexOf(QLatin1Char(' '));
    if (space < 0) {
        return std::nullopt;
    }
    return text.mid(space);
}

void KQSignInViewController::viewDidLoad() {
    KQBaseViewController::viewDidLoad();
    connect(m_mobileTextField, &QLineEdit::textChanged, this, [this] { updateConfirmButton(); });
    updateConfirmButton();
}

void KQSignInViewController::setBackgroundColor() {
    ViewHelpers::setBackgroundColor(view(), QColor(Qt::white));
}

void KQSignInViewController::addSubViews() {
    QWidget* root = view();
    m_mobileLabel = new QLabel(localizedText("手机号"), root);
    m_popUpButton = new QPushButton(root);
    m_popUpButton->setStyleSheet(QStringLiteral("QPushButton { color: #333333; background: white; border: 1px solid "
                                                "#a9a9a9; border-radius: 0; } QPushButton:pressed { background: "
                                                "#cdcdcd; } QPushButton::menu-indicator { width: 0; }"));
    auto* menu = new QMenu(m_popUpButton);  // owned by the pull-down
    for (qsizetype i = 1; i < regionItems().size(); ++i) {
        const QString title = regionItems()[i];
        menu->addAction(title, this, [this, title] { popUpButtonAction(title); });
    }
    m_popUpButton->setMenu(menu);
    m_mobileTextField = new QLineEdit(root);
    m_mobileTextField->setPlaceholderText(localizedText("请输入手机号"));
    m_mobileTextField->setValidator(new NSDigitNumberFormatter(m_mobileTextField));  // owned by the field
    m_confirmButton = adoptByParent(
        XQButton::highlightButtonWithTitle(localizedText("确定"), LoginView::kAccentBlue,
                                           TextAttributes{Fonts::systemFontOfSize(12), QColor(Qt::white)}),
        root);
    m_confirmButton->addTarget([this] { confirmButtonAction(); });
}

void KQSignInViewController::layoutSubViews() {
    const QSize labelSize = m_mobileLabel->sizeHint();
    m_mobileLabel->setGeometry(kLeft, kLabelTop, labelSize.width(), labelSize.height());
    const int centre = kLabelTop + labelSize.height() / 2;
    const int popUpLeft = kLeft + labelSize.width() + kPopUpGap;
    m_popUpButton->setGeometry(popUpLeft, centre - kPopUpSize.height() / 2, kPopUpSize.width(), kPopUpSize.height());
    const int fieldLeft = popUpLeft + kPopUpSize.width() + kFieldGap;
    const int fieldHeight = m_mobileTextField->sizeHint().height();
    const int fieldTop = centre - fieldHeight / 2;
    m_mobileTextField->setGeometry(fieldLeft, fieldTop, std::max(0, view()->width() - kFieldRight - fieldLeft),
                                   fieldHeight);
    m_confirmButton->setGeometry((view()->width() - kConfirmSize.width()) / 2, fieldTop + fieldHeight + kConfirmBelow,
                                 kConfirmSize.width(), kConfirmSize.height());
}

void KQSignInViewController::initialize() {
    m_confirmButton->setEnabled(false);
    if (const auto code = getPrexMobileNumber(regionItems()[1])) {
        m_popUpButton->setText(*code);
    }
}

void KQSignInViewController::popUpButtonAction(const QString& title) {
    if (const auto code = getPrexMobileNumber(title)) {
        m_popUpButton->setText(*code);
    }
}

void KQSignInViewController::updateConfirmButton() {
    m_confirmButton->setEnabled(Tools::validatePhone(m_mobileTextField->text().toStdString()));
}

}  // namespace kq
