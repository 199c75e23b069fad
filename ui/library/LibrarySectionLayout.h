#pragma once

#include "core/Recording.h"

#include <QFont>
#include <QTextLayout>
#include <memory>

class QIcon;
class QPainter;

// The texts of one row of the library's sections list laid out at a row width: the header (number, title,
// clock), room for the current-section label, and the script text. Measuring a row and drawing it use the
// same layout, so what is measured is what is drawn.
class LibrarySectionLayout {
public:
    struct Fonts {
        QFont header; // number and clock
        QFont title;
        QFont label; // "Current section"
        QFont script;
    };
    static constexpr int padding = 18;
    static constexpr int spacing = 10;
    static constexpr int lineSpacing = 6;
    static constexpr int headerGap = 8;

    // The header of `previous` is taken over when it shows the same at the same width: a new text size only
    // lays out the script text again.
    LibrarySectionLayout(const Cue& cue, qsizetype index, const Fonts& fonts, int width,
                         const LibrarySectionLayout* previous = nullptr);

    // The row's height without the current-section label.
    int height() const { return m_height; }
    // What the current-section label adds to a row's height.
    static int currentExtra(const Fonts& fonts);
    // The lengths of the paragraphs of every section's script text as shown, in one list: what estimates()
    // reads, kept so that a new width or text size is estimated without going through every text again.
    struct Paragraphs {
        QList<qsizetype> lengths;
        QList<qsizetype> ends; // each section's end in `lengths`
    };
    static Paragraphs paragraphs(const QList<Cue>& cues);
    // A cheap guess at each row's height() from the length of its paragraphs, for rows not measured yet.
    static QList<int> estimates(const Paragraphs& paragraphs, const Fonts& fonts, int width);

    // Draws the texts into a row of the layout's width at `origin`, the lines within `clip` only; the current
    // row's label with `currentSymbol`.
    void draw(QPainter& painter, QPointF origin, const QIcon* currentSymbol, const QRectF& clip) const;

    // The script text as shown: "No script text" when the section has none.
    static QString shownScript(const Cue& cue);
    static QString numberText(qsizetype index);

private:
    struct Header;

    Fonts m_fonts;
    int m_contentWidth = 0;
    std::shared_ptr<const Header> m_header;
    std::unique_ptr<QTextLayout> m_script;
    int m_height = 0;
};
