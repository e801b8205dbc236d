#pragma once

#include "features/account/ui/KQPreferencePane.h"
#include "features/account/ui/PreferenceServices.h"

class QTabWidget;

namespace kq {

class VQSecuritySettingViewController;

// The security pane: the login-password form and the broker's trade-password forms in tabs, which depend on
// the login type and on the broker's need for a password in orders. Built once, at the first showing.
class KQPasswordSettingViewController : public KQPreferencePane {
public:
    static constexpr std::string_view kIdentifier = "SecurityPreferences";
    static constexpr std::string_view kImageName = "anquan";

    // The services' user and settings are required (std::invalid_argument).
    explicit KQPasswordSettingViewController(PreferenceServices services);

    std::string viewIdentifier() const override { return std::string(kIdentifier); }
    QIcon toolbarItemImage() const override;
    QString toolbarItemLabel() const override;

    QTabWidget* tabView() const { return m_tabView; }
    // Null for a broker-account user.
    VQSecuritySettingViewController* securityForm() const { return m_securityForm; }

protected:
    void addSubViews() override;

private:
    PreferenceServices m_services;
    QTabWidget* m_tabView = nullptr;
    VQSecuritySettingViewController* m_securityForm = nullptr;
};

}  // namespace kq
