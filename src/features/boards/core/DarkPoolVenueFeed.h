#pragma once

#include "foundation/ThemeColor.h"
#include "marketdata/port/KQSubscription.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kq {

class KQDarkPool;
class QuotesPort;
class VEZQueryPageSnapShotRequest;
struct KQNameValueObject;
struct QuoteUpdate;

// One grey-market venue's quote on the stock page: the cached quote of its code and the code's page snapshot
// when it comes on screen, then the pushes of its channel (type 6) while it stays there. What it shows: last
// price, change and change in percent, coloured by the change, and whether the price moved up or down since
// the last display.
class DarkPoolVenueFeed : public std::enable_shared_from_this<DarkPoolVenueFeed> {
public:
    struct Display {
        std::string text;  // "price      change      percent", or "--" before the first quote
        ThemeColor color;
        int16_t flash = 0;  // 1 rose, -1 fell, 0 no flash
    };
    using Listener = std::function<void(const Display&)>;

    // The other venues of a security on its grey-market day (`marketDate`, today's when 0); none on any
    // other day or for any other security.
    static std::vector<KQNameValueObject> venuesOf(const KQDarkPool& pool, const std::string& code,
                                                   int32_t marketDate, int32_t today);
    // The display of a last price, change and percent of `code`.
    static std::string textOf(const std::string& code, float last, float change, float percent);

    // Throws std::invalid_argument without a port.
    DarkPoolVenueFeed(std::shared_ptr<QuotesPort> port, Listener listener);
    ~DarkPoolVenueFeed();

    // Whether a panel showing `current` moves to `code`: a Hong Kong code other than the one shown.
    static bool takesStockCode(const std::string& current, const std::string& code);

    const std::string& stockCode() const { return m_stockCode; }
    // A Hong Kong code other than the one shown: the old channel closes, the display empties and, on
    // screen, the new code is asked for. Any other code changes nothing.
    void onItemChangeWithStockCode(const std::string& code);
    void appear();
    void disappear();
    bool isShown() const { return m_shown; }
    // On screen: the code's snapshot is asked for again and its channel opened (a re-login, a reset's end).
    void refresh();
    void closeChannel();
    // The display empties; the next price does not flash.
    void clean();

    void show(float last, float change, float percent);

private:
    void onUpdateCmd();

    std::shared_ptr<QuotesPort> m_port;
    Listener m_listener;
    std::string m_stockCode;
    float m_oldPrice = 0;  // -1 after a change of code: the first display never flashes
    bool m_shown = false;
    bool m_channelOpen = false;
    KQSubscription m_channel;  // held while m_channelOpen
    std::shared_ptr<VEZQueryPageSnapShotRequest> m_request;
    KQSubscription m_page;
    KQSubscription m_quotes;
};

}  // namespace kq
