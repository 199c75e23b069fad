#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>

class ObsFollower;
class ObsLink;

// The line that tells how the OBS link stands: the link's status, or a notice of the follower in its place
// for a while. A sentence about an interrupted take stays until the next recording starts; anything else
// gives the line back to the status after `noticeTime`.
class ObsStatusLine : public QObject {
    Q_OBJECT
public:
    ObsStatusLine(const ObsLink& link, const ObsFollower& follower,
                  std::chrono::milliseconds noticeTime = std::chrono::seconds(8), QObject* parent = nullptr);

    QString text() const;

Q_SIGNALS:
    void textChanged(const QString& text);

private:
    void show(const QString& notice, bool lasting);
    void change(const std::function<void()>& step);

    const ObsLink& m_link;
    QTimer m_expiry;
    QString m_notice;
    QString m_shown; // the text last announced
};
