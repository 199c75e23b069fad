#pragma once

#include <QtGlobal>

// The limits every stored, exported or played script meets; the writing prompt states them too.
namespace ScriptLimits {

constexpr qsizetype maxSections = 1000;
constexpr qint64 maxSectionSeconds = 3600;
constexpr qint64 maxTotalSeconds = 86400;

} // namespace ScriptLimits
