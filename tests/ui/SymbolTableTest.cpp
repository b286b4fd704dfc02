#include "ui/SymbolTable.h"

#include <QFile>
#include <QSvgRenderer>
#include <gtest/gtest.h>

namespace {

// Every symbol name used anywhere in the program's interface.
const char *const designSymbols[] = {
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
    for (const char *symbol : designSymbols) {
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
