/*
 * Checks that symbol names lead to visible icons in the right colour, and that widgets keep those
 * icons up to date. Most checks render an icon to an image and measure it with one pixel-counting
 * helper, which gives both the drawn share and whether the tint was kept. Exact colours are
 * expected only of bundled drawings, so those checks depend on whether a desktop theme is named.
 * The theme name and search paths are state of the whole process, which the theme test changes and
 * then puts back.
 */
#include "platform/Icons.h"
#include "platform/SymbolIcon.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Every symbol the windows show.
const QStringList usedSymbols = {
    u"plus"_s,
    u"minus.circle"_s,
    u"trash"_s,
    u"square.and.arrow.down"_s,
    u"square.and.arrow.up"_s,
    u"doc.text"_s,
    u"doc.badge.plus"_s,
    u"doc.on.doc"_s,
    u"backward.end.fill"_s,
    u"forward.end.fill"_s,
    u"forward.fill"_s,
    u"play.fill"_s,
    u"pause.fill"_s,
    u"arrow.right.circle.fill"_s,
    u"exclamationmark.triangle"_s,
};

// The share of drawn pixels, and whether all of them have the colour `tint`.
std::pair<double, bool> coverage(const QImage& image, const QColor& tint) {
    int drawn = 0;
    // Stays true when no pixel counts as drawn, so a blank image gives {0, true}. A colour check
    // therefore proves something only together with a lower bound on the share.
    bool tinted = true;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Leaves out the background and the faint pixels of smoothed edges, whose colour may
            // be rounded too far to compare.
            if (pixel.alpha() < 200)
                continue;
            ++drawn;
            // Allows for rounding in rendering: for a red of 200, the values 196 to 204 pass.
            const auto near = [](int a, int b) { return std::abs(a - b) <= 4; };
            tinted = tinted && near(pixel.red(), tint.red()) && near(pixel.green(), tint.green()) &&
                     near(pixel.blue(), tint.blue());
        }
    // The cast comes before the division, which would otherwise be between integers and give 0 for
    // any partly drawn image.
    return {double(drawn) / (image.width() * image.height()), tinted};
}

} // namespace

TEST(Icons, EverySymbolHasAThemeNameAndABundledDrawing) {
    Icons::install();
    // Compares whole lists, so a symbol missing from either side, or an extra one, fails. The
    // expected list is sorted in a copy, which means symbols() has to return its names in sorted
    // order.
    EXPECT_EQ(Icons::symbols(), [] {
        QStringList s = usedSymbols;
        s.sort();
        return s;
    }());
    for (const QString& symbol : usedSymbols) {
        SCOPED_TRACE(symbol.toStdString());
        EXPECT_FALSE(Icons::themeName(symbol).isEmpty());
        ASSERT_TRUE(QFile::exists(Icons::bundledPath(symbol)));
        EXPECT_TRUE(QSvgRenderer(Icons::bundledPath(symbol)).isValid());
    }
}

TEST(Icons, BundledDrawingsAreVisibleAndTakeTheTint) {
    Icons::install();
    const QColor tint(200, 30, 40);
    for (const QString& symbol : usedSymbols) {
        SCOPED_TRACE(symbol.toStdString());
        const QIcon icon = Icons::icon(symbol, tint);
        ASSERT_FALSE(icon.isNull());
        const auto [share, tinted] = coverage(icon.pixmap(32, 32).toImage(), tint);
        // The two bounds rule out a blank icon and a filled square. In an image of 32 by 32, 1024
        // pixels, they let through 52 to 921 drawn ones.
        EXPECT_GT(share, 0.05);
        EXPECT_LT(share, 0.9);
        if (QIcon::themeName().isEmpty()) { // no desktop theme: every icon is a bundled one
            EXPECT_TRUE(tinted);
        }
    }
}

// A desktop theme that draws a symbol gives its own icon; hicolor, what Qt names without a desktop theme,
// holds applications' icons only and is not searched, whatever it holds.
TEST(Icons, DesktopThemeWinsButHicolorIsNotSearched) {
    Icons::install();
    QTemporaryDir root;
    // Both themes get the same index and the same drawing, so only the name can explain a
    // different result below.
    for (const QString& theme : {u"Fixture"_s, u"hicolor"_s}) {
        const QDir dir(root.filePath(theme));
        ASSERT_TRUE(dir.mkpath(u"scalable/actions"_s));
        QFile index(dir.filePath(u"index.theme"_s));
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        index.write("[Icon Theme]\nName=" + theme.toUtf8() +
                    "\nDirectories=scalable/actions\n\n[scalable/actions]\nSize=16\nType=Scalable\n"
                    "MinSize=8\nMaxSize=512\n");
        index.close();
        // The drawing for "plus" is stored under list-add, the name the lookup is expected to ask
        // the theme for.
        ASSERT_TRUE(
            QFile::copy(Icons::bundledPath(u"plus"_s), dir.filePath(u"scalable/actions/list-add.svg"_s)));
    }
    const QString previousTheme = QIcon::themeName();
    const QStringList previousPaths = QIcon::themeSearchPaths();
    // Replaces the search paths rather than adding to them, so that installed themes there cannot
    // answer in place of these two.
    QIcon::setThemeSearchPaths({root.path()});
    const struct {
        QString theme;
        bool themed;
    } cases[] = {{u"Fixture"_s, true}, {u"hicolor"_s, false}};
    for (const auto& [theme, themed] : cases) {
        SCOPED_TRACE(theme.toStdString());
        QIcon::setThemeName(theme);
        const QIcon icon = Icons::icon(u"plus"_s, Qt::red);
        EXPECT_EQ(icon.name() == u"list-add"_s, themed);
        // The theme's copy keeps its own colours, while the bundled drawing is tinted red, so the
        // colour must agree with the name check above.
        EXPECT_EQ(coverage(icon.pixmap(24, 24).toImage(), Qt::red).second, !themed);
    }
    // Later tests in the same process read the theme name to decide what to expect, so it must not
    // stay changed.
    QIcon::setThemeName(previousTheme);
    QIcon::setThemeSearchPaths(previousPaths);
}

TEST(Icons, UnknownSymbolGivesNoIcon) {
    EXPECT_TRUE(Icons::icon(u"no.such.symbol"_s, Qt::black).isNull());
    EXPECT_TRUE(Icons::themeName(u"no.such.symbol"_s).isEmpty());
}

TEST(SymbolIcon, FollowsThePaletteAndCanChangeSymbol) {
    Icons::install();
    QPushButton button;
    SymbolIcon::apply(&button, u"play.fill"_s);
    EXPECT_EQ(SymbolIcon::symbolOf(&button), u"play.fill"_s);
    QPalette palette = button.palette();
    palette.setColor(QPalette::ButtonText, QColor(10, 200, 10));
    // The symbol is not applied again after this: the new palette alone has to bring the new tint.
    button.setPalette(palette);
    const auto [share, tinted] = coverage(button.icon().pixmap(24, 24).toImage(), QColor(10, 200, 10));
    EXPECT_GT(share, 0.05);
    if (QIcon::themeName().isEmpty()) { // no desktop theme: every icon is a bundled one
        EXPECT_TRUE(tinted);
    }

    // Disabled, in the palette's disabled text colour, as light as the text of a disabled button.
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(180, 170, 160));
    button.setPalette(palette);
    if (QIcon::themeName().isEmpty()) {
        // Asks for the disabled pixmap directly, as the button itself is still enabled.
        const QImage disabled = button.icon().pixmap(QSize(24, 24), QIcon::Disabled).toImage();
        EXPECT_TRUE(coverage(disabled, QColor(180, 170, 160)).second);
        EXPECT_GT(coverage(disabled, QColor(180, 170, 160)).first, 0.05);
    }

    SymbolIcon::apply(&button, u"pause.fill"_s);
    EXPECT_EQ(SymbolIcon::symbolOf(&button), u"pause.fill"_s);
    // Applying a second symbol must reuse the helper object under the button; two of them would
    // both answer palette changes.
    EXPECT_EQ(button.findChildren<SymbolIcon*>().size(), 1);

    QLabel label;
    SymbolIcon::apply(&label, u"doc.text"_s, 48);
    // The size passed is in logical pixels: at a device pixel ratio of 2 the pixmap is 96 by 96.
    EXPECT_EQ(label.pixmap().size(), QSize(48, 48) * label.devicePixelRatioF());
}

// A button disabled when its symbol is applied still draws it in its normal colour once enabled.
TEST(SymbolIcon, TintIsTheNormalColourWhateverTheButtonsState) {
    Icons::install();
    if (!QIcon::themeName().isEmpty())
        GTEST_SKIP() << "a desktop theme's icons are not tinted";
    QPushButton button;
    QPalette palette = button.palette();
    palette.setColor(QPalette::Active, QPalette::ButtonText, QColor(10, 200, 10));
    // Red and green are far apart, so an icon tinted with the disabled colour by mistake cannot
    // pass the check at the end.
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(200, 10, 10));
    button.setPalette(palette);
    button.setEnabled(false);
    SymbolIcon::apply(&button, u"play.fill"_s);
    button.setEnabled(true);
    EXPECT_TRUE(coverage(button.icon().pixmap(24, 24).toImage(), QColor(10, 200, 10)).second);
}
