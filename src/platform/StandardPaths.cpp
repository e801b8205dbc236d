#include "platform/StandardPaths.h"

#include "platform/Environment.h"
#include "platform/Immortal.h"

#include <fstream>
#include <mutex>
#include <system_error>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kq {
namespace {

struct ApplicationIdentity {
    std::mutex mutex;
    std::string id = StandardPaths::kDefaultApplicationId;  // guarded by mutex
};

// Never destroyed: log and cache paths may be asked for while static destructors run at exit.
ApplicationIdentity& identity() {
    static ApplicationIdentity& instance = makeImmortal<ApplicationIdentity>();
    return instance;
}

// The XDG rules ignore relative paths: they would resolve against whatever folder the app was started in.
// A profile's folder stands in for every one of them.
std::filesystem::path xdgFolder(const char* variable, const char* fallbackUnderHome, const char* inProfile) {
    if (const std::filesystem::path profile = StandardPaths::profileDirectory(); !profile.empty()) {
        return profile / inProfile;
    }
    if (std::filesystem::path path(Environment::value(variable)); path.is_absolute()) {
        return path;
    }
    return StandardPaths::homeDirectory() / fallbackUnderHome;
}

}  // namespace

void StandardPaths::setApplicationId(std::string applicationId) {
    auto& self = identity();
    std::lock_guard lock(self.mutex);
    self.id = applicationId.empty() ? std::string(kDefaultApplicationId) : std::move(applicationId);
}

std::string StandardPaths::applicationId() {
    auto& self = identity();
    std::lock_guard lock(self.mutex);
    return self.id;
}

std::filesystem::path StandardPaths::homeDirectory() {
    if (std::string home = Environment::value("HOME"); !home.empty()) {
        return home;
    }
    struct passwd entry {};
    struct passwd* result = nullptr;
    char buffer[4096];
    if (::getpwuid_r(::getuid(), &entry, buffer, sizeof buffer, &result) == 0 && result && result->pw_dir) {
        return result->pw_dir;
    }
    return std::filesystem::temp_directory_path();
}

std::filesystem::path StandardPaths::cachesDirectory() {
    return xdgFolder("XDG_CACHE_HOME", ".cache", "cache") / applicationId();
}

std::filesystem::path StandardPaths::documentsDirectory() {
    return xdgFolder("XDG_DATA_HOME", ".local/share", "data") / applicationId();
}

std::filesystem::path StandardPaths::configDirectory() {
    return xdgFolder("XDG_CONFIG_HOME", ".config", "config");
}

std::filesystem::path StandardPaths::logsDirectory(const std::string& processName) {
    return xdgFolder("XDG_STATE_HOME", ".local/state", "state") /
           (processName.empty() ? StandardPaths::processName() : processName);
}

std::filesystem::path StandardPaths::runtimeDirectory() {
    // No session makes a profile's runtime folder, as it makes XDG_RUNTIME_DIR: it is made here, the owner's
    // alone, so that the sockets of a terminal on a new profile are reached by the next start on it.
    if (const std::filesystem::path profile = profileDirectory(); !profile.empty()) {
        const std::filesystem::path runtime = profile / "runtime";
        std::error_code ec;
        std::filesystem::create_directories(profile, ec);
        ::mkdir(runtime.c_str(), 0700);
        return runtime;
    }
    if (std::filesystem::path path(Environment::value("XDG_RUNTIME_DIR")); path.is_absolute()) {
        return path;
    }
    return {};
}

std::filesystem::path StandardPaths::profileDirectory() {
    if (std::filesystem::path path(Environment::value(kProfileVariable)); path.is_absolute()) {
        return path;
    }
    return {};
}

std::string StandardPaths::processName() {
    std::ifstream comm("/proc/self/comm");
    std::string name;
    std::getline(comm, name);
    return name.empty() ? std::string(kDefaultApplicationId) : name;
}

}  // namespace kq
