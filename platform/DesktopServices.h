#pragma once

#include "core/Error.h"

#include <QString>

// Hands folders and links to the desktop's own programs. In tests, QDesktopServices::setUrlHandler()
// catches what would be opened.
namespace DesktopServices {

// Opens a file-manager window on `folder`.
Result<void> openFolder(const QString& folder);
// The address behind "Contact support…", set when the program is built.
QString supportAddress();
// Opens a new message to the support address in the user's mail program; fails, naming the address,
// when there is none to open it.
Result<void> mailSupport();

} // namespace DesktopServices
