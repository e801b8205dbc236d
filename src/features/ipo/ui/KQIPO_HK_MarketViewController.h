#pragma once

#include "ui/ViewController.h"
#include "ui/controls/KQLineView.h"
#include "ui/controls/KQTitleTabBarView.h"
#include "ui/controls/XQButton.h"

#include <QLabel>
#include <QPointer>
#include <QStackedWidget>

#include <functional>
#include <memory>
#include <string>

namespace kq {

class KQIPO_HK_MarketContentViewController;
class KQIPO_HK_MaZaiContentViewController;
class KQIPOAnalysisVC;
class KQIPO_HK_InformationContentViewController;

// The Hong Kong IPO pane: "name(code.HK)" over a tab bar (brief, margin financing, news, analysis) with the
// placing-result button at its right end, and the selected tab below. It keeps only the code shown and
// hands each new code to its tabs. Main thread only.
class KQIPO_HK_MarketViewController : public ViewController {
public:
    static constexpr int kTitleTop = 6;
    static constexpr int kLineTop = 30;
    static constexpr int kTabBarHeight = 25;
    static constexpr int kButtonSize = 16;
    static constexpr std::string_view kPlacingResultPath = "/IPOCalculator/PlacingResult?code=";

    KQIPO_HK_MarketViewController();
    ~KQIPO_HK_MarketViewController() override;

    // The same code again changes nothing.
    void onItemChangeWithStockCode(const std::string& code);
    void showPeishoujieguo(bool show);
    void moreButtonAction1();
    void tabViewAction();

    // Where the placing-result page and the prospectus open: an http or https address only.
    void setOpenDocument(std::function<void(const std::string&)> open);
    // The base of the placing-result page (scheme, host and port).
    void setPlacingResultBase(std::function<std::string()> base) { m_placingResultBase = std::move(base); }

    const std::string& stockCode() const { return m_stockCode; }
    QString title() const;
    XQButton* placingResultButton() const { return m_moreButton1; }
    KQTitleTabBarView* tabView() const { return m_tabView; }
    KQIPO_HK_MarketContentViewController& briefTab() { return *m_brief; }
    KQIPO_HK_MaZaiContentViewController& marginTab() { return *m_margin; }
    KQIPO_HK_InformationContentViewController& newsTab() { return *m_news; }
    KQIPOAnalysisVC& analysisTab() { return *m_analysis; }
    int selectedTab() const;

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::string m_stockCode;
    std::unique_ptr<KQIPO_HK_MarketContentViewController> m_brief;
    std::unique_ptr<KQIPO_HK_MaZaiContentViewController> m_margin;
    std::unique_ptr<KQIPO_HK_InformationContentViewController> m_news;
    std::unique_ptr<KQIPOAnalysisVC> m_analysis;
    QPointer<QLabel> m_titleField;
    QPointer<KQLineView> m_horizonLineView;
    QPointer<KQTitleTabBarView> m_tabView;
    QPointer<QStackedWidget> m_tabContentView;
    QPointer<XQButton> m_moreButton1;
    bool m_showPlacingResult = true;
    std::function<void(const std::string&)> m_openDocument;
    std::function<std::string()> m_placingResultBase;
    std::function<void()> m_place;
};

}  // namespace kq
