#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

class ServerHost;
class UserDefaults;
class VEZParser;
class VEZSiteListSource;
class VEZTestSpeed2Response;

// The market-data sites the client may use, in three lists read from the site file "VUV_Internet.ini":
// real-time sites, basic-quote (BMP) sites and delayed-quote sites. Each site is measured with the two-frame
// speed probe; the sites of a list are ranked by the load figures the servers return; the best site of each
// list is kept and the three are stored under "kBestServer" so that the next start can offer them again.
//
// Tests and rankings block their thread (up to about 3.5 s per site) and run on the blocking queue;
// completions run on the main queue, except the at-once completion of a list re-test within the hour.
class VEZChooseSite : public std::enable_shared_from_this<VEZChooseSite> {
public:
    using ServerList = std::vector<std::shared_ptr<ServerHost>>;
    // (best BMP site, best real-time site, best delayed site, elapsed seconds); a list without winner: null.
    using TestCompletion =
        std::function<void(std::shared_ptr<ServerHost> bmp, std::shared_ptr<ServerHost> real,
                           std::shared_ptr<ServerHost> delay, double elapsed)>;
    using Completion = std::function<void()>;

    static constexpr std::string_view kBestServerKey = "kBestServer";
    static constexpr std::string_view kBestRealServerKey = "kBestRealServer";
    static constexpr std::string_view kBestBMPServerKey = "kBestBMPServer";
    static constexpr std::string_view kBestDelayServerKey = "kBestDelayServer";
    static constexpr double kDefaultProbeWait = 1.0;
    static constexpr double kDefaultReTestInterval = 3600.0;
    // setServerSites() authorities.
    static constexpr int kAuthorityBMP = 1;
    static constexpr int kAuthorityDelay = 2;

    static std::shared_ptr<VEZChooseSite> create();
    VEZChooseSite() = default;
    VEZChooseSite(const VEZChooseSite&) = delete;
    VEZChooseSite& operator=(const VEZChooseSite&) = delete;

    // The process runs against the test environment: the best sites are then never stored. The log-in screen
    // sets it from the application configuration at start.
    static bool isTestEnvironment();
    static void setTestEnvironment(bool test);

    // Reads the site file at `path` (or its backup, or the resource copy) into the three lists, replacing all
    // three. False, lists unchanged, for an empty path or no readable file.
    bool readFileWithPath(const std::string& path);
    // Fetches the site list from `source`, keeps it at `path` (replacing the file whole, so a failed write
    // leaves the last good list) and reads it. A failed fetch or write reads the file that was there.
    bool updateSiteListFrom(VEZSiteListSource& source, const std::string& path);
    // As bmpSites for authority 1, delaySites for 2, realSites for any other.
    void setServerSites(ServerList sites, int authority);

    // Probes all three lists at once, each over a connection of its own; winners replace the best sites.
    void testSpeedWithCompletion2(TestCompletion completion);
    void syn_testSpeedWithCompletion1(TestCompletion completion);
    // Re-tests one list (refreshing each site's speedInfo), at most once per re-test interval.
    void testSpeedRealSiteWithComplition(Completion completion);
    void testSpeedBMPSiteWithComplition(Completion completion);
    void testSpeedDelaySiteWithComplition(Completion completion);
    void testSpeedWithServerArray(ServerList servers, Completion completion);
    // Re-tests one site; with no site nothing happens and the completion is never called.
    void testSpeedWithServerHost(std::shared_ptr<ServerHost> server, Completion completion);

    // Probes every site of `servers` in order on one client of its own and returns the leader: the highest
    // score; on an equal score the lower non-zero response time, then on an equal response time the lower
    // user count. Null when no site answered. Blocks.
    std::shared_ptr<ServerHost> syn_testSpeedWithServers1(const ServerList& servers);
    // One probe on a connected client. Null when either reply does not come within the probe wait.
    std::shared_ptr<VEZTestSpeed2Response> testSpeedWithParser(VEZParser& parser);

    // Fills missing best sites with the first of their lists and stores them (never in the test environment).
    void writeBestServer();
    // Outside the test environment, while no best site is chosen (this run's speed test not through): the
    // ones the last run stored, each as the entry of its list with the same key; a key no longer listed
    // chooses nothing there.
    void readBestServer();

    ServerList realSites() const;
    void setRealSites(ServerList sites);
    ServerList bmpSites() const;
    void setBmpSites(ServerList sites);
    ServerList delaySites() const;
    void setDelaySites(ServerList sites);
    std::shared_ptr<ServerHost> bestRealSite() const;
    void setBestRealSite(std::shared_ptr<ServerHost> site);
    std::shared_ptr<ServerHost> bestBmpSite() const;
    void setBestBmpSite(std::shared_ptr<ServerHost> site);
    std::shared_ptr<ServerHost> bestDelaySite() const;
    void setBestDelaySite(std::shared_ptr<ServerHost> site);

    // Settable for tests.
    double probeWait() const;
    void setProbeWait(double seconds);
    double connectWait() const;
    void setConnectWait(double seconds);
    double reTestInterval() const;
    void setReTestInterval(double seconds);
    // Where the best sites are stored; null: the standard user defaults. The store outlives this object.
    void setUserDefaults(UserDefaults* defaults);

private:
    using Clock = std::chrono::steady_clock;

    UserDefaults& userDefaults() const;

    mutable std::mutex m_mutex;
    std::optional<Clock::time_point> m_lastTest;       // guarded by m_mutex; the end of the last list test
    ServerList m_realSites;                            // guarded by m_mutex
    ServerList m_bmpSites;                             // guarded by m_mutex
    ServerList m_delaySites;                           // guarded by m_mutex
    std::shared_ptr<ServerHost> m_bestRealSite;        // guarded by m_mutex
    std::shared_ptr<ServerHost> m_bestBmpSite;         // guarded by m_mutex
    std::shared_ptr<ServerHost> m_bestDelaySite;       // guarded by m_mutex
    double m_probeWait = kDefaultProbeWait;            // guarded by m_mutex
    double m_connectWait = 1.5;                        // guarded by m_mutex
    double m_reTestInterval = kDefaultReTestInterval;  // guarded by m_mutex
    UserDefaults* m_userDefaults = nullptr;            // guarded by m_mutex
};

}  // namespace kq
