#pragma once

#include <QtGlobal>

// The limits every stored, exported or played script meets; the writing prompt states them too.
namespace ScriptLimits {

constexpr qsizetype maxSections = 1000;

} // namespace ScriptLimits
