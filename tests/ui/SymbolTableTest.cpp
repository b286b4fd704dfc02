#include "ui/SymbolTable.h"

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <gtest/gtest.h>

namespace {

// Every symbol name used anywhere in the program's interface.
const char *const interfaceSymbols[] = {
    "arrow.clockwise",
    "arrow.counterclockwise",
    "arrow.down.app",
    "arrow.down.backward",
    "arrow.down.doc",
    "arrow.left",
    "arrow.right",
    "arrow.triangle.2.circlepath",
    "arrow.turn.down.left",
    "arrow.up",
    "arrow.up.doc",
    "arrow.up.forward",
    "arrow.up.forward.app",
    "arrow.up.left.and.arrow.down.right",
    "arrow.up.right",
    "arrow.up.right.square",
    "arrow.uturn.backward",
    "backward.fill",
    "bolt.fill",
    "book.fill",
    "brain.head.profile",
    "bubble.left.and.bubble.right.fill",
    "bubble.left.fill",
    "calendar",
    "camera.fill",
    "camera.macro",
    "camera.viewfinder",
    "chart.bar",
    "chart.bar.fill",
    "checkerboard.rectangle",
    "checkmark",
    "checkmark.circle",
    "checkmark.circle.fill",
    "checkmark.square.fill",
    "chevron.down",
    "chevron.left",
    "chevron.right",
    "chevron.up.chevron.down",
    "clock",
    "clock.arrow.circlepath",
    "cross.case",
    "cup.and.saucer.fill",
    "cylinder.fill",
    "doc.fill",
    "doc.on.clipboard",
    "doc.on.clipboard.fill",
    "doc.on.doc",
    "doc.text",
    "dock.rectangle",
    "dot.radiowaves.left.and.right",
    "drop.halffull",
    "ellipsis",
    "exclamationmark.circle",
    "exclamationmark.triangle",
    "exclamationmark.triangle.fill",
    "eye",
    "eye.fill",
    "eye.slash",
    "eye.slash.fill",
    "face.smiling",
    "flask",
    "folder",
    "folder.fill",
    "forward.end.fill",
    "forward.fill",
    "g.circle.fill",
    "gearshape",
    "globe",
    "hand.tap.fill",
    "hand.wave",
    "heart",
    "heart.fill",
    "highlighter",
    "house.fill",
    "info.circle",
    "internaldrive",
    "leaf.fill",
    "link",
    "list.bullet.rectangle",
    "lock",
    "lock.fill",
    "lock.open",
    "lock.rectangle",
    "lock.shield",
    "lock.shield.fill",
    "m.circle.fill",
    "macwindow",
    "magnifyingglass",
    "mic",
    "mic.fill",
    "mic.slash",
    "mic.slash.fill",
    "moon.fill",
    "music.note",
    "music.note.list",
    "n.square.fill",
    "network",
    "note.text",
    "paintpalette.fill",
    "party.popper.fill",
    "pause.fill",
    "pencil",
    "pencil.line",
    "pencil.tip.crop.circle",
    "person.crop.rectangle.badge.plus",
    "photo",
    "photo.fill",
    "photo.on.rectangle",
    "pin",
    "pin.fill",
    "pin.slash",
    "play.fill",
    "plus",
    "power",
    "rectangle",
    "shield.lefthalf.filled",
    "shippingbox.fill",
    "slider.horizontal.3",
    "sparkle",
    "sparkle.magnifyingglass",
    "sparkles",
    "sparkles.rectangle.stack",
    "speaker.slash.fill",
    "speaker.wave.2.fill",
    "square",
    "square.and.arrow.down",
    "square.and.arrow.up",
    "square.grid.2x2",
    "square.stack.3d.up.fill",
    "stop.circle",
    "sun.max",
    "target",
    "terminal.fill",
    "text.alignleft",
    "text.magnifyingglass",
    "text.viewfinder",
    "textformat",
    "timer",
    "trash",
    "tray",
    "tray.and.arrow.down.fill",
    "tray.full",
    "tray.full.fill",
    "video.fill",
    "wand.and.stars",
    "xmark",
    "xmark.circle.fill",
};

// A name missing from the table, or an icon missing from the resources, fails here by name.
TEST(SymbolTable, EveryInterfaceSymbolHasAnIconThatLoads)
{
    for (const char *symbol : interfaceSymbols) {
        SCOPED_TRACE(symbol);
        const QString path = rv::SymbolTable::resourcePath(QString::fromLatin1(symbol));
        if (path.isEmpty()) {
            ADD_FAILURE() << "no icon for " << symbol;
            continue;
        }
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
        EXPECT_TRUE(QSvgRenderer(path).isValid()) << path.toStdString();
    }
}

// Where each symbol name is written, by name.
using SymbolPlaces = QMap<QString, QStringList>;

bool looksLikeASymbol(const QString &text)
{
    static const QRegularExpression shape(QStringLiteral("^[a-z][a-z0-9]*(\\.[a-z0-9]+)*$"));
    return shape.match(text).hasMatch();
}

// The quoted texts of `code` that look like symbol names and start at `from` or later. QML quotes
// with either mark, C++ with double quotes only (a single one there is a character or a digit mark).
void addLiterals(const QString &code, qsizetype from, bool qml, const QString &place, SymbolPlaces &places)
{
    static const QRegularExpression cppLiteral(QStringLiteral("\"([^\"\\\\\\n]*)\""));
    static const QRegularExpression qmlLiteral(QStringLiteral("\"([^\"\\\\\\n]*)\"|'([^'\\\\\\n]*)'"));
    for (const QRegularExpressionMatch &match : (qml ? qmlLiteral : cppLiteral).globalMatch(code, from)) {
        const QString text = match.captured(1) + match.captured(2);
        if (looksLikeASymbol(text))
            places[text].append(place);
    }
}

// In the QML module, the values bound to a symbol's `name` and to the properties that carry a
// symbol on to one (`symbol`, `icon`, `…Symbol`, `…Icon`).
void addQmlSymbols(const QString &path, const QString &text, SymbolPlaces &places)
{
    static const QRegularExpression binding(QStringLiteral(
        "^\\s*(?:readonly\\s+)?(?:property\\s+\\w+\\s+)?(?:name|symbol|icon|\\w+Symbol|\\w+Icon)\\s*:(.*)$"));
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QRegularExpressionMatch match = binding.match(lines.at(i));
        if (match.hasMatch()) {
            const QString place = path + QLatin1Char(':') + QString::number(i + 1);
            addLiterals(lines.at(i), match.capturedStart(1), true, place, places);
        }
    }
}

// In C++, the literals of a function that gives a symbol (`…Symbol()`, `…Icon()`), and those
// written after the word symbol or icon on a line (`symbol = …`, `{"tileSymbol", … ? "link" : …}`).
void addCppSymbols(const QString &path, const QString &text, SymbolPlaces &places)
{
    static const QRegularExpression function(QStringLiteral(
        "\\b(?:\\w*(?:Symbol|Icon)|symbol|icon)\\s*\\([^;{}]*\\)\\s*(?:const\\s*)?(?:override\\s*)?\\{"));
    for (const QRegularExpressionMatch &match : function.globalMatch(text)) {
        qsizetype end = match.capturedEnd();
        for (int depth = 1; depth > 0 && end < text.size(); ++end)
            depth += text.at(end) == QLatin1Char('{') ? 1 : text.at(end) == QLatin1Char('}') ? -1 : 0;
        addLiterals(text.mid(match.capturedEnd(), end - match.capturedEnd()), 0, false,
                    path + QStringLiteral(" in ") + match.captured().section(QLatin1Char('('), 0, 0), places);
    }
    static const QRegularExpression word(QStringLiteral("symbol|icon"), QRegularExpression::CaseInsensitiveOption);
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        const QRegularExpressionMatch match = word.match(line);
        if (match.hasMatch() && !line.trimmed().startsWith(QLatin1String("//")))
            addLiterals(line, match.capturedEnd(), false, path + QLatin1Char(':') + QString::number(i + 1), places);
    }
}

// The symbol table itself is left out: its keys are what the names are checked against.
SymbolPlaces symbolsWrittenIn(const QString &sourceFolder, int &qmlFiles, int &cppFiles)
{
    SymbolPlaces places;
    QDirIterator it(sourceFolder, {QStringLiteral("*.qml"), QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (QFileInfo(path).baseName() == QLatin1String("SymbolTable"))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        const QString shown = path.mid(sourceFolder.size() + 1);
        if (path.endsWith(QLatin1String(".qml"))) {
            ++qmlFiles;
            addQmlSymbols(shown, text, places);
        } else {
            ++cppFiles;
            addCppSymbols(shown, text, places);
        }
    }
    return places;
}

// The views show only some of their states with sample data; this reads every symbol name the
// sources write, whatever state shows it.
TEST(SymbolTable, EverySymbolNameInTheSourcesHasAnIcon)
{
    int qmlFiles = 0;
    int cppFiles = 0;
    const SymbolPlaces places = symbolsWrittenIn(QStringLiteral(RV_SOURCE_FOLDER), qmlFiles, cppFiles);
    ASSERT_GT(qmlFiles, 0);
    ASSERT_GT(cppFiles, 0);
    for (auto it = places.cbegin(); it != places.cend(); ++it) {
        EXPECT_FALSE(rv::SymbolTable::iconFile(it.key()).isEmpty())
            << "no icon for \"" << it.key().toStdString() << "\", written in "
            << it.value().join(QStringLiteral(", ")).toStdString();
    }
}

TEST(SymbolTable, UnknownNamesHaveNoIcon)
{
    EXPECT_TRUE(rv::SymbolTable::resourcePath(QStringLiteral("heart.fill.nope")).isEmpty());
    EXPECT_TRUE(rv::SymbolTable::iconFile(QStringLiteral("Heart.fill")).isEmpty());
    EXPECT_EQ(rv::SymbolTable::iconFile(QStringLiteral("heart.fill")), QStringLiteral("favorite-fill.svg"));
}

// The vendored icons carry their licence.
TEST(SymbolTable, IconLicenceIsVendored)
{
    QFile licence(QStringLiteral(":/RodudoVirer/resources/icons/LICENSE"));
    ASSERT_TRUE(licence.open(QIODevice::ReadOnly));
    EXPECT_TRUE(licence.readAll().contains("Apache License"));
}

} // namespace
