#pragma once

#include <QString>

// The desktop's clipboard.
namespace Clipboard {

// Replaces whatever the clipboard holds with `text` as plain text.
void setText(const QString& text);
QString text();

} // namespace Clipboard
