#pragma once

#include <QPointer>
#include <QWidget>

#include <string>

class QLabel;
class QLineEdit;

namespace kq {

class KQLineView;
class KQQuoteBadgeButton;
class XQButton;

// The main window's top bar: the notice bar and the title line, then from the right the feature-bar button,
// the quick-search field, the data provider's logo, "Powered by", a separator and the Hong Kong quote badge
// (a red notice label or a button). A 1-point line runs along its bottom.
class KQWindowToolBarView : public QWidget {
public:
    static constexpr int kHeight = 40;
    static constexpr int kButtonTagDelay = 100;
    static constexpr int kButtonTagTrialCandidate = 101;
    static constexpr int kLogoWidth = 60;
    static constexpr int kLogoHeight = 24;
    static constexpr int kSearchFieldWidth = 174;
    static constexpr int kSearchFieldHeight = 22;
    static constexpr int kTitleFontSize = 16;
    static constexpr int kTipsFontSize = 12;
    static constexpr int kVLineHeight = 24;
    static constexpr int kNoticeLeft = 80;
    static constexpr int kNoticeWidth = 300;
    static constexpr int kNoticeHeight = 22;
    // The search field's body in the black and dark skins.
    static constexpr const char* kDarkSearchFieldKey = "g-background2";
    static constexpr const char* kLogoImage = "company_logo";
    static constexpr const char* kPoweredBy = "Powered by";
    static constexpr const char* kFeaturesImage = "fast_Features";
    static constexpr const char* kTrialImage = "arror_trial";
    static constexpr const char* kDelayedImage = "arror_delayed";
    static constexpr const char* kTrialBadgeKey = "toolbar-trialBadge";
    static constexpr const char* kTrialTitleKey = "toolbar-trialTitle";
    static constexpr const char* kDelayedTitleKey = "toolbar-delayedTitle";
    // The badge's text before the user's package names it.
    static constexpr const char* kTrialPlaceholder = "港股体验版（剩余7天）";
    static constexpr const char* kDelayText = "HKDelayInfo";

    KQWindowToolBarView();

    // A read-only text field, so that a change of its text is heard (the navigation writes the tab title).
    QLineEdit* titleField() const { return m_titleField; }
    QLineEdit* searchField() const { return m_searchField; }
    XQButton* dalishiButton() const;
    KQQuoteBadgeButton* trialButton() const { return m_trialButton; }
    // "Powered by", before the data provider's logo.
    QLabel* tipsLabel() const { return m_tipsLabel; }
    QLabel* companyLogo() const { return m_companyLogo; }
    // The red delayed-quote notice that stands in the badge's place.
    QLabel* noticeLabel() const { return m_noticeLabel; }
    QWidget* vLineView() const;
    QWidget* lineView() const;

    // The notice bar stands 80 points from the left edge, drawn over the bar's other views; the toolbar
    // adopts it.
    void setNoticeView(QWidget* noticeView);
    QWidget* noticeView() const { return m_noticeView; }
    // The mark of the market-data link's state goes before the quote tips; the toolbar adopts it.
    void setLinkStateMark(QWidget* mark);
    QWidget* linkStateMark() const { return m_linkStateMark; }

    // Hides (or shows) the notice label, its separator and the badge button together.
    void hiddenTips(bool hidden);
    // The red notice of delayed quotes, without the button.
    void changeToStaticTips();
    // The button without fill, in grey: quotes are delayed, a click offers real-time ones.
    void changeToDelayButton();
    // The button filled in blue: the trial package held, with its days left.
    void changeToTrialButton(const std::string& text);
    int trialButtonTag() const { return m_trialButtonTag; }
    void setTrialButtonTag(int tag) { m_trialButtonTag = tag; }

protected:
    // A double click on the bar zooms its window, as one on a title bar does.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutTitle();
    void layoutNoticeView();
    void fitBadge();
    int badgeRoom() const;
    static void applySearchFieldLook(QLineEdit& field);

    QLineEdit* m_titleField = nullptr;
    QLineEdit* m_searchField = nullptr;
    XQButton* m_dalishiButton = nullptr;
    KQQuoteBadgeButton* m_trialButton = nullptr;
    QLabel* m_tipsLabel = nullptr;
    QLabel* m_noticeLabel = nullptr;
    QLabel* m_companyLogo = nullptr;
    // The notice bar's view, which its controller may delete before the window goes.
    QPointer<QWidget> m_noticeView;
    QWidget* m_linkStateMark = nullptr;
    KQLineView* m_vLineView = nullptr;
    KQLineView* m_lineView = nullptr;
    int m_trialButtonTag = 0;
};

}  // namespace kq
