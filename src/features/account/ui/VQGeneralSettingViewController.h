#pragma once

#include "features/account/ui/KQPreferencePane.h"

#include <QColor>

#include <functional>

class QComboBox;
class QLabel;

namespace kq {

class AppSetting;

// The general pane: language, skin and colour convention, stored for the next start. Leaving the pane after
// a stored change offers the restart; nothing changes in the running application before it.
class VQGeneralSettingViewController : public KQPreferencePane {
public:
    static constexpr std::string_view kIdentifier = "GeneralPreferences";
    static constexpr std::string_view kRebootMessageKey = "rebootMessage";
    static constexpr std::string_view kRebootLaterKey = "rebootLater";
    static inline const QColor kRedColor{237, 78, 70};
    static inline const QColor kGreenColor{88, 165, 17};
    static constexpr int kWidth = 460;
    static constexpr int kHeight = 220;

    // Shows and changes `setting`, which outlives the pane.
    VQGeneralSettingViewController(AppSetting& setting, std::function<void()> restart);

    std::string viewIdentifier() const override { return std::string(kIdentifier); }
    QIcon toolbarItemImage() const override;
    QString toolbarItemLabel() const override;

    void languageButtonClicked();
    void skinButtonClicked();
    void riseFallButtonClicked();
    bool reboot() const { return m_reboot; }

    QComboBox* languagePopUpButton() const { return m_languagePopUpButton; }
    QComboBox* skinPopUpButton() const { return m_skinPopUpButton; }
    QComboBox* riseFallPopUpButton() const { return m_riseFallPopUpButton; }
    QLabel* riseLabel() const { return m_riseLabel; }
    QLabel* fallLabel() const { return m_fallLabel; }

protected:
    void addSubViews() override;
    void initialize() override;
    void viewWillDisappear() override;

private:
    void setRiseUp();
    void setFallUp();
    void showAlert();

    AppSetting& m_setting;
    std::function<void()> m_restart;
    bool m_reboot = false;
    QComboBox* m_languagePopUpButton = nullptr;
    QComboBox* m_skinPopUpButton = nullptr;
    QComboBox* m_riseFallPopUpButton = nullptr;
    QLabel* m_riseLabel = nullptr;
    QLabel* m_fallLabel = nullptr;
};

}  // namespace kq
