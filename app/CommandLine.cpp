#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <string_view>

using namespace Qt::Literals::StringLiterals;

void CommandLine::process(const QCoreApplication& application) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "CommandLine", "Keeps you on pace while you record from a prepared script."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(u"file"_s, QCoreApplication::translate("CommandLine", "A Markdown script."),
                                 QCoreApplication::translate("CommandLine", "[file]"));
    parser.process(application);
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
