/*
 * Matches the stored appearance exactly, case included, so "Dark" or an empty string forces
 * nothing.
 */
#include "platform/ColorScheme.h"

using namespace Qt::Literals::StringLiterals;

std::optional<ColorScheme> forcedColorScheme(const QString& appearance) {
    if (appearance == u"dark"_s)
        return ColorScheme::Dark;
    if (appearance == u"light"_s)
        return ColorScheme::Light;
    return std::nullopt;
}
