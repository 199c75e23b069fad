/*
 * Places three push buttons by hand rather than through a layout, so that they can change from one
 * row to two as the width shrinks. The size hints, heightForWidth() and place() all work from the
 * buttons' current size hints, so the height asked for matches where the buttons go. Nothing is
 * cached: after a resize, or a change of font, style or button hint, place() works the positions
 * out again.
 */
#include "ui/library/FileButtons.h"

#include "platform/SymbolIcon.h"

#include <QEvent>
#include <QPushButton>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int spacing = 8;

QPushButton* fileButton(const QString& text, const QString& symbol, QWidget* parent) {
    // A single "&" would mark a shortcut letter.
    auto* button = new QPushButton(QString(text).replace(u'&', u"&&"_s), parent);
    SymbolIcon::apply(button, symbol);
    return button;
}

int widthOf(const QPushButton* button) {
    return button->sizeHint().width();
}

} // namespace

FileButtons::FileButtons(QWidget* parent)
    : QWidget(parent), m_import(fileButton(tr("Import Markdown…"), u"square.and.arrow.down"_s, this)),
      m_format(fileButton(tr("Script format & prompt"), u"doc.text"_s, this)),
      m_export(fileButton(tr("Export…"), u"square.and.arrow.up"_s, this)) {
    m_import->setObjectName(u"importButton"_s);
    m_format->setObjectName(u"formatButton"_s);
    m_export->setObjectName(u"exportButton"_s);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QSize FileButtons::sizeHint() const {
    return {oneRowWidth(), rowHeight()};
}

// The two-row arrangement is the narrowest. With button widths of 120 for Import, 150 for Format
// and 90 for Export, it needs the larger of 120 + 8 + 90 = 218 and 150, so 218, where one row
// would need 376.
QSize FileButtons::minimumSizeHint() const {
    const int column = std::max(widthOf(m_import) + spacing + widthOf(m_export), widthOf(m_format));
    return {column, heightForWidth(column)};
}

int FileButtons::heightForWidth(int width) const {
    return arrangementFor(width) == Arrangement::OneRow ? rowHeight() : 2 * rowHeight() + spacing;
}

void FileButtons::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

bool FileButtons::event(QEvent* event) {
    // A new font or style changes what fits.
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::FontChange ||
        event->type() == QEvent::StyleChange) {
        // The parent layout has to ask for the hints again. place() is still called here, because
        // no resize event comes if the size turns out the same.
        updateGeometry();
        place();
    }
    return QWidget::event(event);
}

FileButtons::Arrangement FileButtons::arrangementFor(int width) const {
    return width >= oneRowWidth() ? Arrangement::OneRow : Arrangement::TwoRows;
}

int FileButtons::oneRowWidth() const {
    return widthOf(m_import) + widthOf(m_format) + widthOf(m_export) + 2 * spacing;
}

int FileButtons::rowHeight() const {
    return std::max(
        {m_import->sizeHint().height(), m_format->sizeHint().height(), m_export->sizeHint().height()});
}

void FileButtons::place() {
    const int height = rowHeight();
    const auto put = [height](QPushButton* button, int x, int y) {
        button->setGeometry(x, y, widthOf(button), height);
    };
    put(m_import, 0, 0);
    if (arrangement() == Arrangement::OneRow) {
        put(m_format, widthOf(m_import) + spacing, 0);
        // QRect::right() is x + width - 1, hence the + 1: a Format button at 128 and 150 wide has
        // its right at 277, and Export starts at 286.
        put(m_export, m_format->geometry().right() + 1 + spacing, 0);
    } else {
        put(m_export, widthOf(m_import) + spacing, 0);
        put(m_format, 0, height + spacing);
    }
}
