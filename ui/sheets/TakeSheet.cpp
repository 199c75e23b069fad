#include "ui/sheets/TakeSheet.h"

#include "core/Chapters.h"
#include "core/MinutesSeconds.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

namespace {

constexpr int earlierTakesShown = 3;

// Each section's time in whole seconds, counted as the take's chapters list it, so that the sheet and
// an exported chapter list never disagree and the sections add up to the take's total.
QList<qint64> takenSeconds(const Take& take) {
    QList<qint64> seconds(take.sections.size(), 0);
    const QList<qint64> lengths = Chapters::listedLengths(Chapters::fromTake(take));
    for (qsizetype i = 0; i < take.entries.size(); ++i)
        seconds[take.entries.at(i).section] += lengths.at(i);
    return seconds;
}

qint64 totalSeconds(const Take& take) {
    const QList<qint64> seconds = takenSeconds(take);
    return std::accumulate(seconds.cbegin(), seconds.cend(), qint64(0));
}

// "+0:05" when over the plan, "−0:05" when under, "0:00" on time.
QString difference(qint64 seconds) {
    if (seconds == 0)
        return minutesSeconds(0);
    return (seconds > 0 ? QStringLiteral("+") : QStringLiteral("\u2212")) + minutesSeconds(std::abs(seconds));
}

// A section's difference in words as well as signs, so that a screen reader says it too.
QString sectionDifference(qint64 seconds) {
    if (seconds > 0)
        return TakeSheet::tr("%1 over").arg(difference(seconds));
    if (seconds < 0)
        return TakeSheet::tr("%1 under").arg(difference(seconds));
    return difference(0);
}

QTableWidgetItem* cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

QLabel* plainLabel(const QString& text) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

TakeSheet::TakeSheet(const Take& take, const Recording& script, const QList<Take>& history, QWidget* parent)
    : Sheet(tr("Take"), QSize(480, 420), QSize(620, 560), parent), m_take(take), m_script(script) {
    column()->addWidget(plainLabel(take.scriptTitle));
    column()->addWidget(sectionTable(), 1);
    const qint64 total = totalSeconds(take);
    const qint64 planned = take.plannedSeconds();
    QLabel* totals =
        plainLabel(tr("Total %1 of %2 planned (%3)")
                       .arg(minutesSeconds(total), minutesSeconds(planned), difference(total - planned)));
    column()->addWidget(totals);
    column()->addWidget(earlierTakes(history));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    QPushButton* use = buttons->addButton(tr("Use these timings"), QDialogButtonBox::ActionRole);
    connect(use, &QPushButton::clicked, this,
            [this] { Q_EMIT timingsChosen(withTimingsOf(m_take, m_script)); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column()->addWidget(buttons);
}

QTableWidget* TakeSheet::sectionTable() const {
    auto* table = new QTableWidget(int(m_take.sections.size()), 4);
    table->setAccessibleName(tr("Sections planned and taken"));
    table->setHorizontalHeaderLabels({tr("Section"), tr("Planned"), tr("Taken"), tr("Difference")});
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One stop for Tab, as any list: the arrow keys move within it.
    table->setTabKeyNavigation(false);
    const QList<qint64> seconds = takenSeconds(m_take);
    for (int row = 0; row < m_take.sections.size(); ++row) {
        const TakeSection& section = m_take.sections.at(row);
        const bool entered = std::ranges::any_of(
            m_take.entries, [row](const TakeEntry& entry) { return entry.section == row; });
        const qint64 taken = seconds.at(row);
        const qint64 over = taken - section.plannedSeconds;
        table->setItem(row, 0, cell(section.title));
        table->setItem(row, 1, cell(minutesSeconds(section.plannedSeconds)));
        table->setItem(row, 2, cell(entered ? minutesSeconds(taken) : QStringLiteral("\u2014")));
        // Overruns stand out in bold as well.
        QTableWidgetItem* diff = cell(entered ? sectionDifference(over) : QString());
        if (entered && over > 0) {
            QFont bold = diff->font();
            bold.setBold(true);
            diff->setFont(bold);
        }
        table->setItem(row, 3, diff);
    }
    return table;
}

QWidget* TakeSheet::earlierTakes(const QList<Take>& history) const {
    QStringList earlier;
    for (const Take& take : history)
        if (take.scriptId == m_take.scriptId && take.id != m_take.id)
            earlier.append(
                tr("%1, %2").arg(QLocale().toString(take.startedAt.toLocalTime(), QLocale::ShortFormat),
                                 minutesSeconds(totalSeconds(take))));
    auto* group = new QWidget;
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(plainLabel(tr("Earlier takes")));
    // An empty box would read as something failing to load.
    if (earlier.isEmpty()) {
        layout->addWidget(plainLabel(tr("None yet: this is the first take of this script.")));
        return group;
    }
    auto* list = new QListWidget;
    list->setAccessibleName(tr("Earlier takes"));
    list->addItems(earlier);
    // A few rows at most: the comparison above is what the sheet is for, and the list scrolls.
    const int rows = int(std::min<qsizetype>(earlier.size(), earlierTakesShown));
    list->setFixedHeight(list->sizeHintForRow(0) * rows + 2 * list->frameWidth());
    layout->addWidget(list);
    return group;
}
