#include "platform/StartupWarmup.h"

#include <QLibrary>

namespace {

// Fontconfig keeps its configuration once read, and Qt's own FcInit() then finds it. The library is one
// Qt's platform plugins load anyway; a Qt without it simply skips this.
void readFontConfiguration() {
    using Init = int (*)();
    if (const auto init =
            reinterpret_cast<Init>(QLibrary::resolve(QStringLiteral("fontconfig"), 1, "FcInit")))
        init();
}

} // namespace

StartupWarmup::StartupWarmup() : m_fonts(readFontConfiguration) {}

StartupWarmup::~StartupWarmup() {
    fontsReady();
}

void StartupWarmup::fontsReady() {
    if (m_fonts.joinable())
        m_fonts.join();
}
