#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kq::devconsole {

// What the console is pointed at: test server, account, session id and sample codes. They live in
// $XDG_CONFIG_HOME/kqdevconsole/devconsole.ini, written readable by its owner only since it holds a password;
// nothing of it is built into the program beyond the loopback defaults of a fresh file.
struct DevConsoleSettings {
    static constexpr const char* kFolderName = "kqdevconsole";
    static constexpr const char* kFileName = "devconsole.ini";

    static constexpr uint16_t kTestServerPort = 7709;
    static constexpr uint16_t kRemoteLoginPort = 7712;

    // The private test server: console 1's, and console 2's own link, one-step log-in and older server.
    std::string host = "127.0.0.1";
    uint16_t port = kTestServerPort;
    // Console 2's remote test server: the guest log-in at `remoteLoginPort`, the passport check at
    // `remotePort`.
    std::string remoteHost = "127.0.0.1";
    uint16_t remotePort = kTestServerPort;
    uint16_t remoteLoginPort = kRemoteLoginPort;
    std::string userName;
    std::string password;
    std::string sessionID = "7052";
    std::vector<std::string> sampleCodes = {"E00700", "E00005", "E00001", "B601519"};
    // Console 2's test values; an account or password left empty is the one of [account].
    std::string configAddress;  // the configuration host, scheme included, of the server-list download
    // The authority the console's HTTP downloads trust (a PEM file, as the local market's); empty: the
    // system's store.
    std::string caFile;
    std::string firstAccount;
    std::string secondAccount;
    std::string guestPassword;
    std::string oneStepPassword;
    std::string savedAccountPassword;
    std::string brokerCode;
    std::string productAddress;

    const std::string& firstTestAccount() const { return firstAccount.empty() ? userName : firstAccount; }
    const std::string& secondTestAccount() const { return secondAccount.empty() ? userName : secondAccount; }
    const std::string& guestTestPassword() const { return guestPassword.empty() ? password : guestPassword; }
    const std::string& oneStepTestPassword() const {
        return oneStepPassword.empty() ? password : oneStepPassword;
    }
    const std::string& savedAccountTestPassword() const {
        return savedAccountPassword.empty() ? password : savedAccountPassword;
    }

    // $XDG_CONFIG_HOME/kqdevconsole (or ~/.config/kqdevconsole).
    static std::filesystem::path folder();
    static std::filesystem::path file() { return folder() / kFileName; }

    // The settings of `path`; a missing file is written with the defaults first. Nothing, with the reason,
    // for a file that cannot be read or written.
    static std::optional<DevConsoleSettings> load(const std::filesystem::path& path,
                                                  std::string* error = nullptr);
    bool save(const std::filesystem::path& path, std::string* error = nullptr) const;
    std::string text() const;
    static DevConsoleSettings parse(const std::string& text);

    // The console's own data, cache and config folders, beside the settings file, so that what it does with
    // the terminal's classes (saved accounts, reference downloads, watchlists) never touches the terminal's
    // stores: the XDG variables of this process are pointed at them.
    static void useOwnFolders();
    // Has the process's HTTP requests trust `caFile`, when set, as the terminal trusts the authority of its
    // settings.
    void trustAuthority() const;
};

}  // namespace kq::devconsole
