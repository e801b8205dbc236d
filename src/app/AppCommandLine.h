#pragma once

#include <QStringList>

#include <optional>

namespace kq {

// What the terminal's command line asks for. The terminal takes no options of its own but --help and
// --version, which are answered before anything starts: no display, no window, no hand-over to a running
// terminal. The options of every Qt program (-platform, -display, -style, ...) are Qt's, and those after
// --webEngineArgs the web engine's; any other option or argument is an error, said before anything starts.
class AppCommandLine {
public:
    // The exit status of a command line the terminal does not take.
    static constexpr int kUsageError = 2;
    // Where the web engine's own options begin.
    static constexpr const char* kWebEngineArguments = "--webEngineArgs";

    // Before the application object exists: prints the help or the version to standard output when the
    // command line asks for one, and returns the exit status (0); nothing otherwise.
    static std::optional<int> answer(int argc, char** argv, const char* version);
    // Once the application object has taken Qt's options out of `arguments` (its arguments(), the program
    // first): prints what is wrong to standard error and returns kUsageError when anything is left but the
    // web engine's options; nothing when the terminal may start.
    static std::optional<int> refuseUnknown(const QStringList& arguments);
};

}  // namespace kq
