#include "app/AppCommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <vector>

namespace kq {

namespace {

constexpr const char* kProgram = "kqterminal";

void print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

// The terminal's own options. "-platform" is Qt's word, not the letters p, l, a, ...: a word after one dash
// is one option, as Qt reads it.
struct Parser {
    QCommandLineParser parser;
    QCommandLineOption help = parser.addHelpOption();
    QCommandLineOption version = parser.addVersionOption();

    Parser() {
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.setApplicationDescription(QStringLiteral(
            "The securities-trading terminal for the Hong Kong, US, mainland-China and Taiwan markets."));
    }

    // The arguments the terminal reads: the web engine's, from its marker on, are not.
    static QStringList ours(const QStringList& arguments) {
        const qsizetype end = arguments.indexOf(QString::fromLatin1(AppCommandLine::kWebEngineArguments));
        return end < 0 ? arguments : arguments.mid(0, end);
    }
};

}  // namespace

std::optional<int> AppCommandLine::answer(int argc, char** argv, const char* version) {
    QStringList arguments{QString::fromLatin1(kProgram)};
    for (int i = 1; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    Parser reader;
    // Qt's options are not known yet: they are errors to this reading, which only looks for the two asks.
    reader.parser.parse(Parser::ours(arguments));
    // The parser's own --help-all, which would name Qt's options: the help names them anyway.
    const bool help = reader.parser.isSet(reader.help) || reader.parser.isSet(QStringLiteral("help-all"));
    if (!help && !reader.parser.isSet(reader.version)) {
        return std::nullopt;
    }
    if (!help) {
        print(stdout,
              QStringLiteral("%1 %2\n").arg(QString::fromLatin1(kProgram), QString::fromLatin1(version)));
        return 0;
    }
    // The help's usage line names the program as the application object's first argument: one without a
    // display, for that line only.
    std::vector<char*> programOnly{const_cast<char*>(kProgram), nullptr};
    int count = 1;
    const QCoreApplication core(count, programOnly.data());
    print(stdout, reader.parser.helpText() +
                      QStringLiteral("\nThe options of every Qt program (such as -platform NAME, -display "
                                     "DISPLAY and -style STYLE) are taken too,\nand those of the web engine "
                                     "after %1. See kqterminal(1) for the files it keeps.\n")
                          .arg(QString::fromLatin1(kWebEngineArguments)));
    return 0;
}

std::optional<int> AppCommandLine::refuseUnknown(const QStringList& arguments) {
    Parser reader;
    const QString program =
        arguments.isEmpty() ? QString::fromLatin1(kProgram) : QFileInfo(arguments.front()).fileName();
    QString problem;
    if (!reader.parser.parse(Parser::ours(arguments))) {
        problem = reader.parser.errorText();
    } else if (!reader.parser.positionalArguments().isEmpty()) {
        problem = QStringLiteral("unexpected argument '%1'").arg(reader.parser.positionalArguments().front());
    } else {
        return std::nullopt;
    }
    print(stderr,
          QStringLiteral("%1: %2\nTry '%1 --help' for the options it takes.\n").arg(program, problem));
    return kUsageError;
}

}  // namespace kq
