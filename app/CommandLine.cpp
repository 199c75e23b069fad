#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>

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
