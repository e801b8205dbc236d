#pragma once

#include "features/account/ui/KQPreferencePane.h"

#include <functional>

class QCheckBox;

namespace kq {

class AppSetting;

// The prompt pane: the quit confirmation and the desktop ticker with its tray item. Both are stored at once;
// the ticker's switch also takes effect at once.
class VQPromptSettingViewController : public KQPreferencePane {
public:
    static constexpr std::string_view kIdentifier = "PromptPreferences";
    static constexpr std::string_view kTipsKey = "statues_setting_tips";

    // Shows and stores `setting`, which outlives the pane; `setStatusItems` shows (true) or removes the
    // ticker and the tray item.
    VQPromptSettingViewController(AppSetting& setting, std::function<void(bool shown)> setStatusItems);

    std::string viewIdentifier() const override { return std::string(kIdentifier); }
    QIcon toolbarItemImage() const override;
    QString toolbarItemLabel() const override;

    QCheckBox* quitConfirmButton() const { return m_quitConfirmButton; }
    QCheckBox* closeStatusBarButton() const { return m_closeStatusBarButton; }
    void quitConfirmButtonClicked();
    void closeStatusBarButtonClicked();

protected:
    void addSubViews() override;

private:
    AppSetting& m_setting;
    std::function<void(bool shown)> m_setStatusItems;
    QCheckBox* m_quitConfirmButton = nullptr;
    QCheckBox* m_closeStatusBarButton = nullptr;
};

}  // namespace kq
