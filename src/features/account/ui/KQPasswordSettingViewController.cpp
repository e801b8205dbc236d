/*
 * Builds the security pane as a set of tabs when its subviews are added. The login type, the
 * current broker and the order-password hook are read once there and decide the tabs, so a later
 * change of any of them leaves the built tabs as they are. The login tab gets its own form, while
 * the others ask the tradePasswordForm hook and fall back to a page that shows just the title. The
 * pages become child controllers, and their views go into the tab widget.
 */
#include "features/account/ui/KQPasswordSettingViewController.h"

#include "features/account/core/SecurityPaneTabs.h"
#include "features/account/ui/PreferenceFormParts.h"
#include "features/account/ui/VQSecuritySettingViewController.h"
#include "foundation/AppUser.h"
#include "ui/ImageUtils.h"
#include "ui/LocalizedText.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace kq {

namespace {

// A trade-password tab without the broker's form: its title, centred.
std::unique_ptr<ViewController> titledSecurityPage(const QString& title) {
    auto page = std::make_unique<ViewController>();
    auto* column = preferenceLayout<QVBoxLayout>(page->view());
    auto* label = adoptByParent(std::make_unique<QLabel>(title), page->view());
    label->setAlignment(Qt::AlignCenter);
    paintPreferenceLabel(label, ThemeColors::colorWithName("g-appSecondColor"));
    column->addWidget(label);
    return page;
}

}  // namespace

KQPasswordSettingViewController::KQPasswordSettingViewController(PreferenceServices services)
    : m_services(std::move(services)) {
    // The test reads the member because the parameter has already been moved from. addSubViews
    // dereferences both pointers without a further check.
    if (!m_services.user || !m_services.setting) {
        throw std::invalid_argument(
            "KQPasswordSettingViewController needs the signed-in user and the settings");
    }
}

// Falls back to a standard icon of the application's style when the named image can't be loaded,
// so the toolbar item still has a picture.
QIcon KQPasswordSettingViewController::toolbarItemImage() const {
    const QImage image = ImageUtils::imageNamed(kImageName);
    if (!image.isNull()) return QIcon(QPixmap::fromImage(image));
    return QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton);
}

QString KQPasswordSettingViewController::toolbarItemLabel() const {
    return localizedText("安全");
}

void KQPasswordSettingViewController::addSubViews() {
    QWidget* root = view();
    auto* column = preferenceLayout<QVBoxLayout>(root);
    column->setContentsMargins(22, 22, 20, 18);
    m_tabView = adoptByParent(std::make_unique<QTabWidget>(), root);
    column->addWidget(m_tabView);
    const AppUser& user = *m_services.user;
    const int16_t loginType = user.loginType();
    const std::string org = user.currTradeOrg().value_or(std::string());
    // Without the hook the answer is false. A user with no current broker is asked about under an
    // empty string.
    const bool needPassword = m_services.needPasswordInOrder && m_services.needPasswordInOrder(org);
    for (const auto tab : SecurityPaneTabs::tabsFor(loginType, needPassword)) {
        const QString title = localizedText(SecurityPaneTabs::titleOf(tab, loginType));
        std::unique_ptr<ViewController> page;
        if (tab == SecurityPaneTabs::Tab::kLoginPassword) {
            auto form = std::make_unique<VQSecuritySettingViewController>(
                *m_services.user, *m_services.setting, m_services.forgetRememberedPassword);
            // Taken before the move below, which leaves form null. The child controller owns the
            // object and this pointer only observes it.
            m_securityForm = form.get();
            page = std::move(form);
        } else {
            const std::string resetType = tab == SecurityPaneTabs::Tab::kTradePassword ? "1" : "0";
            if (m_services.tradePasswordForm)
                page = m_services.tradePasswordForm(title.toStdString(), resetType);
            // Covers both an absent hook and one that returns null, so addChildViewController
            // always receives a page.
            if (!page) page = titledSecurityPage(title);
        }
        ViewController* child = addChildViewController(std::move(page));
        const int index = m_tabView->addTab(child->view(), title);
        m_tabView->widget(index)->setObjectName(title);
    }
}

}  // namespace kq
