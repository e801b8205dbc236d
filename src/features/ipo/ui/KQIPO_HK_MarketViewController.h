#pragma once

#include "ui/KQShareButton.h"
#include "ui/KQShareButtonDelegate.h"
#include "ui/ViewController.h"
#include "ui/controls/KQLineView.h"
#include "ui/controls/KQTitleTabBarView.h"
#include "ui/controls/XQButton.h"
#include "ui/quotes/BlockStocksTable.h"

#include <QLabel>
#include <QPointer>
#include <QStackedWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kq {

class AppSetting;
class AppUser;
class ReferencePort;
class KQIPO_HK_MarketContentViewController;
class KQIPO_HK_MaZaiContentViewController;
class KQIPOAnalysisVC;
class KQIPO_HK_InformationContentViewController;

// The Hong Kong IPO pane: "name(code.HK)" over a tab bar (brief, margin financing, news, analysis) with the
// placing-result and share buttons at its right end, and the selected tab below. It keeps only the code
// shown and hands each new code to its tabs; the share button (public edition only) shares a picture of the
// selected tab under a title band. Main thread only.
class KQIPO_HK_MarketViewController : public ViewController, private KQShareButtonDelegate {
public:
    static constexpr int kTitleTop = 6;
    static constexpr int kLineTop = 30;
    static constexpr int kTabBarHeight = 25;
    static constexpr int kButtonSize = 16;
    static constexpr std::string_view kPlacingResultPath = "/IPOCalculator/PlacingResult?code=";
    static constexpr int kShareTop = 33;
    static constexpr int kShareRightInset = 6;
    static constexpr int kShareSize = 20;
    static constexpr int kTitleBandHeight = 64;
    static constexpr int kTitleBandFontSize = 16;
    // The title's baseline stands this far above the band's lower edge.
    static constexpr int kTitleBandBaselineInset = 8;

    // The title and the tabs read the tables of `reference`; the share button is for the edition of `user`
    // and the tabs follow `setting`; all three outlive the pane. `blockStocks` makes the table of an
    // industry's stocks; none: no industry panel opens.
    KQIPO_HK_MarketViewController(const ReferencePort& reference, const AppUser& user,
                                  const AppSetting& setting, BlockStocksTableMaker blockStocks = {});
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
    // Null in a broker's own edition.
    KQShareButton* shareButton() const { return m_shareButton; }
    // "name(code.HK)-" and the selected tab's share caption; none without a code.
    std::optional<std::string> shareTitle() const;
    // The picture shared: the title band, the selected tab, the application band.
    QImage shareImage();
    // `image` under a band with "name(code.HK)".
    QImage createTitleForImage(const QImage& image) const;

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<uint64_t> shareTypeForShareButton(KQShareButton*) override;
    std::optional<std::string> shareTitleForShareButton(KQShareButton*) override;
    std::optional<QImage> imageForShareButton(KQShareButton*) override;
    std::string securityTitle() const;

    const ReferencePort& m_reference;
    const AppUser& m_user;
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
    QPointer<KQShareButton> m_shareButton;
    bool m_showPlacingResult = true;
    std::function<void(const std::string&)> m_openDocument;
    std::function<std::string()> m_placingResultBase;
    std::function<void()> m_place;
};

}  // namespace kq
