#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include "support/ChildEnvironment.h"
#include "support/TestSupport.h"

#include <chrono>
#include <filesystem>
#include <string>

namespace kq::test {

using namespace std::chrono_literals;

inline constexpr const char* kTerminalStarted = "terminal started";

// The real terminal on a data folder of its own, its log lines read from its console (each process's own: the
// log file is shared by every terminal of the folder).
class TerminalProcess {
public:
    // `launcher`, when given, is started instead, with the terminal's path before `arguments`: a program that
    // sets up the process's surroundings and then runs the terminal in its place.
    TerminalProcess(const std::filesystem::path& home, const QStringList& extraEnvironment = {},
                    const QStringList& arguments = {}, const std::filesystem::path& launcher = {}) {
        QProcessEnvironment environment = kq::test::childEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        for (const char* variable :
             {"XDG_STATE_HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
            environment.insert(QString::fromLatin1(variable),
                               QString::fromStdString((home / variable).string()));
        }
        // "NAME=value" sets a variable, "NAME" alone removes it.
        for (const QString& assignment : extraEnvironment) {
            if (!assignment.contains(QLatin1Char('='))) {
                environment.remove(assignment);
                continue;
            }
            environment.insert(assignment.section(QLatin1Char('='), 0, 0),
                               assignment.section(QLatin1Char('='), 1));
        }
        std::filesystem::create_directories(home / "XDG_RUNTIME_DIR");
        std::filesystem::permissions(home / "XDG_RUNTIME_DIR", std::filesystem::perms::owner_all);
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        const QString terminal =
            QString::fromStdString((kq::test::buildRoot() / KQ_TERMINAL_BINARY).string());
        if (launcher.empty()) {
            m_process.start(terminal, arguments);
        } else {
            m_process.start(QString::fromStdString(launcher.string()), QStringList{terminal} + arguments);
        }
    }
    ~TerminalProcess() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    // Waits for the console to show `line`, or for the process to end.
    bool waitForLine(const std::string& line, std::chrono::seconds timeout = 30s) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (output().find(line) == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || m_process.state() == QProcess::NotRunning) {
                return output().find(line) != std::string::npos;
            }
            m_process.waitForReadyRead(static_cast<int>(left.count()));
        }
        return true;
    }
    const std::string& output() {
        m_output += m_process.readAll().toStdString();
        return m_output;
    }
    QProcess& process() { return m_process; }

private:
    QProcess m_process;
    std::string m_output;
};

}  // namespace kq::test
