#pragma once

#include "core/Recording.h"
#include "core/Take.h"
#include "ui/widgets/Sheet.h"

#include <QList>

class QTableWidget;

// A take against its plan: each section's planned and measured time and the difference, overruns marked;
// the total against the plan; the script's earlier takes. "Use these timings" hands out the script with
// the measured lengths, for the editor to preview.
class TakeSheet : public Sheet {
    Q_OBJECT
public:
    // `script` is the script as stored now; `history` may hold takes of other scripts, which are left out.
    TakeSheet(const Take& take, const Recording& script, const QList<Take>& history,
              QWidget* parent = nullptr);

Q_SIGNALS:
    void timingsChosen(const Recording& recording);

private:
    QTableWidget* sectionTable() const;
    QWidget* earlierTakes(const QList<Take>& history) const;

    Take m_take;
    Recording m_script;
};
