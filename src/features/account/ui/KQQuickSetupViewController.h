#pragma once

#include "ui/KQBaseViewController.h"

#include <functional>

class QComboBox;
class QLabel;

namespace kq {

class AppSetting;

// The quick setup the login window offers before signing in: skin and colour convention, applied to the
// running application at once and stored for later starts. A new one is made for every opening.
class KQQuickSetupViewController : public KQBaseViewController {
public:
    static constexpr int kWidth = 240;
    static constexpr int kHeight = 96;

    // Shows and changes `setting`, which outlives the panel.
    explicit KQQuickSetupViewController(AppSetting& setting) : m_setting(setting) {}

    // Runs after every choice that changed a setting; the opener closes the popover in it.
    void setCompletionHandle(std::function<void()> handle) { m_CompletionHandle = std::move(handle); }

    void skinPopUpButtonAction();
    void preferPopUpButtonAction();
    // Re-themes the panel and announces the new skin.
    void changeSkinNotification();
    // Re-localizes the panel and announces it.
    void changeLanguageNotification();

    QComboBox* skinPopUpButton() const { return m_skinPopUpButton; }
    QComboBox* preferPopUpButton() const { return m_preferPopUpButton; }
    QLabel* skinLable() const { return m_skinLable; }

protected:
    void addSubViews() override;
    void initialize() override;

private:
    void fillTexts();
    void complete();

    AppSetting& m_setting;
    std::function<void()> m_CompletionHandle;
    QLabel* m_skinLable = nullptr;
    QLabel* m_preferLabel = nullptr;
    QComboBox* m_skinPopUpButton = nullptr;
    QComboBox* m_preferPopUpButton = nullptr;
};

}  // namespace kq
