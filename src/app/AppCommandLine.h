#pragma once

#include <QStringList>

#include <optional>

namespace kq {

// What the terminal's command line asks for, read before the application object exists: no display is
// reached, no window shown, no hand-over to a running terminal. The terminal's own options are --help,
// --help-all and --version; it takes Qt's (-platform, -display, -style, ..., which --help-all lists) and,
// after --webEngineArgs, the web engine's. Any other option or argument is refused with kUsageError.
class AppCommandLine {
public:
    // The exit status of a command line the terminal does not take.
    static constexpr int kUsageError = 2;
    // Where the web engine's own options begin.
    static constexpr const char* kWebEngineArguments = "--webEngineArgs";

    // Prints the help or the version to standard output when the command line asks for one (status 0), or
    // what is wrong to standard error when it holds what the terminal does not take (kUsageError); nothing
    // when the terminal may start.
    static std::optional<int> read(int argc, char** argv, const char* version);
    // Once the application object has taken Qt's options out of `arguments` (its arguments(), the program
    // first): refuses, as read() does, what Qt left of the options read() let through as Qt's (one that
    // this platform does not take).
    static std::optional<int> refuseUnknown(const QStringList& arguments);
};

}  // namespace kq
