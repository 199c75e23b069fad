/*
 * Has libqrencode lay out a text as modules and paints them as a picture. encode() copies the
 * modules out, so the library's own result is freed on return.
 */
#include "platform/QrCode.h"

#include <QPainter>
#include <memory>
#include <qrencode.h>

namespace {

constexpr int quietZone = 4;

} // namespace

std::optional<QrCode> QrCode::encode(const QByteArray& text) {
    if (text.isEmpty())
        return std::nullopt;
    // Medium error correction: it survives a smudged screen and keeps a short address at a small version.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString8bit(text.constData(), 0, QR_ECLEVEL_M), &QRcode_free);
    if (!code)
        return std::nullopt;
    const int size = code->width;
    std::vector<bool> dark(size_t(size) * size_t(size));
    // The lowest bit of each byte is the module's colour; the others tell its role in the code and
    // are masked off.
    for (size_t i = 0; i < dark.size(); ++i)
        dark[i] = (code->data[i] & 1) != 0;
    return QrCode(size, std::move(dark));
}

QImage QrCode::image(int scale) const {
    // The border counts on both sides: 21 modules at scale 4 give (21 + 8) * 4 = 116 pixels.
    const int side = (m_size + 2 * quietZone) * scale;
    QImage picture(side, side, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    for (int y = 0; y < m_size; ++y)
        for (int x = 0; x < m_size; ++x)
            if (isDark(x, y))
                painter.fillRect((x + quietZone) * scale, (y + quietZone) * scale, scale, scale, Qt::black);
    return picture;
}
