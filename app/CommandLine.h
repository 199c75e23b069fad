#pragma once

class QCoreApplication;

// The command line: --help and --version print and end the process, as does an unknown option with its
// error; one Markdown file may be named.
namespace CommandLine {

void process(const QCoreApplication& application);
// Whether the arguments ask only for help or the version, which must print without a display.
bool asksOnlyForText(int argc, char** argv);

} // namespace CommandLine
