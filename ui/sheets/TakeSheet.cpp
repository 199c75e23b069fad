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
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

namespace {

constexpr int earlierTakesShown = 3;
constexpr int attemptsHeight = 220;
// What an attempt's row holds beside its texts: its entry in the take, and whether it is the kept one.
constexpr int entryRole = Qt::UserRole;
constexpr int keptRole = Qt::UserRole + 1;

// The take's time in whole seconds, every stay counted as the take's chapters list it.
qint64 totalSeconds(const Take& take) {
    const QList<qint64> seconds = Chapters::entrySeconds(take);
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
    m_sections = sectionTable();
    column()->addWidget(m_sections, 1);
    const qint64 total = totalSeconds(take);
    const qint64 planned = take.plannedSeconds();
    QLabel* totals =
        plainLabel(tr("Total %1 of %2 planned (%3)")
                       .arg(minutesSeconds(total), minutesSeconds(planned), difference(total - planned)));
    column()->addWidget(totals);
    if (QWidget* retaken = attempts()) {
        column()->addWidget(retaken, 1);
        // Room for the attempts without taking it from the comparison.
        resize(width(), height() + attemptsHeight);
    }
    column()->addWidget(earlierTakes(history));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    QPushButton* use = buttons->addButton(tr("Use these timings"), QDialogButtonBox::ActionRole);
    connect(use, &QPushButton::clicked, this,
            [this] { Q_EMIT timingsChosen(withTimingsOf(m_take, m_script)); });
    QPushButton* cut = buttons->addButton(tr("Export rough cut…"), QDialogButtonBox::ActionRole);
    connect(cut, &QPushButton::clicked, this, [this] { Q_EMIT roughCutRequested(m_take); });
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
    const QList<qint64> seconds = Chapters::entrySeconds(m_take);
    for (int row = 0; row < m_take.sections.size(); ++row) {
        const TakeSection& section = m_take.sections.at(row);
        const bool entered = std::ranges::any_of(
            m_take.entries, [row](const TakeEntry& entry) { return entry.section == row; });
        // The kept attempt's time, counted as the chapters list it.
        const std::optional<qsizetype> kept = m_take.keptAttempt(row);
        const qint64 taken = kept ? seconds.at(*kept) : 0;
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

// Every attempt at each section, for a take where some section was said more than once; nothing otherwise.
QWidget* TakeSheet::attempts() {
    bool retaken = false;
    for (int section = 0; section < m_take.sections.size() && !retaken; ++section)
        retaken = m_take.attempts(section).size() > 1;
    if (!retaken)
        return nullptr;
    auto* group = new QWidget;
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(plainLabel(tr("Attempts")));
    m_attempts = new QTreeWidget;
    m_attempts->setAccessibleName(tr("Attempts at each section"));
    m_attempts->setHeaderLabels({tr("Section"), tr("Taken"), tr("Difference"), tr("Kept")});
    m_attempts->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_attempts->setRootIsDecorated(true);
    m_attempts->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(m_attempts);
    m_keep = new QPushButton(tr("Keep this attempt"));
    m_keep->setAutoDefault(false);
    layout->addWidget(m_keep, 0, Qt::AlignLeft);
    connect(m_keep, &QPushButton::clicked, this, &TakeSheet::keepSelectedAttempt);
    connect(m_attempts, &QTreeWidget::itemActivated, this, &TakeSheet::keepSelectedAttempt);
    connect(m_attempts, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        m_keep->setEnabled(item && item->parent() && !item->data(0, keptRole).toBool());
    });
    showAttempts();
    return group;
}

// A section's row tells how many attempts it had and the kept one's time; its attempts are below it, each
// with its time and the difference to the plan, the kept one marked in words.
void TakeSheet::showAttempts() {
    const QTreeWidgetItem* current = m_attempts->currentItem();
    const qsizetype selected = current ? current->data(0, entryRole).toLongLong() : -1;
    m_attempts->clear();
    QTreeWidgetItem* reselect = nullptr;
    const QList<qint64> seconds = Chapters::entrySeconds(m_take);
    const auto times = [](QTreeWidgetItem* item, qint64 taken, qint64 planned) {
        item->setText(1, minutesSeconds(taken));
        item->setText(2, sectionDifference(taken - planned));
    };
    for (int section = 0; section < m_take.sections.size(); ++section) {
        const QList<qsizetype> all = m_take.attempts(section);
        if (all.isEmpty())
            continue;
        const TakeSection& planned = m_take.sections.at(section);
        // One attempt apart: a build without an English catalogue still reads right.
        const QString counted = all.size() == 1
                                    ? tr("%1 · 1 attempt").arg(planned.title)
                                    : tr("%1 · %n attempts", nullptr, int(all.size())).arg(planned.title);
        auto* row = new QTreeWidgetItem(m_attempts, {counted});
        row->setData(0, entryRole, -1);
        const qsizetype kept = *m_take.keptAttempt(section);
        times(row, seconds.at(kept), planned.plannedSeconds);
        for (qsizetype i = 0; i < all.size() && all.size() > 1; ++i) {
            auto* attempt = new QTreeWidgetItem(row, {tr("Attempt %1").arg(i + 1)});
            attempt->setData(0, entryRole, all.at(i));
            attempt->setData(0, keptRole, all.at(i) == kept);
            times(attempt, seconds.at(all.at(i)), planned.plannedSeconds);
            attempt->setText(3, all.at(i) == kept ? tr("Kept") : QString());
            if (all.at(i) == selected)
                reselect = attempt;
        }
        row->setExpanded(true);
    }
    m_attempts->setCurrentItem(reselect);
    m_keep->setEnabled(reselect && !reselect->data(0, keptRole).toBool());
}

void TakeSheet::keepSelectedAttempt() {
    const QTreeWidgetItem* item = m_attempts->currentItem();
    if (!item || !item->parent() || item->data(0, keptRole).toBool())
        return;
    const qsizetype entry = item->data(0, entryRole).toLongLong();
    if (!m_take.keep(entry))
        return;
    showAttempts();
    // The comparison follows the kept attempts.
    QTableWidget* sections = sectionTable();
    delete m_sections->parentWidget()->layout()->replaceWidget(m_sections, sections);
    delete m_sections;
    m_sections = sections;
    Q_EMIT attemptKept(m_take.id, entry);
}
