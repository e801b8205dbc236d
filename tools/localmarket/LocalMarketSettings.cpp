/*
 * Turns the command line and the settings file into one LocalMarketSettings. The data folder is
 * settled first, since it decides which file is read; the file's values then replace the built-in
 * defaults, and the options given replace those. On a first run the file is created from a default
 * text and read back like a user's own, and a missing broker section or admin password is appended
 * to it. The small parsers at the top serve both sources, so a value is judged by the same limits
 * wherever it comes from.
 */
#include "localmarket/LocalMarketSettings.h"

#include "foundation/INIParser.h"
#include "platform/Crypto.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>

namespace kq::localmarket {

namespace fs = std::filesystem;

namespace {

// Succeeds only if the whole text is a number that fits T: "12x", an empty text, a leading space
// or plus sign fail, and for a 16-bit unsigned T 65535 passes while 65536 and "-1" fail. On "12x"
// the 12 is already stored when false comes back, so a caller has to give up the settings on
// failure, as the ones here do.
template <typename T>
bool number(const std::string& text, T* value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *value);
    return ec == std::errc() && end == text.data() + text.size();
}

// Accepts rates above 0 and up to 1000, so 0 and 1000.5 are refused.
bool parseRate(const std::string& text, double* value) {
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    // strtod also reads "nan" and "inf". Written as !(parsed > 0), the test refuses NaN, for which
    // every ordered comparison is false, and the upper limit refuses infinity. Comparing `end`
    // with the full size catches trailing text such as "2/s".
    if (text.empty() || end != text.c_str() + text.size() || !(parsed > 0) || parsed > 1000) return false;
    *value = parsed;
    return true;
}

// Seconds from 0 to 86400. Unlike a rate, 0 is a valid value here: it turns the compressed round
// off.
bool parseCycle(const std::string& text, double* value) {
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    // The test for an empty text matters here: strtod returns 0 for it with `end` at the start,
    // which is also its end, and 0 is within the range.
    if (text.empty() || end != text.c_str() + text.size() || !(parsed >= 0) || parsed > 86400) return false;
    *value = parsed;
    return true;
}

// "up" or "down".
bool parseMarketDataState(std::string_view text, bool* down) {
    // The match is exact, so "Down" is refused, and a refused text leaves the caller's value
    // untouched.
    if (text != "up" && text != "down") return false;
    *down = text == "down";
    return true;
}

// "moving" or "still".
bool parsePrices(std::string_view text, bool* still) {
    // Exact words again; the flag is written only after the text has been accepted.
    if (text != "moving" && text != "still") return false;
    *still = text == "still";
    return true;
}

// The delayed-quote demo user of a settings file that does not name one.
constexpr std::string_view kDefaultDelayedAccount = "delayed:demo1234";
// Stands in when the file has no delayedUsedHK key, and is also what a new file is written with.
constexpr std::string_view kDefaultUsedUpAccount = "usedup:demo1234";

// What a first run writes and then parses at once, so each value here has to pass the checks in
// readSettingsFile(). The accounts and the seed come from the same constants the code uses, which
// keeps the text and the built-in defaults in step. The broker's section ends the text; older
// files get that same section appended.
std::string defaultSettingsText() {
    return "; Settings of the local market (kqlocalmarket); command-line options "
           "override them.\n"
           "[server]\n"
           "; 0 takes a free port\n"
           "marketDataPort=0\n"
           "apiPort=0\n"
           "; down: the market-data server refuses every connect (a broker login then trades only)\n"
           "marketData=up\n"
           "; milliseconds every market-data reply is held, as over a distant network\n"
           "replyDelay=0\n"
           "; a maintenance window the terminal's check before an update is told of, as\n"
           "; start|end|description with the times as yyyy-MM-dd HH:mm, e.g.\n"
           "; 2027-01-09 22:00|2027-01-10 06:00|Trading system upgrade (read as GB 18030, as every value of\n"
           "; this file); empty: none\n"
           "maintenance=\n"
           "[demo]\n"
           "; name:password pairs separated by commas; each account has Hong "
           "Kong, US and mainland real-time "
           "rights\n"
           "accounts=" +
           std::string(DemoAccounts::kDefaultName) + ":" + std::string(DemoAccounts::kDefaultPassword) +
           "\n"
           "; more accounts whose Hong Kong quotes are delayed (no Hong Kong real-time package)\n"
           "delayedHK=" +
           std::string(kDefaultDelayedAccount) +
           "\n"
           "; delayed accounts whose free application of Hong Kong real-time quotes is already used\n"
           "delayedUsedHK=" +
           std::string(kDefaultUsedUpAccount) +
           "\n"
           "[simulation]\n"
           "seed=" +
           std::to_string(LocalMarketSettings::kDefaultSeed) +
           "\n"
           "; quote updates per second and security\n"
           "rate=2\n"
           "; session: every market starts at its open when the server starts and runs through its "
           "sessions;\n"
           "; real: the exchanges' real hours, closed outside them;\n"
           "; greymarket: as session, but Hong Kong starts at the grey-market open (16:15) after a whole "
           "day,\n"
           "; and only the day's grey-market securities trade there, until 18:30\n"
           "clock=session\n"
           "; seconds of one compressed round of the Hong Kong auctions, the volatility trigger and the\n"
           "; after-hours trading, run beside the market's clock (0: at the exchanges' hours on that\n"
           "; clock)\n"
           "auctionCycle=0\n"
           "; still: no trades, every price holds and no headlines (a screen left open then shows nothing\n"
           "; changing)\n"
           "prices=moving\n" +
           BrokerSettings::defaultText();
}

// The settings file holds the admin's password: readable and writable by its owner only.
bool keepPrivate(const fs::path& file, std::string* error) {
    // With an error code passed in, a failure comes back as a message instead of an exception.
    // `replace` sets exactly the two owner bits, so group and other permissions are dropped.
    std::error_code ec;
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ec);
    if (ec) {
        if (error) *error = "cannot restrict " + file.string() + ": " + ec.message();
        return false;
    }
    return true;
}

// Twice as many characters in the file, as the password is written in hex: 12 bytes make 24
// digits.
constexpr size_t kAdminPasswordBytes = 12;

// The password key decides: if the file has one, the account is taken from there and only a
// missing name is filled in. Otherwise a random password is made, kept in `admin` for this run and
// appended for the next. Both ways end by restricting the file, so permissions widened by hand are
// narrowed again at the next start.
bool readAdmin(INIParser& ini, const fs::path& file, DemoAccount& admin, std::string* error) {
    admin.name = ini.get("name", "admin").value_or("");
    admin.password = ini.get("password", "admin").value_or("");
    if (ini.get("password", "admin")) {
        if (admin.name.empty()) admin.name = std::string(LocalMarketSettings::kDefaultAdminName);
        return keepPrivate(file, error);
    }
    // First run, or a settings file from before the admin account: a password of its own, never a built-in
    // one.
    const auto random = Crypto::randomBytes(kAdminPasswordBytes);
    // No fallback: without random bytes the settings fail to load, rather than run with a password
    // that could be guessed.
    if (!random) {
        if (error) *error = "cannot make the admin password";
        return false;
    }
    admin.name = std::string(LocalMarketSettings::kDefaultAdminName);
    admin.password = Crypto::toHex(*random);
    // Appending keeps the user's own text and comments in the file. The parsed `ini` does not see
    // this section, which is why `admin` was filled directly above.
    std::ofstream(file, std::ios::app)
        << "\n[admin]\n"
        << "; the market-data server's administration account; the password was "
           "generated at the first run\n"
        << "name=" << admin.name << "\n"
        << "password=" << admin.password << "\n";
    return keepPrivate(file, error);
}

// Every option of a run takes one value.
bool takesValue(const std::string& option) {
    // Both passes over the arguments rely on this list: askOf() to skip values, fromCommandLine()
    // to recognise options. A new option needs an entry here as well as its own branch below, or
    // it is refused as unknown. The search compares contents, not pointers, because `option` is a
    // std::string.
    static const char* const kKnown[] = {"--data-dir",      "--port",        "--api-port",    "--accounts",
                                         "--seed",          "--rate",        "--clock",       "--ready-file",
                                         "--auction-cycle", "--market-data", "--reply-delay", "--maintenance",
                                         "--prices",        "--parent"};
    return std::find(std::begin(kKnown), std::end(kKnown), option) != std::end(kKnown);
}

}  // namespace

// The real-time accounts come first, then the delayed ones, then those that have used up the free
// application, which are delayed too. The loops take each account by value, so the flags go on the
// copies and the lists read from the settings stay unchanged.
DemoAccounts LocalMarketSettings::allAccounts() const {
    DemoAccounts all = accounts;
    for (auto account : delayedAccounts.accounts()) {
        account.delayedHK = true;
        all.add(std::move(account));
    }
    for (auto account : usedUpAccounts.accounts()) {
        account.delayedHK = true;
        account.freeApplicationUsed = true;
        all.add(std::move(account));
    }
    return all;
}

fs::path LocalMarketSettings::defaultDataDir() {
    // An empty variable counts as unset. With XDG_DATA_HOME=/srv/data the folder is
    // /srv/data/kqlocalmarket; without it, HOME=/home/u gives /home/u/.local/share/kqlocalmarket;
    // with neither, the path starts at the current folder.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return fs::path(data) / "kqlocalmarket";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / ".local/share/kqlocalmarket";
}

// To be asked before fromCommandLine(), which refuses --help and --version as unknown options. The
// first of the two found wins. Unknown options are passed over here and left for fromCommandLine()
// to report. In "--data-dir --help" the second word is the folder's name, so the answer is Run.
LocalMarketSettings::Ask LocalMarketSettings::askOf(const std::vector<std::string>& arguments) {
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") return Ask::Help;
        if (argument == "--version" || argument == "-v") return Ask::Version;
        // An option's value is not an option, whatever it reads.
        if (takesValue(argument)) ++i;
    }
    return Ask::Run;
}

// Starts with the usage lines, so the two texts are printed together. Neither is derived from the
// list in takesValue(): an option added there has to be described in both by hand.
std::string LocalMarketSettings::help() {
    return usage() + R"(
The local market: a market-data server, an HTTPS API server, a broker's trade server and their helpers on
127.0.0.1, with demo accounts, a generated data root and simulated live quotes, for the terminal to run
against. It serves until SIGINT, SIGTERM or SIGHUP. The options override the settings file for one run:

  --data-dir DIR            the data folder (default $XDG_DATA_HOME/kqlocalmarket)
  --port N                  the market-data port (0: a free one)
  --api-port N              the HTTPS API port (0: a free one)
  --accounts NAME:PASSWORD,...  the demo accounts
  --seed N                  the seed of the data root and of the simulation
  --rate N                  quote updates a second and security in a session
  --clock session|real|greymarket  each market starts at its open now, the exchanges' real hours, or as
                            session with Hong Kong at the grey-market open
  --ready-file PATH         where the ports and addresses go, in one step, once the servers listen
  --auction-cycle SECONDS   one compressed round of the auction and after-hours frames (0: real hours)
  --market-data up|down     down: the market-data server refuses every connection
  --reply-delay MS          every market-data reply held this long after its request
  --maintenance START|END|DESCRIPTION  the maintenance window the terminal's check before an update is
                            told of, START and END as yyyy-MM-dd HH:mm ("": none)
  --prices moving|still     still: no trades, every price holds
  --parent PID              the process that started it, with which it ends (at once, when that ends first)
  -h, --help                this help
  -v, --version             the version

Files, in the data folder: localmarket.ini (the settings, written with the defaults at the first run),
root/ (the files the terminal fetches), ca/ (the HTTPS API's certificate authority; ca/ca.pem is what a
client trusts), broker/ (the local broker's key pair) and watchlists.txt. The log goes to
$XDG_STATE_HOME/kqlocalmarket/. A [pictures] section's servedFrom=FOLDER serves FOLDER's files "logo",
"head" and "activity" as every broker's logo, head picture and activity picture (kqhostilepictures writes
pictures of a hostile server). See kqlocalmarket(1).
)";
}

std::string LocalMarketSettings::usage() {
    return "usage: kqlocalmarket [--data-dir DIR] [--port N] [--api-port N] "
           "[--accounts NAME:PASSWORD,...]\n"
           "                     [--seed N] [--rate N] [--clock session|real|greymarket] [--ready-file "
           "PATH]\n"
           "                     [--auction-cycle SECONDS] [--market-data up|down] [--reply-delay MS]\n"
           "                     [--maintenance START|END|DESCRIPTION] [--prices moving|still] [--parent "
           "PID]\n"
           "                     [--help] [--version]\n";
}

// Works in two passes. The first collects the options without interpreting them, so an unknown
// option or a missing value is reported before a folder or file is created. The second reads the
// settings file and lays the options over it. `fileFailed` is set to true when the file is at
// fault and is otherwise left alone, so the caller has to initialise it to false.
std::optional<LocalMarketSettings> LocalMarketSettings::fromCommandLine(
    const std::vector<std::string>& arguments, std::string* error, bool* fileFailed) {
    std::map<std::string, std::string> options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        if (!takesValue(name)) {
            if (error) *error = "unknown option " + name;
            return std::nullopt;
        }
        if (i + 1 >= arguments.size()) {
            if (error) *error = name + " needs a value";
            return std::nullopt;
        }
        // A repeated option keeps its last value: "--port 1 --port 2" leaves 2. The increment
        // steps over the value, so a value that looks like an option is not taken for one.
        options[name] = arguments[++i];
    }
    LocalMarketSettings settings;
    // Needed before the file can be read, because the file lies in this folder.
    settings.dataDir = options.contains("--data-dir") ? fs::path(options["--data-dir"]) : defaultDataDir();
    if (!settings.readSettingsFile(error)) {
        if (fileFailed) *fileFailed = true;
        return std::nullopt;
    }
    // Returns std::nullopt itself, so a caller can report and leave in one statement. Looking the
    // value up with [] adds no entry, since it is called for options already found in the map.
    const auto bad = [&](const std::string& name) {
        if (error) *error = "bad value for " + name + ": " + options[name];
        return std::nullopt;
    };
    // The same pattern for the options that follow: one that is absent leaves the file's value,
    // one that is present has to parse. An empty value given here is an error for a number,
    // whereas in the file it means the default.
    if (options.contains("--port") && !number(options["--port"], &settings.marketDataPort))
        return bad("--port");
    if (options.contains("--api-port") && !number(options["--api-port"], &settings.apiPort)) {
        return bad("--api-port");
    }
    if (options.contains("--seed") && !number(options["--seed"], &settings.seed)) return bad("--seed");
    if (options.contains("--rate") && !parseRate(options["--rate"], &settings.rate)) return bad("--rate");
    if (options.contains("--clock")) {
        const auto mode = MarketHours::modeNamed(options["--clock"]);
        if (!mode) return bad("--clock");
        settings.clock = *mode;
    }
    if (options.contains("--accounts")) {
        // Replaces the file's real-time accounts as a whole instead of adding to them; the delayed
        // accounts stay as the file has them. A text that yields no account is refused.
        settings.accounts = DemoAccounts::parse(options["--accounts"]);
        if (settings.accounts.accounts().empty()) return bad("--accounts");
    }
    if (options.contains("--ready-file")) settings.readyFile = fs::path(options["--ready-file"]);
    if (options.contains("--market-data")) {
        if (!parseMarketDataState(options["--market-data"], &settings.marketDataDown))
            return bad("--market-data");
    }
    if (options.contains("--prices") && !parsePrices(options["--prices"], &settings.pricesStill))
        return bad("--prices");
    if (options.contains("--reply-delay") && !number(options["--reply-delay"], &settings.replyDelayMs))
        return bad("--reply-delay");
    if (options.contains("--maintenance")) {
        const std::string& text = options["--maintenance"];
        std::string why;
        // An empty value is meaningful: it removes a window set in the file for this run. The test
        // after it therefore looks at the text too, to tell "none wanted" from "could not be
        // parsed".
        settings.maintenance = text.empty() ? std::nullopt : MaintenanceWindow::parse(text, &why);
        if (!text.empty() && !settings.maintenance) {
            if (error) *error = "bad value for --maintenance: " + text + ": " + why;
            return std::nullopt;
        }
    }
    if (options.contains("--parent")) {
        // Read as a signed int so that a negative number parses and is then refused by the range.
        // Process 1 is refused too: it is the system's first process, which a starter cannot be.
        // The smallest number accepted is 2.
        int parent = 0;
        if (!number(options["--parent"], &parent) || parent <= 1) return bad("--parent");
        settings.parentProcess = parent;
    }
    // A given 0 counts as a value, so it switches off a cycle set in the file.
    if (options.contains("--auction-cycle") &&
        !parseCycle(options["--auction-cycle"], &settings.auctionCycle)) {
        return bad("--auction-cycle");
    }
    return settings;
}

// Fills the members directly as it goes, so after false some hold new values and some old ones;
// fromCommandLine() then drops the whole object. The steps depend on their order: create the file
// if it is missing, parse it, add missing sections, then take the values.
bool LocalMarketSettings::readSettingsFile(std::string* error) {
    std::error_code ec;
    // The result is not tested here: if the folder cannot be made, writing the file below fails
    // and reports its path.
    fs::create_directories(dataDir, ec);
    const fs::path file = dataDir / kSettingsFileName;
    if (!fs::exists(file, ec)) {
        // The stream is closed at the end of this block, which puts the text on disk before the
        // parser opens the file.
        std::ofstream out(file);
        out << defaultSettingsText();
        if (!out) {
            if (error) *error = "cannot write " + file.string();
            return false;
        }
    }
    INIParser ini;
    if (ini.parse(file.string()) != INIParser::kStatusOK) {
        if (error) *error = "cannot read " + file.string();
        return false;
    }
    // A settings file from before the local broker gets its section with the defaults, to be found and
    // edited.
    if (!ini.get("org", "broker")) {
        // `ini` was parsed before this, so the appended section is first read at the next start.
        std::ofstream(file, std::ios::app) << "\n" << BrokerSettings::defaultText();
    }
    if (!readAdmin(ini, file, admin, error)) return false;
    if (!broker.read(ini, error)) {
        // The broker's own reason is kept and the file's name put in front of it.
        if (error) *error = file.string() + ": " + *error;
        return false;
    }
    // Makes a missing key and an empty value look the same. The checks below skip both, so "rate="
    // leaves the built-in rate, while "rate=0" is an error.
    const auto value = [&](std::string_view key, std::string_view section) {
        return ini.get(key, section).value_or("");
    };
    // The pattern for the keys that follow: empty keeps the default, a valid text is stored, and
    // anything else stops the start with the key's name instead of running on a value the user did
    // not write.
    if (const auto port = value("marketDataPort", "server");
        !port.empty() && !number(port, &marketDataPort)) {
        if (error) *error = file.string() + ": bad marketDataPort";
        return false;
    }
    if (const auto port = value("apiPort", "server"); !port.empty() && !number(port, &apiPort)) {
        if (error) *error = file.string() + ": bad apiPort";
        return false;
    }
    if (const auto state = value("marketData", "server");
        !state.empty() && !parseMarketDataState(state, &marketDataDown)) {
        if (error) *error = file.string() + ": bad marketData";
        return false;
    }
    if (const auto delay = value("replyDelay", "server"); !delay.empty() && !number(delay, &replyDelayMs)) {
        if (error) *error = file.string() + ": bad replyDelay";
        return false;
    }
    // The parser's reason is passed on, as the value has three parts and "bad maintenance" alone
    // would not tell which one is wrong.
    if (const auto text = value("maintenance", "server"); !text.empty()) {
        std::string why;
        maintenance = MaintenanceWindow::parse(text, &why);
        if (!maintenance) {
            if (error) *error = file.string() + ": bad maintenance: " + why;
            return false;
        }
    }
    accounts = DemoAccounts::parse(value("accounts", "demo"));
    // Asked of `ini` directly because value() would hide whether the key exists. The demo account
    // fills in only for a missing key, as in a file written before the key was introduced; a key
    // that is there is parsed as it stands.
    const auto delayed = ini.get("delayedHK", "demo");
    delayedAccounts = DemoAccounts::parse(delayed.value_or(std::string(kDefaultDelayedAccount)));
    const auto usedUp = ini.get("delayedUsedHK", "demo");
    usedUpAccounts = DemoAccounts::parse(usedUp.value_or(std::string(kDefaultUsedUpAccount)));
    if (const auto text = value("seed", "simulation"); !text.empty() && !number(text, &seed)) {
        if (error) *error = file.string() + ": bad seed";
        return false;
    }
    if (const auto text = value("rate", "simulation"); !text.empty() && !parseRate(text, &rate)) {
        if (error) *error = file.string() + ": bad rate";
        return false;
    }
    if (const auto text = value("prices", "simulation"); !text.empty() && !parsePrices(text, &pricesStill)) {
        if (error) *error = file.string() + ": bad prices";
        return false;
    }
    if (const auto text = value("auctionCycle", "simulation");
        !text.empty() && !parseCycle(text, &auctionCycle)) {
        if (error) *error = file.string() + ": bad auctionCycle";
        return false;
    }
    // Stored without checking that the folder exists. There is no command-line option for it, so
    // the file is its one source here.
    if (const auto folder = value("servedFrom", "pictures"); !folder.empty()) picturesServedFrom = folder;
    if (const auto text = value("clock", "simulation"); !text.empty()) {
        // The same lookup as for --clock, so the file and the option accept the same names.
        const auto mode = MarketHours::modeNamed(text);
        if (!mode) {
            if (error) *error = file.string() + ": bad clock";
            return false;
        }
        clock = *mode;
    }
    return true;
}

}  // namespace kq::localmarket
