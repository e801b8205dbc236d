#pragma once

#include "ui/KQBaseViewController.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QLabel;

namespace kq {

// The contact-us panel of a broker's edition: up to four caption and value rows with the broker's customer
// service contacts. Values wrap and can be selected, so a number or an address can be copied. Main thread
// only.
class KQContactUsInfoView : public KQBaseViewController {
public:
    static constexpr int kWidth = 310;
    static constexpr int kHeight = 180;
    static constexpr int kRows = 4;
    static constexpr int kFirstValueTop = 26;
    static constexpr int kRowGap = 12;
    static constexpr int kValueLeft = 82;
    static constexpr int kRightInset = 13;
    static constexpr int kCaptionLeft = 13;
    static constexpr double kFontSize = 13;
    static constexpr std::string_view kMissingValue = "--";
    // The simulated-trading organisation has no contacts.
    static constexpr std::string_view kSimulatedTradingOrg = "RIREDEVO";

    // A broker's contacts as its trade configuration gives them.
    struct CompanyInfo {
        std::string phone;
        std::string email;
        std::string url;
        std::vector<std::string> extra;
        std::vector<std::string> extra_cht;
        std::vector<std::string> extra_en;
    };
    // The contacts of an organisation; nothing while its trade configuration is not stored.
    using CompanyInfoSource = std::function<std::optional<CompanyInfo>(const std::string& org)>;

    // The contact list from `source`, read in pairs: the broker's lines of the language when there are any,
    // else its general lines, else the telephone, e-mail and web-site rows. No source: no contacts stored.
    static std::vector<std::string> companyInfoForOrg(const std::string& org, uint64_t lang,
                                                      const CompanyInfoSource& source = {});

    // Builds the panel and runs it modally; returns once it has closed.
    static void runModel(const CompanyInfoSource& source = {});

    explicit KQContactUsInfoView(std::vector<std::string> contacts);

    QLabel* label(int row) const { return m_labels.at(static_cast<size_t>(row)); }
    QLabel* value(int row) const { return m_values.at(static_cast<size_t>(row)); }

protected:
    std::unique_ptr<QWidget> loadView() override;
    void addSubViews() override;
    void initialize() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutRows();

    std::vector<std::string> m_contacts;
    std::array<QLabel*, kRows> m_labels{};
    std::array<QLabel*, kRows> m_values{};
};

}  // namespace kq
