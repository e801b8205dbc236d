/*
 * Turns a chat application into a command that can be run. Each of its ids is looked for in each
 * application folder, and the first desktop file that yields a runnable program becomes the Entry
 * that is launched. The id lists are shared state behind one mutex; callers get copies, so the
 * disk is searched without holding the lock. Found entries are not kept, so each search reads the
 * files again.
 */
#include "ui/ChatApplications.h"

#include "platform/Environment.h"
#include "ui/ChildPrograms.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace kq {
namespace {

// The lists stand in the order of the App enumerators, because the enumerator's value is the
// index. A new application needs its list at the matching place and a larger array.
struct ChatEntryIds {
    std::mutex mutex;
    std::array<std::vector<std::string>, 3> ids = {
        std::vector<std::string>{std::string(ChatApplications::kWeChatEntryId), "wechat"},
        std::vector<std::string>{std::string(ChatApplications::kQQEntryId), "qq"},
        std::vector<std::string>{std::string(ChatApplications::kDingTalkEntryId), "dingtalk"}};
};

ChatEntryIds& chatEntryIds() {
    static ChatEntryIds ids;
    return ids;
}

size_t chatIndex(ChatApplications::App app) {
    return static_cast<size_t>(app);
}

// The Exec value split into words as the desktop-entry rules quote them, field codes dropped.
std::vector<QString> chatExecWords(const QString& exec) {
    // For example, "/opt/My App/run" in quotes followed by --new %U gives two words: /opt/My
    // App/run and --new.
    std::vector<QString> words;
    QString word;
    bool quoted = false;
    bool inWord = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            // Inside quotes a backslash takes the next character as it is, so an escaped quote
            // does not end the quoted part. A backslash that ends the value is kept as text.
            if (c == QLatin1Char('\\') && i + 1 < exec.size()) {
                word += exec[++i];
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                word += c;
            }
            continue;
        }
        if (c == QLatin1Char('"')) {
            quoted = true;
            // Set by the quote itself, so an empty pair of quotes still counts as a word.
            inWord = true;
        } else if (c.isSpace()) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(word);
    std::vector<QString> kept;
    for (QString& w : words) {
        // A field code stands for files or addresses given by a launcher; nothing is given here.
        if (w.size() == 2 && w[0] == QLatin1Char('%')) continue;
        w.replace(QStringLiteral("%%"), QStringLiteral("%"));
        kept.push_back(w);
    }
    return kept;
}

}  // namespace

std::vector<std::string> ChatApplications::entryIds(App app) {
    auto& ids = chatEntryIds();
    std::lock_guard lock(ids.mutex);
    return ids.ids[chatIndex(app)];
}

void ChatApplications::setEntryIds(App app, std::vector<std::string> list) {
    auto& ids = chatEntryIds();
    std::lock_guard lock(ids.mutex);
    // Replaces the whole list, defaults included; with an empty list the application is never
    // found.
    ids.ids[chatIndex(app)] = std::move(list);
}

std::vector<std::string> ChatApplications::applicationFolders() {
    std::vector<std::string> folders;
    const std::string dataHome = Environment::value("XDG_DATA_HOME");
    const std::string home = Environment::value("HOME");
    if (!dataHome.empty()) {
        folders.push_back(dataHome + "/applications");
    } else if (!home.empty()) {
        folders.push_back(home + "/.local/share/applications");
    }
    const std::string dataDirs = Environment::value("XDG_DATA_DIRS");
    std::string dirs = !dataDirs.empty() ? dataDirs : "/usr/local/share:/usr/share";
    size_t start = 0;
    // Empty parts are skipped: "/a::/b" gives /a/applications and /b/applications. After a
    // trailing colon, start equals the size, which substr accepts, and the empty rest ends the
    // loop.
    while (start <= dirs.size()) {
        const size_t end = dirs.find(':', start);
        const std::string dir =
            dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!dir.empty()) folders.push_back(dir + "/applications");
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return folders;
}

std::optional<ChatApplications::Entry> ChatApplications::readDesktopFile(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return std::nullopt;
    QTextStream in(&file);
    bool inEntry = false;
    QString name;
    QString exec;
    bool hidden = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Any other group header turns reading off, so the Exec of a later action group cannot
            // replace the main one.
            inEntry = line == QStringLiteral("[Desktop Entry]");
            continue;
        }
        if (!inEntry) continue;
        // The first equals sign splits the line, so later ones stay in the value: Exec=run --a=b
        // gives "run --a=b". Lines without a key before the sign are passed over.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0) continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        // Keys must match exactly, so a translated Name[de] is ignored.
        if (key == QStringLiteral("Name")) name = value;
        if (key == QStringLiteral("Exec")) exec = value;
        if (key == QStringLiteral("Hidden")) hidden = value == QStringLiteral("true");
    }
    if (hidden || exec.isEmpty()) return std::nullopt;
    const auto words = chatExecWords(exec);
    // A command made of field codes alone, such as %U, leaves no program to run.
    if (words.empty()) return std::nullopt;
    Entry entry;
    entry.name = name;
    entry.program = words.front();
    entry.arguments.assign(words.begin() + 1, words.end());
    // An absolute program must be executable as it stands; another is searched for on the PATH and
    // replaced by the full path found.
    if (QFileInfo(entry.program).isAbsolute()) {
        if (!QFileInfo(entry.program).isExecutable()) return std::nullopt;
    } else {
        const QString found = QStandardPaths::findExecutable(entry.program);
        if (found.isEmpty()) return std::nullopt;
        entry.program = found;
    }
    return entry;
}

std::optional<ChatApplications::Entry> ChatApplications::installedEntry(App app) {
    // Ids take precedence over folders: the first id in the last folder wins over the second id in
    // the first folder.
    for (const std::string& id : entryIds(app)) {
        // An id is a file name, never a path.
        if (id.empty() || id.find('/') != std::string::npos) continue;
        for (const std::string& folder : applicationFolders()) {
            const std::string path = folder + "/" + id + ".desktop";
            // With an error code given, a folder that cannot be read counts as having no such file
            // instead of throwing.
            std::error_code error;
            if (!std::filesystem::is_regular_file(path, error)) continue;
            // A file that gives no entry does not end the search; the next folder is tried, then
            // the next id.
            if (auto entry = readDesktopFile(path)) return entry;
        }
    }
    return std::nullopt;
}

bool ChatApplications::launch(const Entry& entry) {
    QStringList arguments;
    for (const QString& argument : entry.arguments)
        arguments << argument;
    // Arguments are passed as a list, so one containing spaces reaches the program in one piece.
    return ChildPrograms::startDetached(entry.program, arguments);
}

}  // namespace kq
