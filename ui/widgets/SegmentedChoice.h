#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

class AccessibilitySettings;
class QRadioButton;

// A titled choice of one among a few segments, drawn as one joined control of constant width with the
// chosen segment filled in the accent colour. The title stands beside it and labels it; assistive
// technologies meet a group of radio buttons named by the title, and the keyboard a single stop whose
// arrow keys move the choice.
class SegmentedChoice : public QWidget {
    Q_OBJECT
public:
    // `contrast` strengthens the control's edge while the user asks for increased contrast.
    SegmentedChoice(const QString& title, const QStringList& segments, const AccessibilitySettings& contrast,
                    QWidget* parent = nullptr);

    int current() const;
    // Shows `segment` as chosen without announcing it.
    void setCurrent(int segment);
    // The joined segments, without the title.
    QWidget* segments() const { return m_segments; }

Q_SIGNALS:
    // The user chose `segment`.
    void chosen(int segment);

private:
    void followChoice();

    QWidget* m_segments = nullptr;
    QList<QRadioButton*> m_buttons;
};
