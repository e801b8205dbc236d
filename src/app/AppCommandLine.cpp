#include "app/AppCommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <array>
#include <cstdio>
#include <vector>

namespace kq {

namespace {

constexpr const char* kProgram = "kqterminal";

void print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

// The options Qt's application object takes out of the command line, as it reads them: after one dash or
// two, the value as the next argument (the style's, the style sheet's and the QML debugger's also after '=').
struct QtOption {
    const char* name;
    const char* valueName;  // nullptr: the option takes no value
    const char* description;
    bool joinedValue = false;
};

constexpr std::array<QtOption, 22> kQtOptions{{
    {"platform", "name[:options]", "Qt's platform plugin, such as xcb or offscreen."},
    {"platformpluginpath", "path", "Where Qt looks for its platform plugins."},
    {"platformtheme", "theme", "Qt's platform theme."},
    {"plugin", "plugin", "An additional Qt plugin to load; may be given more than once."},
    {"display", "display", "The X display to show the windows on (xcb)."},
    {"geometry", "geometry", "The first window's geometry, as X11 writes it: 100x100+50+50 (xcb)."},
    {"title", "title", "The first window's title (xcb)."},
    {"icon", "icon", "The windows' icon (xcb)."},
    {"name", "name", "The windows' instance name, as the window manager matches them (xcb)."},
    {"visual", "id", "The X visual the windows use (xcb)."},
    {"nograb", nullptr, "Never grabs the mouse or the keyboard (xcb)."},
    {"dograb", nullptr, "Grabs the mouse and the keyboard even under a debugger (xcb)."},
    {"qwindowgeometry", "geometry", "The first window's geometry, as X11 writes it: 100x100+50+50."},
    {"qwindowicon", "icon", "The windows' icon."},
    {"qwindowtitle", "title", "The first window's title."},
    {"session", "session", "The desktop session to restore the terminal in."},
    {"style", "style", "The widgets' style.", true},
    {"stylesheet", "file", "A style sheet for the widgets.", true},
    {"reverse", nullptr, "Lays the windows out right to left."},
    {"testability", nullptr, "Loads Qt's testability plugin."},
    {"qmljsdebugger", "port:n[,block]", "Starts Qt's QML debugger.", true},
    {"widgetcount", nullptr, "Prints how many widgets were left at the end."},
}};

// The Qt option `argument` names, after one dash or two; with its value after '=' in `joined`.
const QtOption* qtOptionNamed(const QString& argument, bool* joined) {
    *joined = false;
    if (!argument.startsWith(QLatin1Char('-'))) {
        return nullptr;
    }
    const QString word = argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1);
    for (const QtOption& option : kQtOptions) {
        const QLatin1String name(option.name);
        if (word == name) {
            return &option;
        }
        if (option.joinedValue && word.startsWith(name + QLatin1Char('='))) {
            *joined = true;
            return &option;
        }
    }
    return nullptr;
}

// The arguments the terminal reads: neither the web engine's, from their marker on, nor (with
// `withoutQts`) Qt's. A Qt option with no value after it is left in, to be refused.
QStringList terminalsArguments(const QStringList& arguments, bool withoutQts) {
    QStringList left;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String(AppCommandLine::kWebEngineArguments)) {
            break;
        }
        bool joined = false;
        const QtOption* option = i > 0 && withoutQts ? qtOptionNamed(argument, &joined) : nullptr;
        if (option && (joined || !option->valueName)) {
            continue;
        }
        if (option && i + 1 < arguments.size()) {
            ++i;
            continue;
        }
        left << argument;
    }
    return left;
}

// The terminal's own options. "-platform" is Qt's word, not the letters p, l, a, ...: a word after one dash
// is one option, as Qt reads it.
struct Parser {
    QCommandLineParser parser;
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Prints the options and exits.")};
    QCommandLineOption helpAll{QStringLiteral("help-all"),
                               QStringLiteral("Prints the options, Qt's among them, and exits.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Prints the version and exits.")};

    Parser() {
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.setApplicationDescription(QStringLiteral(
            "The securities-trading terminal for the Hong Kong, US, mainland-China and Taiwan markets."));
        for (const QCommandLineOption* option : {&help, &helpAll, &version}) {
            parser.addOption(*option);
        }
    }

    // What is wrong with the terminal's share of `arguments`; empty when nothing is.
    QString problemWith(const QStringList& arguments) {
        if (!parser.parse(arguments)) {
            return parser.errorText();
        }
        if (!parser.positionalArguments().isEmpty()) {
            return QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().front());
        }
        return {};
    }

    void addQtOptions() {
        for (const QtOption& option : kQtOptions) {
            QCommandLineOption listed(QString::fromLatin1(option.name),
                                      QString::fromLatin1(option.description));
            if (option.valueName) {
                listed.setValueName(QString::fromLatin1(option.valueName));
            }
            parser.addOption(listed);
        }
    }
};

int printHelp(bool withQtOptions) {
    Parser reader;
    if (withQtOptions) {
        reader.addQtOptions();
    }
    // The help's usage line names the program as the application object's first argument: one without a
    // display, for that line only.
    std::vector<char*> programOnly{const_cast<char*>(kProgram), nullptr};
    int count = 1;
    const QCoreApplication core(count, programOnly.data());
    const QString others = withQtOptions ? QStringLiteral("The options after %1 are the web engine's.\n")
                                         : QStringLiteral(
                                               "Qt's options (--help-all lists them) are taken too, "
                                               "and after %1 the web engine's.\n");
    print(stdout, reader.parser.helpText() + QLatin1Char('\n') +
                      others.arg(QString::fromLatin1(AppCommandLine::kWebEngineArguments)) +
                      QStringLiteral("See kqterminal(1) for the files it keeps.\n"));
    return 0;
}

int refuse(const QString& program, const QString& problem) {
    print(stderr,
          QStringLiteral("%1: %2\nTry '%1 --help' for the options it takes.\n").arg(program, problem));
    return AppCommandLine::kUsageError;
}

}  // namespace

std::optional<int> AppCommandLine::read(int argc, char** argv, const char* version) {
    QStringList arguments{QString::fromLatin1(kProgram)};
    for (int i = 1; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    Parser reader;
    const QString problem = reader.problemWith(terminalsArguments(arguments, true));
    // An ask is answered whatever else the line holds, as the help and the version always were.
    if (reader.parser.isSet(reader.help) || reader.parser.isSet(reader.helpAll)) {
        return printHelp(reader.parser.isSet(reader.helpAll));
    }
    if (reader.parser.isSet(reader.version)) {
        print(stdout,
              QStringLiteral("%1 %2\n").arg(QString::fromLatin1(kProgram), QString::fromLatin1(version)));
        return 0;
    }
    if (!problem.isEmpty()) {
        return refuse(
            argc > 0 ? QFileInfo(QString::fromLocal8Bit(argv[0])).fileName() : QString::fromLatin1(kProgram),
            problem);
    }
    return std::nullopt;
}

std::optional<int> AppCommandLine::refuseUnknown(const QStringList& arguments) {
    Parser reader;
    const QString problem = reader.problemWith(terminalsArguments(arguments, false));
    if (problem.isEmpty()) {
        return std::nullopt;
    }
    return refuse(
        arguments.isEmpty() ? QString::fromLatin1(kProgram) : QFileInfo(arguments.front()).fileName(),
        problem);
}

}  // namespace kq
