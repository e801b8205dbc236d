#include "features/account/ui/VQPromptSettingViewController.h"

#include "features/account/ui/PreferenceFormParts.h"
#include "foundation/AppSetting.h"
#include "ui/LocalizedText.h"
#include "ui/QtOwnership.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>

namespace kq {

VQPromptSettingViewController::VQPromptSettingViewController(AppSetting& setting,
                                                             std::function<void(bool shown)> setStatusItems)
    : m_setting(setting), m_setStatusItems(std::move(setStatusItems)) {}

QIcon VQPromptSettingViewController::toolbarItemImage() const {
    return QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation);
}

QString VQPromptSettingViewController::toolbarItemLabel() const {
    return localizedText("提示");
}

void VQPromptSettingViewController::addSubViews() {
    QWidget* root = view();
    auto* grid = preferenceLayout<QGridLayout>(root);
    grid->setContentsMargins(40, 28, 40, 20);
    grid->setVerticalSpacing(14);
    const AppSetting& setting = m_setting;
    m_quitConfirmButton = adoptByParent(std::make_unique<QCheckBox>(localizedText("退出软件")), root);
    m_quitConfirmButton->setChecked(!setting.nolongerPrompt());
    m_closeStatusBarButton = adoptByParent(std::make_unique<QCheckBox>(localizedText("关闭状态栏")), root);
    m_closeStatusBarButton->setChecked(setting.closeStatusBar());
    grid->addWidget(preferenceLabel("系统确认提醒：").release(), 0, 0, Qt::AlignRight);
    grid->addWidget(m_quitConfirmButton, 0, 1);
    grid->addWidget(preferenceLabel("状态栏提醒：").release(), 1, 0, Qt::AlignRight);
    grid->addWidget(m_closeStatusBarButton, 1, 1);
    auto tips = preferenceLabel(kTipsKey, "g-appSecondColor");
    tips->setWordWrap(true);
    grid->addWidget(tips.release(), 2, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);
    QObject::connect(m_quitConfirmButton, &QCheckBox::clicked, this, [this] { quitConfirmButtonClicked(); });
    QObject::connect(m_closeStatusBarButton, &QCheckBox::clicked, this,
                     [this] { closeStatusBarButtonClicked(); });
}

void VQPromptSettingViewController::quitConfirmButtonClicked() {
    AppSetting& setting = m_setting;
    setting.setNolongerPrompt(!m_quitConfirmButton->isChecked());
    setting.save();
}

void VQPromptSettingViewController::closeStatusBarButtonClicked() {
    const bool closed = m_closeStatusBarButton->isChecked();
    if (m_setStatusItems) m_setStatusItems(!closed);
    AppSetting& setting = m_setting;
    setting.setCloseStatusBar(closed);
    setting.save();
}

}  // namespace kq
