#pragma once

#include <QByteArray>
#include <QImage>
#include <optional>
#include <vector>

// A QR code of a short text (an address to scan), made by libqrencode: a square of dark and light modules.
class QrCode {
public:
    // Nothing when `text` is empty or too long for a QR code.
    static std::optional<QrCode> encode(const QByteArray& text);

    // Modules along a side.
    int size() const { return m_size; }
    bool isDark(int x, int y) const { return m_dark[size_t(y) * size_t(m_size) + size_t(x)]; }
    // Dark modules on white, `scale` pixels each, inside the four-module light border scanners need;
    // never inverted, since many scanners read dark on light only.
    QImage image(int scale) const;

private:
    QrCode(int size, std::vector<bool> dark) : m_size(size), m_dark(std::move(dark)) {}

    int m_size;
    std::vector<bool> m_dark;
};
