#pragma once

#include "core/Recording.h"
#include "core/Take.h"
#include "ui/widgets/Sheet.h"

#include <QList>

class QPushButton;
class QTableWidget;
class QTreeWidget;

// A take against its plan: each section's planned and measured time (its kept attempt's) and the
// difference, overruns marked; the total against the plan; for a take with retakes, every attempt at each
// section and which one is kept; the script's earlier takes. "Use these timings" hands out the script with
// the measured lengths, for the editor to preview; "Export rough cut…" asks for the take's rough cut.
class TakeSheet : public Sheet {
    Q_OBJECT
public:
    // `script` is the script as stored now; `history` may hold takes of other scripts, which are left out.
    TakeSheet(const Take& take, const Recording& script, const QList<Take>& history,
              QWidget* parent = nullptr);

Q_SIGNALS:
    void timingsChosen(const Recording& recording);
    // The user kept the attempt at entry `entry` of the take `take` in place of another.
    void attemptKept(const QUuid& take, qsizetype entry);
    // The take as it is now, kept attempts and all.
    void roughCutRequested(const Take& take);

private:
    QTableWidget* sectionTable() const;
    QWidget* earlierTakes(const QList<Take>& history) const;
    QWidget* attempts();
    void showAttempts();
    void keepSelectedAttempt();

    Take m_take;
    Recording m_script;
    QTableWidget* m_sections = nullptr;
    QTreeWidget* m_attempts = nullptr; // only for a take with retakes
    QPushButton* m_keep = nullptr;
};
