#pragma once

#include <QString>
#include <QTextOption>

class QPlainTextEdit;

// How a text wraps into lines: at word boundaries, and anywhere inside a run without a break opportunity
// once the run is wider than a line. Qt lays out such a run in time that grows with the square of its
// length when it may wrap at word boundaries (a million letters took minutes), so a text that holds a very
// long run wraps anywhere instead: the same lines for the run, in linear time.
namespace TextWrap {

// The most characters in a row without a line-break opportunity.
qsizetype longestRun(const QString& text);
QTextOption::WrapMode modeFor(const QString& text);
// Keeps the field's wrap mode fitting its text whenever the text changes, before it is laid out.
void follow(QPlainTextEdit* field);

} // namespace TextWrap
