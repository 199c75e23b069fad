#pragma once

#include "core/Error.h"

#include <QString>
#include <filesystem>
#include <system_error>

// Local file access shared by the library file and Markdown imports.
namespace FileSystem {

// The path as the standard library takes it, in UTF-8 on every platform.
std::filesystem::path nativePath(const QString& path);

// The system's text for an error code.
QString reason(const std::error_code& code);

// "Could not <verb> “<path>”: <reason>." — exactly one full stop, whatever the reason ends with.
Error failure(QStringView verb, const QString& path, QString reason);

} // namespace FileSystem
