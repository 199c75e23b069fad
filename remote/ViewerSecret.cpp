/*
 * Creates, stores and compares the secret that stands in the viewer page's address. value()
 * answers from memory, then from the file, and only then makes a new secret through renew(), which
 * also tries to write it down. A failed write leaves the new secret in use from memory and shows
 * in m_kept.
 */
#include "remote/ViewerSecret.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <array>

using namespace Qt::Literals::StringLiterals;

namespace {

// 16 bytes are 128 bits, at 6 bits a character 21.3, so 22 characters without padding.
constexpr qsizetype secretLength = 22;

bool isSecret(QByteArrayView text) {
    return text.size() == secretLength && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                      c == '-' || c == '_';
           });
}

} // namespace

ViewerSecret::ViewerSecret(QString path) : m_path(std::move(path)) {}

QString ViewerSecret::pathBeside(const QString& preferencesPath) {
    return QFileInfo(preferencesPath).dir().filePath(u"viewer-secret"_s);
}

QByteArray ViewerSecret::value() {
    if (!m_value.isEmpty())
        return m_value;
    QFile file(m_path);
    // A regular file only: anything else (a FIFO would block) is replaced by a new secret.
    if (QFileInfo(m_path).isFile() && file.open(QIODevice::ReadOnly)) {
        // Two bytes more than the secret leave room for its line end and still expose a longer
        // text: 23 letters stay 23 after trimming and are refused.
        const QByteArray stored = file.read(secretLength + 2).trimmed();
        if (isSecret(stored))
            return m_value = stored;
    }
    renew();
    return m_value;
}

void ViewerSecret::renew() {
    m_value = generate();
    m_kept = keep(m_value);
}

bool ViewerSecret::keep(const QByteArray& secret) const {
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath()))
        return false;
    // QSaveFile writes to a temporary file and replaces the target in commit(), so a failure
    // before that leaves an earlier file as it was.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    // Narrowed before the secret is written, so that it is never readable by others, not even for a moment.
    const QByteArray line = secret + '\n';
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(line) != line.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool ViewerSecret::matches(QByteArrayView secret, QByteArrayView candidate) {
    // An empty secret matches nothing, not even an empty candidate.
    if (secret.isEmpty() || candidate.size() != secret.size())
        return false;
    // Gathers the differing bits of all positions without an early exit: 'a' ^ 'b' is 3, and once
    // set those bits stay.
    unsigned char difference = 0;
    for (qsizetype i = 0; i < secret.size(); ++i)
        difference |= static_cast<unsigned char>(secret[i] ^ candidate[i]);
    return difference == 0;
}

QByteArray ViewerSecret::generate() {
    std::array<quint32, 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), qsizetype(words.size()));
    return QByteArray(reinterpret_cast<const char*>(words.data()), sizeof(words))
        .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}
