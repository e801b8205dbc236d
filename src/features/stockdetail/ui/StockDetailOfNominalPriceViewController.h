#pragma once

#include "features/stockdetail/ui/StockDetailOfNominalPriceView.h"
#include "marketdata/model/records/KQDarkPool.h"
#include "ui/KQShareButton.h"
#include "ui/ViewController.h"

#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq {

class AppSetting;
class AppUser;
class DetailQuoteFeed;
struct DetailQuote;
class MarketDataPort;

// The quote header of the detail page: it keeps the page's security and feeds the header view with that
// security's cached quote report: one request per update and the ten-level channel while on screen (no
// channel for a US security while the user's US real-time rights are missing), then every reply and push for
// the security. Reports of other securities never reach the view. Its share button (public edition) shares a
// picture of the stock page the header heads.
class StockDetailOfNominalPriceViewController : public ViewController, private KQShareButtonDelegate {
public:
    static constexpr int32_t kHigh = 100;
    // May pushes of the security be shown: code and its security-master type letter.
    using ChannelPermission = std::function<bool(const std::string& code, const std::string& securityType)>;
    // The grey-market venues trading a code on its market's current day.
    using DarkPoolVenues = std::function<std::vector<KQNameValueObject>(const std::string& code)>;

    // For `user` (the signed-in one) in the language of `setting`; both outlive the header.
    StockDetailOfNominalPriceViewController(bool hiddenKline, std::shared_ptr<MarketDataPort> port,
                                            const AppUser& user, const AppSetting& setting);
    ~StockDetailOfNominalPriceViewController() override;

    void onItemChangeWithStockCode(const std::string& code);
    const std::string& stockCode() const { return m_stockCode; }
    StockDetailOfNominalPriceView* nominalPriceView() { return m_view; }
    void showData(const std::shared_ptr<const DetailQuote>& quote);
    // The user's push rights; the market-data rights of the signed-in user unless set.
    void setChannelPermission(ChannelPermission permission) { m_channelPermission = std::move(permission); }
    void setDarkPoolVenues(DarkPoolVenues venues) { m_darkPoolVenues = std::move(venues); }
    void setWatchlist(StockDetailOfNominalPriceView::Watchlist watchlist);
    // The header's broker-queue button opens the broker-queue window on the page's security through the
    // owner's hook.
    void setOpenDalishi(std::function<void(const std::string& code)> open) {
        m_openDalishi = std::move(open);
    }
    // The connect, margin, short-sell and STAR badges open a block of the market lists through the owner's
    // hook ("hgt", "hhsgt", "013001", "013002", "B688").
    void setOpenMarketBlock(std::function<void(const std::string& block)> open) {
        m_openMarketBlock = std::move(open);
    }
    // The A/H badge changes the page to the other line of the pair as the page does it.
    void setChangeStockAction(std::function<void(const std::string& code)> action) {
        m_changeStock = std::move(action);
    }
    void dalishiButtonAction();
    // While the header is on screen: the refresh button spins for a second and the refresh time is now.
    void refreshViewController();
    // Opens the card settings dialog for the security on screen as a modal panel; returns when it closes.
    void SettingAction();

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;

private:
    bool isUSWithheld(const std::string& code) const;
    bool hasChannelPermission(const std::string& code) const;
    void showAnPanInfo(const std::string& code);
    std::optional<uint64_t> shareTypeForShareButton(KQShareButton*) override;
    std::optional<QImage> imageForShareButton(KQShareButton*) override;

    const bool m_hiddenKline;
    const AppUser& m_user;
    const AppSetting& m_setting;
    std::string m_stockCode;
    std::shared_ptr<DetailQuoteFeed> m_feed;
    StockDetailOfNominalPriceView* m_view = nullptr;
    // The view's share button; it may go with the view before this controller does.
    QPointer<KQShareButton> m_shareButton;
    ChannelPermission m_channelPermission;
    DarkPoolVenues m_darkPoolVenues;
    StockDetailOfNominalPriceView::Watchlist m_watchlist;
    std::function<void(const std::string& code)> m_changeStock;
    std::function<void(const std::string& code)> m_openDalishi;
    std::function<void(const std::string& block)> m_openMarketBlock;
};

}  // namespace kq
