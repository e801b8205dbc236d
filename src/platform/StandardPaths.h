#pragma once

#include <filesystem>
#include <string>

namespace kq {

// The user folders the app keeps its files in, after the XDG base-directory rules. The variables are read
// from the program's copy of its environment at every call, so a test can point the folders at a temporary
// one by an override (Environment::setOverride). Unset, empty or relative XDG_* values
// fall back to the defaults under $HOME. Nothing here creates folders.
//
// An absolute KQ_PROFILE_DIR puts every folder of the app's own under that one instead: config/, data/,
// cache/, state/ and runtime/. kqterminal-demo runs its terminal so, beside the user's and never on the
// user's files; the XDG variables stay the user's, for what the terminal starts (a browser, a chat
// application).
class StandardPaths {
public:
    static constexpr const char* kDefaultApplicationId = "kqterminal";
    static constexpr const char* kProfileVariable = "KQ_PROFILE_DIR";

    // Names the app's own sub-folders; "kqterminal" unless set.
    static void setApplicationId(std::string applicationId);
    static std::string applicationId();

    static std::filesystem::path homeDirectory();
    // $XDG_CACHE_HOME/<app id>, by default ~/.cache/<app id>.
    static std::filesystem::path cachesDirectory();
    // $XDG_DATA_HOME/<app id>, by default ~/.local/share/<app id>.
    static std::filesystem::path documentsDirectory();
    // $XDG_CONFIG_HOME, by default ~/.config (shared by all apps: callers add their own folder).
    static std::filesystem::path configDirectory();
    // $XDG_STATE_HOME/<process name>, by default ~/.local/state/<process name>; an empty name means the
    // running executable's.
    static std::filesystem::path logsDirectory(const std::string& processName = {});
    // The folder of the app's sockets: $KQ_PROFILE_DIR/runtime (made, mode 700, when missing), else
    // $XDG_RUNTIME_DIR; empty when neither is set (the toolkit then picks one of its own).
    static std::filesystem::path runtimeDirectory();
    // $KQ_PROFILE_DIR when it is an absolute path, else empty.
    static std::filesystem::path profileDirectory();
    // The running executable's name as the kernel reports it.
    static std::string processName();
};

}  // namespace kq
