#pragma once

#include <QString>

// Texts that name the desktop the program runs on.
namespace PlatformTexts {

// The text for this platform of a text written for macOS, given untranslated, in the user's language.
QString forPlatform(const QString& macText);

} // namespace PlatformTexts
