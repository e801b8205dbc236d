#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "localmarket/BrokerSettings.h"
#include "localmarket/DemoAccounts.h"
#include "localmarket/MaintenanceWindow.h"
#include "localmarket/MarketHours.h"

namespace kq::localmarket {

// What the local market runs with. The settings file "localmarket.ini" in the data folder is written with the
// defaults at first run; command-line options override it for one run:
//
//   --data-dir DIR      the data folder (default $XDG_DATA_HOME/kqlocalmarket)
//   --port N            market-data port (0: a free one)
//   --api-port N        HTTPS API port (0: a free one)
//   --accounts LIST     demo accounts, "name:password[,name:password...]"
//   --seed N            seed of the data root and the simulation
//   --rate N            quote updates per second and security
//   --clock session|real|greymarket the markets' clocks: each starts at its open now (session), the real
//                       hours, or as session with Hong Kong at the grey-market open (greymarket)
//   --ready-file PATH   where to write the ports once the servers listen
//   --auction-cycle N   seconds of one compressed round of the auction and after-hours frames (0: real hours)
//   --market-data up|down  down: the market-data server refuses every connect ([server] marketData=down)
//   --reply-delay MS    every market-data reply held this long after its request, as over a distant network
//                       ([server] replyDelay=, default 0)
//   --maintenance START|END|DESCRIPTION  the maintenance window the terminal's check before an update is
//                       told of, times as yyyy-MM-dd HH:mm ([server] maintenance=, unset by default: none;
//                       "": none for this run)
//   --prices moving|still  still: no trades, every price holds, no headlines ([simulation] prices=,
//                       default moving)
//   --parent PID        the process that started it: the local market ends when that one ends
//   -h, --help          the options and the files, and nothing started
//   -v, --version       the version, and nothing started
struct LocalMarketSettings {
    static constexpr const char* kSettingsFileName = "localmarket.ini";
    static constexpr uint32_t kDefaultSeed = 20261217;
    static constexpr double kDefaultRate = 2.0;

    std::filesystem::path dataDir;
    uint16_t marketDataPort = 0;
    uint16_t apiPort = 0;
    DemoAccounts accounts;
    // Demo users whose Hong Kong quotes are delayed ([demo] delayedHK=, default "delayed:demo1234").
    DemoAccounts delayedAccounts;
    // Delayed users whose free application was used before ([demo] delayedUsedHK=, "usedup:demo1234").
    DemoAccounts usedUpAccounts;
    // The administration account of the market-data server ([admin]): its password is generated at the first
    // run and kept in the settings file, which is then readable by its owner only.
    DemoAccount admin;
    static constexpr std::string_view kDefaultAdminName = "admin";
    // Every list, the delayed and used-up users marked: whom the servers let in.
    DemoAccounts allAccounts() const;
    uint32_t seed = kDefaultSeed;
    double rate = kDefaultRate;
    MarketHours::Mode clock = MarketHours::Mode::Session;
    // The auctions follow the market's own clock unless a compressed round is asked for: a round running
    // beside the clock would show a closing auction in the morning's continuous trading.
    double auctionCycle = 0;
    std::optional<std::filesystem::path> readyFile;
    bool marketDataDown = false;
    uint32_t replyDelayMs = 0;
    std::optional<MaintenanceWindow> maintenance;
    bool pricesStill = false;
    BrokerSettings broker;
    // The folder whose pictures are served in place of the drawn logos, head pictures and activity pictures
    // ([pictures] servedFrom=, unset by default; see ServedPictures).
    std::optional<std::filesystem::path> picturesServedFrom;
    // The process that started the local market, which it ends with (kqterminal-demo's script).
    std::optional<int> parentProcess;

    // The settings of this run; nothing (with the reason in `error`) for an unknown option or a bad value,
    // or for a settings file that cannot be written or read (`fileFailed` then set): a start that failed.
    static std::optional<LocalMarketSettings> fromCommandLine(const std::vector<std::string>& arguments,
                                                              std::string* error, bool* fileFailed = nullptr);
    // What a command line asks for: --help or --version (anywhere an option may stand) before a run.
    enum class Ask { Run, Help, Version };
    static Ask askOf(const std::vector<std::string>& arguments);
    static std::filesystem::path defaultDataDir();
    static std::string usage();
    // The usage with every option and the files of the data folder.
    static std::string help();

    // Reads the settings file of `dataDir`, writing it with the defaults first when there is none.
    bool readSettingsFile(std::string* error);
};

}  // namespace kq::localmarket
