#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

// The chat applications a shared picture can be handed to: found by their desktop-entry ids in the XDG
// application folders and started from the entry's own command, never through a shell and never from a
// path or text a server supplied. The ids are settings with these defaults.
class ChatApplications {
public:
    enum class App { WeChat, QQ, DingTalk };

    static constexpr std::string_view kWeChatEntryId = "com.tencent.wechat";
    static constexpr std::string_view kQQEntryId = "com.qq.QQ";
    static constexpr std::string_view kDingTalkEntryId = "com.alibabainc.dingtalk";

    // The desktop-entry ids tried for `app`, in order.
    static std::vector<std::string> entryIds(App app);
    static void setEntryIds(App app, std::vector<std::string> ids);

    struct Entry {
        QString name;
        QString program;
        std::vector<QString> arguments;
    };
    // The first entry of `app` whose command can be run; none when it is not installed.
    static std::optional<Entry> installedEntry(App app);
    // Reads the [Desktop Entry] group of a desktop file: its name and its command without field codes.
    static std::optional<Entry> readDesktopFile(const std::string& path);
    // Starts the entry's command detached; false when it could not be started.
    static bool launch(const Entry& entry);
    // The folders searched for "<id>.desktop", most personal first.
    static std::vector<std::string> applicationFolders();
};

}  // namespace kq
