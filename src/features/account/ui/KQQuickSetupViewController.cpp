/*
 * Lays out two rows, skin and colour convention, and keeps their pop-ups in step with the settings
 * object it was given. A user's pick goes to PreferenceChoices, and only a pick it accepts goes on
 * to the completion handle; an accepted skin is also installed, repainted and announced before
 * that. Texts and selection are filled separately, so a language change has to run both, texts
 * first.
 */
#include "features/account/ui/KQQuickSetupViewController.h"

#include "features/account/core/PreferenceChoices.h"
#include "features/account/ui/PreferenceFormParts.h"
#include "foundation/AppSetting.h"
#include "ui/AppSettingNotifications.h"
#include "ui/LocalizedText.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace kq {

void KQQuickSetupViewController::addSubViews() {
    QWidget* root = view();
    root->setFixedSize(kWidth, kHeight);
    auto* grid = preferenceLayout<QGridLayout>(root);
    grid->setContentsMargins(16, 14, 16, 14);
    m_skinLable = adoptByParent(std::make_unique<QLabel>(), root);
    m_preferLabel = adoptByParent(std::make_unique<QLabel>(), root);
    m_skinPopUpButton = adoptByParent(std::make_unique<QComboBox>(), root);
    m_preferPopUpButton = adoptByParent(std::make_unique<QComboBox>(), root);
    grid->addWidget(m_skinLable, 0, 0, Qt::AlignRight);
    grid->addWidget(m_skinPopUpButton, 0, 1);
    grid->addWidget(m_preferLabel, 1, 0, Qt::AlignRight);
    grid->addWidget(m_preferPopUpButton, 1, 1);
    grid->setColumnStretch(1, 1);
    fillTexts();
    // The activated signal comes from a user's pick and not from setCurrentIndex, so filling the
    // items and restoring the selection in initialize() does not run these actions.
    QObject::connect(m_skinPopUpButton, &QComboBox::activated, this, [this] { skinPopUpButtonAction(); });
    QObject::connect(m_preferPopUpButton, &QComboBox::activated, this, [this] { preferPopUpButtonAction(); });
}

void KQQuickSetupViewController::fillTexts() {
    m_skinLable->setText(localizedText("皮肤："));
    m_preferLabel->setText(localizedText("涨跌："));
    for (QLabel* label : {m_skinLable, m_preferLabel}) {
        paintPreferenceLabel(label, ThemeColors::colorWithName("g-appSecondColor"));
    }
    // Refilling loses the selection: clear() drops it and the first item added becomes current.
    // Whoever calls this on a panel in use must run initialize() afterwards. The order of the keys
    // matters too, because the row number is what the choice functions receive.
    m_skinPopUpButton->clear();
    for (const char* key : {"白色皮肤", "深色皮肤", "暗黑模式"})
        m_skinPopUpButton->addItem(localizedText(key));
    m_preferPopUpButton->clear();
    for (const char* key : {"红涨绿跌", "绿涨红跌"})
        m_preferPopUpButton->addItem(localizedText(key));
}

void KQQuickSetupViewController::initialize() {
    const AppSetting& setting = m_setting;
    m_skinPopUpButton->setCurrentIndex(PreferenceChoices::skinIndex(setting));
    m_preferPopUpButton->setCurrentIndex(PreferenceChoices::colourIndex(setting));
}

void KQQuickSetupViewController::skinPopUpButtonAction() {
    // A refused pick ends here, with no repaint, no announcement and no completion, so the popover
    // stays open.
    if (!PreferenceChoices::quickChooseSkin(m_setting, m_skinPopUpButton->currentIndex())) {
        return;
    }
    changeSkinNotification();
    // Completion comes last because the opener closes the popover in it; the repainting above
    // still needs the labels and pop-ups.
    complete();
}

void KQQuickSetupViewController::preferPopUpButtonAction() {
    if (PreferenceChoices::quickChooseColour(m_setting, m_preferPopUpButton->currentIndex())) {
        // No announcement: screens read the convention when they next draw.
        complete();
    }
}

void KQQuickSetupViewController::changeSkinNotification() {
    // The standard controls (check boxes, pop-ups, fields) take the skin from the application's palette,
    // which was made for the skin of the start.
    ThemeColors::installSkin();
    // These labels carry a colour of their own in their palettes, which wins over the application
    // palette, so installing the skin alone would leave them in the old colour. The colour is
    // looked up again after installSkin() for the same reason.
    for (QLabel* label : {m_skinLable, m_preferLabel}) {
        paintPreferenceLabel(label, ThemeColors::colorWithName("g-appSecondColor"));
    }
    setBackgroundColor();
    m_skinPopUpButton->update();
    m_preferPopUpButton->update();
    notificationCenter().post(std::string(kChangeSkinNotification));
}

void KQQuickSetupViewController::changeLanguageNotification() {
    // The selection is restored from the settings after the refill; in the other order both
    // pop-ups would end on their first row.
    fillTexts();
    initialize();
    notificationCenter().post(std::string(kChangeLanguageNotification));
}

void KQQuickSetupViewController::complete() {
    if (m_CompletionHandle) m_CompletionHandle();
}

}  // namespace kq
