#pragma once

#include "features/radar/core/KQRadarManagerDelegate.h"
#include "features/radar/core/KQRadarTerms.h"
#include "marketdata/port/KQSubscription.h"
#include "platform/NotificationCenter.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq {

class ItemTradeTick;
class MarketDataPort;
class QuotesPort;
class SystemSound;
class VEZBaseResponse;
class VEZItemTodayTradeTicksExtResponse;

// The one radar engine: opens the market-wide channel of marked trades (and hears every push of it, one by
// one in arrival order, on the service's routed road), keeps those of the security kinds
// and signal kinds the user chose, counts runs of buys and sells for the alert tone and hands each kept
// alert to its delegate. Pushes reach it on the main thread; the market-link notifications on the poster's
// thread, where they only read the working flag and take or give back the channel. The shell makes the one
// engine of the process and hands it to the screens that use it.
class KQRadarManager : public std::enable_shared_from_this<KQRadarManager> {
public:
    static constexpr uint16_t kDefaultFilterIndex = 15;
    static constexpr int64_t kSecTypeStock = 1;
    static constexpr int64_t kSecTypeFuture = 4;
    static constexpr int64_t kDefaultSecType = kSecTypeStock | kSecTypeFuture;
    static constexpr uint8_t kTypeStock = 'A';
    static constexpr uint8_t kTypeFuture = 'F';

    // The security-type letter of a code; 0 when the security master has no row for it.
    using SecurityTypeOf = std::function<uint8_t(const std::string& code)>;

    // Over the market-data port (required), the types from its security master.
    static std::shared_ptr<KQRadarManager> create(std::shared_ptr<MarketDataPort> port);
    // Over the quotes (required), the types from `typeOf` (null: no security is known).
    static std::shared_ptr<KQRadarManager> create(std::shared_ptr<QuotesPort> port, SecurityTypeOf typeOf);
    ~KQRadarManager();

    // The tone; without one, the tone is counted and not heard.
    void setSound(std::shared_ptr<SystemSound> sound) { m_sound = std::move(sound); }
    // Where the terms file lies; by default the stored file of its data-file kind.
    void setTermsPath(std::filesystem::path path) { m_termsPath = std::move(path); }
    void setNotificationCenter(NotificationCenter* center) { m_center = center; }

    // The four term records, read from the file while the first is still empty; null when the file cannot
    // be used. The records stay the engine's.
    const KQRadarTermTable* readRadarAlertConfig();

    void start();
    void stop();
    void openChannel();
    void closeChannel();
    void startWinPlayer();

    // Any market-data message; only the feed's pushes (11015) are read.
    void onReceiveResponse(const std::shared_ptr<const VEZBaseResponse>& response);
    void onReceiveVEZItemTodayTradeTicksExtResponse(const VEZItemTodayTradeTicksExtResponse& response);
    void ProcNewData(const std::shared_ptr<ItemTradeTick>& tick);

    bool isWorking() const { return m_working.load(); }
    uint16_t filterIndex() const { return m_filterIndex; }
    void setFilterIndex(uint16_t value) { m_filterIndex = value; }
    int64_t secType() const { return m_secType; }
    void setSecType(int64_t value) { m_secType = value; }
    int64_t soundFrequency() const { return m_soundFrequency; }
    void setSoundFrequency(int64_t value) { m_soundFrequency = value; }
    int64_t soundTotalCount() const { return m_soundTotalCount; }
    int64_t inCount() const { return m_nInCount; }
    int64_t outCount() const { return m_nOutCount; }
    std::shared_ptr<KQRadarManagerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<KQRadarManagerDelegate> delegate) { m_delegate = std::move(delegate); }

private:
    KQRadarManager(std::shared_ptr<QuotesPort> port, SecurityTypeOf typeOf);
    void addNotification();
    void removeNotification();
    void serverDidDisConnected() {}
    void willResetSystem();
    void didResetSystem();
    NotificationCenter& center() const;
    std::filesystem::path termsPath() const;
    bool passes(const ItemTradeTick& tick) const;

    std::shared_ptr<QuotesPort> m_port;
    SecurityTypeOf m_typeOf;
    std::shared_ptr<SystemSound> m_sound;
    std::optional<std::filesystem::path> m_termsPath;
    NotificationCenter* m_center = nullptr;

    KQRadarTermTable m_radarInfoArray{};
    std::atomic<bool> m_working{false};
    uint16_t m_filterIndex = kDefaultFilterIndex;
    std::weak_ptr<KQRadarManagerDelegate> m_delegate;
    int64_t m_secType = kDefaultSecType;
    int64_t m_soundFrequency = 0;
    int64_t m_soundTotalCount = 0;
    int64_t m_nInCount = 0;
    int64_t m_nOutCount = 0;

    KQSubscription m_subscription;
    // The market-wide channel while open.
    KQSubscription m_channel;
    std::vector<ObserverToken> m_observers;
};

}  // namespace kq
