#pragma once

#include <QString>
#include <optional>

// A colour scheme a window can be forced into.
enum class ColorScheme { Light, Dark };

// The scheme a stored "appearance" forces: "dark" and "light" force theirs, anything else none.
std::optional<ColorScheme> forcedColorScheme(const QString& appearance);
