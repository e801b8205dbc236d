#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QLabel;
class QPushButton;
class QScrollArea;
class QTextEdit;

namespace kq {

class MainNewsViewController;

// The legal disclaimer of the product or of a broker, in a small modal panel that the user dismisses with its
// one confirm button: it informs and records nothing. The text comes from the language's disclaimer table; a
// broker whose configuration names a disclaimer page gets that page instead. Main thread only.
class DisclaimerView : public QWidget {
public:
    static constexpr std::string_view kKeyFormat = "{}_disclaimer";
    static constexpr std::string_view kPublicIconOrg = "KTH";
    static constexpr std::string_view kProviderLogo = "slogan";
    // The product's own logo, the icon of the public edition's disclaimer.
    static constexpr std::string_view kPublicIcon = "KTHShareSloganIcon";
    static constexpr int kTextPanelWidth = 440;
    static constexpr int kTextPanelHeight = 320;
    static constexpr int kWebPanelWidth = 540;
    static constexpr int kWebPanelHeight = 420;
    static constexpr int kWebBottomStrip = 50;
    static constexpr int kIconSize = 75;
    static constexpr int kLogoWidth = 90;
    static constexpr int kLogoHeight = 40;
    static constexpr int kInset = 40;
    static constexpr int kTop = 20;
    static constexpr int kTextAreaHeight = 200;
    static constexpr int kTextViewWidth = 268;
    static constexpr int kTextBoundWidth = 269;
    static constexpr int kTextBoundHeight = 1000;
    static constexpr double kTextFontSize = 12;
    static constexpr double kLineSpace = 5;
    static constexpr int kButtonWidth = 80;
    static constexpr int kButtonHeight = 20;

    // What the broker configuration says per organisation code, handed by the caller of each show; hooks left
    // empty say nothing.
    struct Brokers {
        std::function<std::string(const std::string& org)> disclaimerURL;
        std::function<std::string(const std::string& org)> brokerName;
        std::function<void(const std::string& org, QLabel* iconImageView)> brokerIcon;
    };
    // Which variant the last show used, and with what; for the screens' tests.
    struct Shown {
        bool web = false;
        std::string text;  // the text variant's text, the web variant's address
        std::string title;
        std::string iconOrg;
    };
    static const Shown& lastShown();

    // Each returns once the panel is dismissed.
    static void showDisclaimerView(const std::string& org, const Brokers& brokers = {});
    static void showDisclaimerViewOfOrg(const std::string& org, const Brokers& brokers = {});
    static void showStringDisclaimerView(const std::string& text, const Brokers& brokers = {});
    static void showStringDisclaimerView(const std::string& text, const std::string& iconOrg,
                                         const std::string& company, const Brokers& brokers = {});
    static void showWebViewDisclaimerWithUrl(const std::string& url);
    // The page controller of a disclaimer page; shows nothing.
    static std::unique_ptr<MainNewsViewController> disclaimarWebViewWithUrl(const std::string& url);
    // The text of `org` in the current language's table; the key itself when the table lacks it.
    static std::string disclaimerTextOfOrg(std::string_view org);

    // A read-only grey text of `width` as tall as the text measured within `boundWidth`.
    static std::unique_ptr<QTextEdit> accessoryTextView(const std::string& text, int width, int boundWidth);

    explicit DisclaimerView(const std::optional<std::string>& disclaimerInfo);
    ~DisclaimerView() override;

    QLabel* iconImageView() const { return m_iconImageView; }
    QPushButton* confirmButton() const { return m_confirmButton; }
    QLabel* titleLabel() const { return m_titleLabel; }
    QLabel* powerdByLabel() const { return m_powerdByLabel; }
    QLabel* companyLogoImageView() const { return m_companyLogoImageView; }
    // Null without a text.
    QScrollArea* textArea() const { return m_textArea; }
    QTextEdit* textView() const { return m_textView; }

    // Closes the panel, then ends the modal loop.
    void confirmButtonAction();
    bool isConfirmed() const { return m_confirmed; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutElements();
    void fitTextToArea();

    QLabel* m_iconImageView = nullptr;
    QPushButton* m_confirmButton = nullptr;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_powerdByLabel = nullptr;
    QLabel* m_companyLogoImageView = nullptr;
    QScrollArea* m_textArea = nullptr;
    QTextEdit* m_textView = nullptr;
    bool m_confirmed = false;
};

}  // namespace kq
