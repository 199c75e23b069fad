#pragma once

#include "core/Error.h"

#include <QString>
#include <QStringList>
#include <optional>

class QCoreApplication;

// The command line: --help and --version print and end the process, as does an unknown option with its
// error; one Markdown file may be named. The remote's options are listed too, though the remote client
// acts on them before a window starts.
namespace CommandLine {

// The file named, made absolute against the working folder, so that it means the same to a running
// window started elsewhere; ends the process as above.
std::optional<QString> process(const QCoreApplication& application);
// What process() does with `arguments` (the program's name first), giving the error's sentence rather
// than ending the process; help and version are not answered.
Result<std::optional<QString>> parse(const QStringList& arguments);
// Whether the arguments ask only for help or the version, which must print without a display.
bool asksOnlyForText(int argc, char** argv);
// Whether the arguments are answered without a window, so without a display: help, the version, one of
// the remote's commands (the running window carries it out) or a mistake.
bool answersWithoutWindow(int argc, char** argv);

} // namespace CommandLine
