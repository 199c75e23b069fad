#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>
#include <iterator>
#include <optional>

// A desktop of the test's own for the programs that open links: no mail program until one is set up.
// The desktop's associations are read from these folders only while this lives.
class MailDesktop {
public:
    MailDesktop() {
        for (const char* name : variables)
            m_saved.append(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_CONFIG_DIRS", m_dir.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_DATA_DIRS", m_dir.filePath(QStringLiteral("data")).toUtf8());
        qunsetenv("XDG_CURRENT_DESKTOP");
        QDir(m_dir.path()).mkpath(QStringLiteral("config"));
        QDir(m_dir.path()).mkpath(QStringLiteral("data/applications"));
    }
    ~MailDesktop() {
        for (qsizetype i = 0; i < qsizetype(std::size(variables)); ++i)
            m_saved[i] ? qputenv(variables[i], *m_saved[i]) : qunsetenv(variables[i]);
    }
    MailDesktop(const MailDesktop&) = delete;
    MailDesktop& operator=(const MailDesktop&) = delete;

    // Makes a mail program the default for mail links.
    void setUpMailProgram() {
        write(QStringLiteral("data/applications/test-mail.desktop"),
              "[Desktop Entry]\nType=Application\nName=Test mail\nExec=true %u\n"
              "MimeType=x-scheme-handler/mailto;\n");
        write(QStringLiteral("config/mimeapps.list"),
              "[Default Applications]\nx-scheme-handler/mailto=test-mail.desktop\n");
    }

private:
    static constexpr const char* variables[] = {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME",
                                                "XDG_DATA_DIRS", "XDG_CURRENT_DESKTOP"};

    void write(const QString& name, const QByteArray& bytes) {
        QFile file(m_dir.filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }

    QTemporaryDir m_dir;
    QList<std::optional<QByteArray>> m_saved;
};
