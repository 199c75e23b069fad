#pragma once

#include <QStringList>
#include <QWidget>

class QButtonGroup;

// A titled choice of one among a few segments shown side by side; the title stands beside the segments
// and names them for assistive technologies.
class SegmentedChoice : public QWidget {
    Q_OBJECT
public:
    SegmentedChoice(const QString& title, const QStringList& segments, QWidget* parent = nullptr);

    int current() const;
    // Shows `segment` as chosen without announcing it.
    void setCurrent(int segment);

Q_SIGNALS:
    // The user chose `segment`.
    void chosen(int segment);

private:
    QButtonGroup* m_group;
};
