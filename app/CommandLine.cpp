/*
 * Turns the process's arguments into at most one absolute file path, or into an answer that needs
 * no window. One description of the options and one check of the positional arguments serve both
 * process(), which prints a mistake and exits, and parse(), which hands the mistake back. The two
 * checks on raw argc and argv need no application object, so they can run before one is built.
 */
#include "app/CommandLine.h"

#include "remote/RemoteCommand.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <cstdlib>
#include <string_view>

using namespace Qt::Literals::StringLiterals;

namespace {

void describe(QCommandLineParser& parser) {
    parser.setApplicationDescription(QCoreApplication::translate(
        "CommandLine", "Keeps you on pace while you record from a prepared script."));
    parser.addHelpOption();
    parser.addVersionOption();
    for (const RemoteCommand& command : RemoteCommand::all())
        parser.addOption(QCommandLineOption(command.name(), command.description()));
    parser.addPositionalArgument(u"file"_s, QCoreApplication::translate("CommandLine", "A Markdown script."),
                                 QCoreApplication::translate("CommandLine", "[file]"));
}

// Three outcomes: a failure for two or more names, success holding nullopt for none, success
// holding a path for one. Callers must test the Result before the optional inside it.
Result<std::optional<QString>> namedFile(const QCommandLineParser& parser) {
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return failure(QCoreApplication::translate("CommandLine", "Name one Markdown file at a time."));
    if (files.isEmpty())
        return std::nullopt;
    // Started in /home/a, "talk.md" becomes "/home/a/talk.md"; a name that is already absolute
    // stays as it is. Whether the file exists is not checked here.
    return QDir::current().absoluteFilePath(files.first());
}

} // namespace

std::optional<QString> CommandLine::process(const QCoreApplication& application) {
    QCommandLineParser parser;
    describe(parser);
    parser.process(application);
    const Result<std::optional<QString>> file = namedFile(parser);
    if (!file) {
        // Worded as the parser's own errors are.
        std::fputs(qPrintable(QCoreApplication::applicationName() + u": "_s + file.error().message + u'\n'),
                   stderr);
        std::exit(1);
    }
    return *file;
}

Result<std::optional<QString>> CommandLine::parse(const QStringList& arguments) {
    QCommandLineParser parser;
    describe(parser);
    if (!parser.parse(arguments))
        return failure(parser.errorText());
    return namedFile(parser);
}

bool CommandLine::answersWithoutWindow(int argc, char** argv) {
    if (asksOnlyForText(argc, argv))
        return true;
    QStringList arguments;
    // Index 0 is kept, because QCommandLineParser::parse() takes the first entry as the program's
    // name and skips it.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const Result<std::optional<RemoteCommand>> command = RemoteCommand::fromArguments(arguments);
    // The remote's commands are tried first, and parse() runs only when they neither failed nor
    // matched. A plain "talk.md" fails all three tests and gives false.
    return !command || command->has_value() || !parse(arguments);
}

bool CommandLine::asksOnlyForText(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument == "--") // what follows is a file name
            return false;
        for (const std::string_view option : {"-h", "-?", "--help", "--help-all", "-v", "--version"})
            if (argument == option)
                return true;
    }
    return false;
}
