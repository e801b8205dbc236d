#pragma once

#include <QWidget>

#include <string>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kq {

// The main window's top bar: the title line, the quick-search field, the feature-bar button, and the tips
// about the Hong Kong quote rights (a notice label, its separator and the quote badge button).
class KQWindowToolBarView : public QWidget {
public:
    static constexpr int kHeight = 40;
    static constexpr int kButtonTagDelay = 100;
    static constexpr int kButtonTagTrialCandidate = 101;
    static constexpr int kLogoWidth = 60;
    static constexpr int kLogoHeight = 24;
    static constexpr const char* kLogoImage = "company_logo";
    static constexpr const char* kPoweredBy = "Powered by";

    KQWindowToolBarView();

    // A read-only text field, so that a change of its text is heard (the navigation writes the tab title).
    QLineEdit* titleField() const { return m_titleField; }
    QLineEdit* searchField() const { return m_searchField; }
    QPushButton* dalishiButton() const { return m_dalishiButton; }
    QPushButton* trialButton() const { return m_trialButton; }
    QLabel* tipsLabel() const { return m_tipsLabel; }
    // "Powered by" and the data provider's logo, before the search field.
    QLabel* poweredByLabel() const { return m_poweredByLabel; }
    QLabel* companyLogo() const { return m_companyLogo; }

    // The notice bar goes after the title, which it shares the free width with; the toolbar adopts it.
    void setNoticeView(QWidget* noticeView);
    QWidget* noticeView() const { return m_noticeView; }
    // The mark of the market-data link's state goes before the quote tips; the toolbar adopts it.
    void setLinkStateMark(QWidget* mark);
    QWidget* linkStateMark() const { return m_linkStateMark; }

    // Hides (or shows) the notice label, its separator and the badge button together.
    void hiddenTips(bool hidden);
    // The static notice of delayed quotes, without the button.
    void changeToStaticTips();
    // The button offers real-time quotes to a user with delayed ones.
    void changeToDelayButton();
    // The button shows the trial package held.
    void changeToTrialButton(const std::string& text);
    int trialButtonTag() const { return m_trialButtonTag; }
    void setTrialButtonTag(int tag) { m_trialButtonTag = tag; }

protected:
    // A double click on the bar zooms its window, as one on a title bar does.
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QLineEdit* m_titleField = nullptr;
    QLineEdit* m_searchField = nullptr;
    QPushButton* m_dalishiButton = nullptr;
    QPushButton* m_trialButton = nullptr;
    QLabel* m_tipsLabel = nullptr;
    QLabel* m_poweredByLabel = nullptr;
    QLabel* m_companyLogo = nullptr;
    QWidget* m_noticeView = nullptr;
    QWidget* m_linkStateMark = nullptr;
    QFrame* m_tipsSeparator = nullptr;
    int m_trialButtonTag = 0;
};

}  // namespace kq
