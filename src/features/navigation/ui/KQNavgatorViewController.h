#pragma once

#include "ui/ViewController.h"

#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QAbstractButton;
class QLabel;

namespace kq {

class KQDarkPool;
class AppSetting;
class AppUser;
class ModeNavigationViewController;

// The feature launcher the toolbar's feature-bar button opens: one button per market-data feature, each
// jumping to a main mode, to a tab of the specialty screen, opening a broker-queue window, the analysis web
// page or today's grey-market check. Every jump closes the launcher first; the web page and the check leave
// it open. Main thread only.
class KQNavgatorViewController : public ViewController {
public:
    static constexpr int kWidth = 416;
    static constexpr int kHeight = 287;
    static constexpr int kColumns = 5;
    // A tile: its picture centred in a band at the top, the caption under it.
    static constexpr int kTileWidth = 80;
    static constexpr int kTileHeight = 84;
    static constexpr int kTileImageTop = 6;
    static constexpr int kTileImageSide = 36;
    static constexpr int kTileCaptionTop = 48;
    static constexpr int kGridMargin = 4;
    static constexpr int kA_HMarket = 6;
    static constexpr int kWebPageWidth = 800;
    static constexpr int kWebPageHeight = 600;

    // The buttons, in their order on the panel.
    enum class Feature {
        Zixuan,
        Xingutong,
        Dalishi,
        Wolun,
        Niuxiong,
        Qizhi,
        Quanshangzhuizong,
        Jingjisousuo,
        Tuijianxuangu,
        Paihangbang,
        Bankuai,
        Zijinliuxiang,
        AH,
        VaroView,
        TodayAnPan
    };

    struct Environment {
        // Not owned; they outlive the launcher.
        ModeNavigationViewController* modes = nullptr;
        // Required (std::invalid_argument): the signed-in user and the settings the analysis page's address
        // is made of.
        const AppUser* user = nullptr;
        const AppSetting* setting = nullptr;
        // Closes the window that hosts the launcher.
        std::function<void()> closeLauncher;
        std::function<void()> openDalishi;
        // The market lists' selectMarket.
        std::function<void(int market)> selectMarket;
        // Opens a web page, modal, 800 × 600, with a window title.
        std::function<void(const std::string& address, const std::string& title)> openWebPage;
        // What today's grey-market check reads: the Hong Kong market's grey-market calendar and its current
        // date (yyyyMMdd, 0 while none is known), and where it opens a security's broker queue.
        std::function<std::shared_ptr<KQDarkPool>()> darkPool;
        std::function<int32_t()> marketDate;
        std::function<void(const std::string& code)> openDalishiWithStockCode;
        // The check's "no grey market today" message; the application's alert unless set.
        std::function<void(const std::string& message)> showAlert;
        // Settings: the analysis page's host and its display name.
        std::string analysisHost;
        std::string analysisTitle;
        // The multi-broker public edition shows the recommendations button.
        bool publicEdition = false;
    };

    explicit KQNavgatorViewController(Environment environment);
    ~KQNavgatorViewController() override;

    void buttonAction(Feature feature);
    QAbstractButton* button(Feature feature) const;
    // The caption under the tile's picture.
    QLabel* caption(Feature feature) const;

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;

private:
    void didClickButton();
    void selectSpecialtyTab(std::string_view identifier);
    void varoViewButtonAction();
    void todayAnPanAction();

    Environment m_environment;
    std::vector<QPointer<QAbstractButton>> m_buttons;
};

}  // namespace kq
