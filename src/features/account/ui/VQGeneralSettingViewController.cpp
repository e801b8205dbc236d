/*
 * Shows language, skin and colour convention as pop-ups, with two sample words painted in the
 * convention chosen. Accepted picks are stored at once through PreferenceChoices but only marked
 * as needing a restart. The mark is collected in m_reboot and turned into a single prompt when the
 * pane disappears, and the prompt can run the restart function given to the constructor.
 */
#include "features/account/ui/VQGeneralSettingViewController.h"

#include "features/account/core/PreferenceChoices.h"
#include "features/account/ui/PreferenceFormParts.h"
#include "foundation/AlertPresenter.h"
#include "foundation/AppSetting.h"
#include "platform/Log.h"
#include "ui/LocalizedText.h"
#include "ui/QtOwnership.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>

namespace kq {

VQGeneralSettingViewController::VQGeneralSettingViewController(AppSetting& setting,
                                                               std::function<void()> restart)
    : m_setting(setting), m_restart(std::move(restart)) {}

QIcon VQGeneralSettingViewController::toolbarItemImage() const {
    return QApplication::style()->standardIcon(QStyle::SP_FileDialogDetailedView);
}

QString VQGeneralSettingViewController::toolbarItemLabel() const {
    return localizedText("常规");
}

void VQGeneralSettingViewController::addSubViews() {
    QWidget* root = view();
    root->setMinimumSize(kWidth, kHeight);
    auto* grid = preferenceLayout<QGridLayout>(root);
    grid->setContentsMargins(40, 28, 40, 20);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(14);
    // Released without a parent for the moment: the grid is already installed on the root, so
    // addWidget() below makes the root the owner. The item order fixes the index that is stored.
    m_languagePopUpButton = preferencePopUp({"跟随系统", "简体语言", "繁体语言"}).release();
    m_skinPopUpButton = preferencePopUp({"白色皮肤", "深色皮肤", "暗黑模式"}).release();
    m_riseFallPopUpButton = preferencePopUp({"红涨绿跌", "绿涨红跌"}).release();
    grid->addWidget(preferenceLabel("语言设置：").release(), 0, 0, Qt::AlignRight);
    grid->addWidget(m_languagePopUpButton, 0, 1);
    grid->addWidget(preferenceLabel("皮肤设置：").release(), 1, 0, Qt::AlignRight);
    grid->addWidget(m_skinPopUpButton, 1, 1);
    grid->addWidget(preferenceLabel("涨跌设置：").release(), 2, 0, Qt::AlignRight);
    grid->addWidget(m_riseFallPopUpButton, 2, 1);
    auto samples = std::make_unique<QWidget>();
    auto* sampleRow = preferenceLayout<QHBoxLayout>(samples.get());
    sampleRow->setContentsMargins(0, 0, 0, 0);
    m_riseLabel = adoptByParent(std::make_unique<QLabel>(localizedText("上涨")), samples.get());
    m_fallLabel = adoptByParent(std::make_unique<QLabel>(localizedText("下跌")), samples.get());
    sampleRow->addWidget(m_riseLabel);
    sampleRow->addWidget(m_fallLabel);
    sampleRow->addStretch(1);
    grid->addWidget(samples.release(), 2, 2);
    grid->addWidget(preferenceLabel("重新选择后需要重启软件", "g-appSecondColor").release(), 3, 1, 1, 2);
    grid->setColumnStretch(2, 1);
    // Empty row 4 takes the spare height, and column 2 the spare width, so the rows stay together
    // at the top left when the pane is larger than its minimum.
    grid->setRowStretch(4, 1);
    // These react to a user's pick only; setCurrentIndex() does not emit activated, so
    // initialize() can set the rows without storing anything or asking for a restart.
    QObject::connect(m_languagePopUpButton, &QComboBox::activated, this, [this] { languageButtonClicked(); });
    QObject::connect(m_skinPopUpButton, &QComboBox::activated, this, [this] { skinButtonClicked(); });
    QObject::connect(m_riseFallPopUpButton, &QComboBox::activated, this, [this] { riseFallButtonClicked(); });
}

void VQGeneralSettingViewController::initialize() {
    const AppSetting& setting = m_setting;
    m_skinPopUpButton->setCurrentIndex(PreferenceChoices::skinIndex(setting));
    m_languagePopUpButton->setCurrentIndex(PreferenceChoices::languageIndex(setting));
    m_riseFallPopUpButton->setCurrentIndex(PreferenceChoices::colourIndex(setting));
    // The samples are painted from the setting here because no click handler runs during loading.
    if (setting.isGreenUP()) {
        setFallUp();
    } else {
        setRiseUp();
    }
}

void VQGeneralSettingViewController::languageButtonClicked() {
    const auto choice = PreferenceChoices::chooseLanguage(m_setting, m_languagePopUpButton->currentIndex());
    // Nothing was stored, so neither the restart mark nor the colour row changes.
    if (!choice.stored) return;
    m_reboot = true;
    // A language choice may bring a colour convention with it. Moving the pop-up from code emits
    // no activated signal, so the handler is called by hand to repaint the samples and store the
    // colour.
    if (choice.colourIndex) {
        m_riseFallPopUpButton->setCurrentIndex(*choice.colourIndex);
        riseFallButtonClicked();
    }
}

void VQGeneralSettingViewController::skinButtonClicked() {
    // A refused pick leaves the mark as it was, so an earlier change still leads to the prompt.
    // The skin is not repainted here.
    if (PreferenceChoices::chooseSkin(m_setting, m_skinPopUpButton->currentIndex())) {
        m_reboot = true;
    }
}

void VQGeneralSettingViewController::riseFallButtonClicked() {
    const int index = m_riseFallPopUpButton->currentIndex();
    // The samples follow the row shown even if chooseColour() then reports no change; only the
    // restart mark depends on its result.
    if (index == PreferenceChoices::kColourGreenUp) {
        setFallUp();
    } else {
        setRiseUp();
    }
    if (PreferenceChoices::chooseColour(m_setting, index)) {
        m_reboot = true;
    }
}

void VQGeneralSettingViewController::setRiseUp() {
    paintPreferenceLabel(m_riseLabel, kRedColor);
    paintPreferenceLabel(m_fallLabel, kGreenColor);
}

void VQGeneralSettingViewController::setFallUp() {
    paintPreferenceLabel(m_riseLabel, kGreenColor);
    paintPreferenceLabel(m_fallLabel, kRedColor);
}

void VQGeneralSettingViewController::viewWillDisappear() {
    KQPreferencePane::viewWillDisappear();
    if (!m_reboot) return;
    // Cleared before the prompt is queued, so several changes in one visit give one prompt, and
    // leaving the pane again without a new change gives none.
    m_reboot = false;
    // After the pane has gone, so that the alert's modal loop does not run inside the page switch.
    QMetaObject::invokeMethod(
        this, [this] { showAlert(); }, Qt::QueuedConnection);
}

void VQGeneralSettingViewController::showAlert() {
    const auto presenter = AlertPresenter::shared();
    // With no presenter the change is only logged. The mark is already cleared, so the prompt is
    // not made up for later.
    if (!presenter) {
        KQ_LOG_INFO("{}", "the new preferences apply at the next start");
        return;
    }
    AlertPresenter::Alert alert;
    alert.style = AlertPresenter::Style::Informational;
    alert.messageText = localizedText("提示").toStdString();
    alert.informativeText = localizedText(kRebootMessageKey).toStdString();
    alert.buttons = {localizedText("确定").toStdString(), localizedText(kRebootLaterKey).toStdString()};
    // Result 0 stands for the first button, so the order of the two titles above must stay. Any
    // other result, or an empty restart function, leaves the application running with the new
    // values stored.
    if (presenter->runModal(alert) == 0 && m_restart) m_restart();
}

}  // namespace kq
