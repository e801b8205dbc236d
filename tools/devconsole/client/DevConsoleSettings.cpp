#include "devconsole/client/DevConsoleSettings.h"

#include "platform/HttpClient.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace kq::devconsole {

namespace fs = std::filesystem;

namespace {

fs::path xdgFolder(const char* variable, const char* fallback) {
    if (const char* value = std::getenv(variable); value && *value) return fs::path(value);
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : "/tmp") / fallback;
}

std::string trimmed(const std::string& text) {
    const auto begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return {};
    const auto end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

std::vector<std::string> splitCodes(const std::string& text) {
    std::vector<std::string> codes;
    std::stringstream stream(text);
    std::string code;
    while (std::getline(stream, code, ',')) {
        code = trimmed(code);
        if (!code.empty()) codes.push_back(code);
    }
    return codes;
}

}  // namespace

fs::path DevConsoleSettings::folder() {
    return xdgFolder("XDG_CONFIG_HOME", ".config") / kFolderName;
}

std::string DevConsoleSettings::text() const {
    std::string codes;
    for (const auto& code : sampleCodes)
        codes += (codes.empty() ? "" : ",") + code;
    return "; The developer console's test server and account (kqdevconsole)\n"
           "[server]\n"
           "host=" +
           host + "\nport=" + std::to_string(port) + "\n[remote]\nhost=" + remoteHost +
           "\nport=" + std::to_string(remotePort) + "\nloginPort=" + std::to_string(remoteLoginPort) +
           "\n[account]\n"
           "user=" +
           userName + "\npassword=" + password + "\nsessionID=" + sessionID +
           "\n[samples]\n"
           "codes=" +
           codes + "\n[console2]\nconfigAddress=" + configAddress + "\ncaFile=" + caFile +
           "\nfirstAccount=" + firstAccount + "\nsecondAccount=" + secondAccount +
           "\nguestPassword=" + guestPassword + "\noneStepPassword=" + oneStepPassword +
           "\nsavedAccountPassword=" + savedAccountPassword + "\nbrokerCode=" + brokerCode +
           "\nproductAddress=" + productAddress + "\n";
}

DevConsoleSettings DevConsoleSettings::parse(const std::string& text) {
    DevConsoleSettings settings;
    std::stringstream stream(text);
    std::string line;
    std::string section;
    while (std::getline(stream, line)) {
        line = trimmed(line);
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            continue;
        }
        const auto equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = trimmed(line.substr(0, equals));
        const std::string value = trimmed(line.substr(equals + 1));
        // A port out of range keeps the default.
        const auto readPort = [&value](uint16_t& port) {
            const long number = std::strtol(value.c_str(), nullptr, 10);
            if (number > 0 && number < 65536) port = static_cast<uint16_t>(number);
        };
        if (section == "server" && key == "host") settings.host = value;
        if (section == "server" && key == "port") readPort(settings.port);
        if (section == "remote" && key == "host") settings.remoteHost = value;
        if (section == "remote" && key == "port") readPort(settings.remotePort);
        if (section == "remote" && key == "loginPort") readPort(settings.remoteLoginPort);
        if (section == "account" && key == "user") settings.userName = value;
        if (section == "account" && key == "password") settings.password = value;
        if (section == "account" && key == "sessionID") settings.sessionID = value;
        if (section == "samples" && key == "codes") settings.sampleCodes = splitCodes(value);
        if (section == "console2") {
            for (auto [name, field] :
                 {std::pair{"configAddress", &settings.configAddress}, std::pair{"caFile", &settings.caFile},
                  std::pair{"firstAccount", &settings.firstAccount},
                  std::pair{"secondAccount", &settings.secondAccount},
                  std::pair{"guestPassword", &settings.guestPassword},
                  std::pair{"oneStepPassword", &settings.oneStepPassword},
                  std::pair{"savedAccountPassword", &settings.savedAccountPassword},
                  std::pair{"brokerCode", &settings.brokerCode},
                  std::pair{"productAddress", &settings.productAddress}}) {
                if (key == name) *field = value;
            }
        }
    }
    return settings;
}

bool DevConsoleSettings::save(const fs::path& path, std::string* error) const {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    // Created private, before the password is written into it.
    { std::ofstream touch(path, std::ios::app); }
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ec);
    std::ofstream out(path, std::ios::trunc);
    out << text();
    if (!out || ec) {
        if (error) *error = "cannot write " + path.string();
        return false;
    }
    return true;
}

std::optional<DevConsoleSettings> DevConsoleSettings::load(const fs::path& path, std::string* error) {
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        DevConsoleSettings defaults;
        if (!defaults.save(path, error)) return std::nullopt;
        return defaults;
    }
    std::ifstream in(path);
    if (!in) {
        if (error) *error = "cannot read " + path.string();
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str());
}

void DevConsoleSettings::useOwnFolders() {
    const fs::path data = xdgFolder("XDG_DATA_HOME", ".local/share") / kFolderName / "data";
    const fs::path cache = xdgFolder("XDG_CACHE_HOME", ".cache") / kFolderName;
    const fs::path config = folder() / "config";
    std::error_code ec;
    for (const auto& path : {data, cache, config})
        fs::create_directories(path, ec);
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
}

void DevConsoleSettings::trustAuthority() const {
    if (!caFile.empty()) HttpClient::setCaFile(caFile);
}

}  // namespace kq::devconsole
