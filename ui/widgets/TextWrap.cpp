#include "ui/widgets/TextWrap.h"

#include <QPlainTextEdit>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <algorithm>

namespace {

// Laid out at word boundaries, a run this long takes about a millisecond.
constexpr qsizetype longestWordWrappedRun = 2000;

} // namespace

namespace TextWrap {

qsizetype longestRun(const QString& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    qsizetype longest = 0;
    qsizetype start = 0;
    for (qsizetype at = finder.toNextBoundary(); at >= 0; at = finder.toNextBoundary()) {
        longest = std::max(longest, at - start);
        start = at;
    }
    return longest;
}

QTextOption::WrapMode modeFor(const QString& text) {
    if (text.size() > longestWordWrappedRun && longestRun(text) > longestWordWrappedRun)
        return QTextOption::WrapAnywhere;
    return QTextOption::WrapAtWordBoundaryOrAnywhere;
}

void follow(QPlainTextEdit* field) {
    // contentsChange comes before the document is laid out again; contentsChanged only after.
    QObject::connect(field->document(), &QTextDocument::contentsChange, field, [field] {
        const QTextOption::WrapMode mode = modeFor(field->document()->toPlainText());
        if (field->wordWrapMode() != mode)
            field->setWordWrapMode(mode);
    });
}

} // namespace TextWrap
