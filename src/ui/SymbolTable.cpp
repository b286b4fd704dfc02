/*
 * Translates the symbol names the views use into the paths of the SVG icons compiled into the
 * program. A lookup runs in three steps, each built on the one before: the table gives an icon's
 * base name, iconFile() adds the extension, and resourcePath() adds the resource folder. A name
 * without an entry comes out of each step as an empty string, which SymbolIcon turns into a QML
 * warning and paintSymbol() into a false result. The table is fixed once built, so the same name
 * gives the same path for the whole run.
 */
#include "ui/SymbolTable.h"

#include <QHash>

namespace rv::SymbolTable {

namespace {

// Each symbol name the interface uses, and the Material Symbols (rounded, weight 400) icon that
// stands in for it. Letter badges have no counterpart in that set and share a generic glyph.
const QHash<QString, QString> &table()
{
    // Built on the first call and only read afterwards. C++ makes that first initialisation happen
    // once even when several threads arrive together, which matters because icons are painted on
    // render threads. Keys must be unique: QHash keeps the last of two equal keys without a word.
    // Values may repeat, as with "arrow.down.app", "arrow.down.doc" and "square.and.arrow.down",
    // which all give "download". A "-fill" ending is part of the icon's file name and is spelled
    // out per entry; it can't be derived from the key, since "terminal.fill" gives "terminal" and
    // "sparkle" gives "star-fill".
    static const QHash<QString, QString> entries = {
        {QStringLiteral("arrow.clockwise"), QStringLiteral("refresh")},
        {QStringLiteral("arrow.counterclockwise"), QStringLiteral("replay")},
        {QStringLiteral("arrow.down.app"), QStringLiteral("download")},
        {QStringLiteral("arrow.down.backward"), QStringLiteral("south_west")},
        {QStringLiteral("arrow.down.doc"), QStringLiteral("download")},
        {QStringLiteral("arrow.left"), QStringLiteral("arrow_back")},
        {QStringLiteral("arrow.right"), QStringLiteral("arrow_forward")},
        {QStringLiteral("arrow.triangle.2.circlepath"), QStringLiteral("sync")},
        {QStringLiteral("arrow.turn.down.left"), QStringLiteral("keyboard_return")},
        {QStringLiteral("arrow.up"), QStringLiteral("arrow_upward")},
        {QStringLiteral("arrow.up.doc"), QStringLiteral("upload_file")},
        {QStringLiteral("arrow.up.forward"), QStringLiteral("north_east")},
        {QStringLiteral("arrow.up.forward.app"), QStringLiteral("open_in_new")},
        {QStringLiteral("arrow.up.left.and.arrow.down.right"), QStringLiteral("open_in_full")},
        {QStringLiteral("arrow.up.right"), QStringLiteral("north_east")},
        {QStringLiteral("arrow.up.right.square"), QStringLiteral("open_in_new")},
        {QStringLiteral("arrow.uturn.backward"), QStringLiteral("undo")},
        {QStringLiteral("backward.fill"), QStringLiteral("fast_rewind-fill")},
        {QStringLiteral("bolt.fill"), QStringLiteral("bolt-fill")},
        {QStringLiteral("book.fill"), QStringLiteral("menu_book-fill")},
        {QStringLiteral("brain.head.profile"), QStringLiteral("psychology")},
        {QStringLiteral("bubble.left.and.bubble.right.fill"), QStringLiteral("forum-fill")},
        {QStringLiteral("bubble.left.fill"), QStringLiteral("chat_bubble-fill")},
        {QStringLiteral("calendar"), QStringLiteral("calendar_today")},
        {QStringLiteral("camera.fill"), QStringLiteral("photo_camera-fill")},
        {QStringLiteral("camera.macro"), QStringLiteral("local_florist")},
        {QStringLiteral("camera.viewfinder"), QStringLiteral("screenshot_region")},
        {QStringLiteral("chart.bar"), QStringLiteral("bar_chart")},
        {QStringLiteral("chart.bar.fill"), QStringLiteral("bar_chart-fill")},
        {QStringLiteral("checkerboard.rectangle"), QStringLiteral("blur_on")},
        {QStringLiteral("checkmark"), QStringLiteral("check")},
        {QStringLiteral("checkmark.circle"), QStringLiteral("check_circle")},
        {QStringLiteral("checkmark.circle.fill"), QStringLiteral("check_circle-fill")},
        {QStringLiteral("checkmark.square.fill"), QStringLiteral("check_box-fill")},
        {QStringLiteral("chevron.down"), QStringLiteral("keyboard_arrow_down")},
        {QStringLiteral("chevron.left"), QStringLiteral("chevron_left")},
        {QStringLiteral("chevron.right"), QStringLiteral("chevron_right")},
        {QStringLiteral("chevron.up.chevron.down"), QStringLiteral("unfold_more")},
        {QStringLiteral("clock"), QStringLiteral("schedule")},
        {QStringLiteral("clock.arrow.circlepath"), QStringLiteral("history")},
        {QStringLiteral("cross.case"), QStringLiteral("medical_services")},
        {QStringLiteral("cup.and.saucer.fill"), QStringLiteral("coffee-fill")},
        {QStringLiteral("cylinder.fill"), QStringLiteral("database-fill")},
        {QStringLiteral("doc.fill"), QStringLiteral("description-fill")},
        {QStringLiteral("doc.on.clipboard"), QStringLiteral("content_paste")},
        {QStringLiteral("doc.on.clipboard.fill"), QStringLiteral("content_paste-fill")},
        {QStringLiteral("doc.on.doc"), QStringLiteral("content_copy")},
        {QStringLiteral("doc.text"), QStringLiteral("description")},
        {QStringLiteral("dock.rectangle"), QStringLiteral("dock_to_bottom")},
        {QStringLiteral("dot.radiowaves.left.and.right"), QStringLiteral("sensors")},
        {QStringLiteral("drop.halffull"), QStringLiteral("opacity")},
        {QStringLiteral("ellipsis"), QStringLiteral("more_horiz")},
        {QStringLiteral("envelope"), QStringLiteral("mail")},
        {QStringLiteral("exclamationmark.circle"), QStringLiteral("error")},
        {QStringLiteral("exclamationmark.triangle"), QStringLiteral("warning")},
        {QStringLiteral("exclamationmark.triangle.fill"), QStringLiteral("warning-fill")},
        {QStringLiteral("eye"), QStringLiteral("visibility")},
        {QStringLiteral("eye.fill"), QStringLiteral("visibility-fill")},
        {QStringLiteral("eye.slash"), QStringLiteral("visibility_off")},
        {QStringLiteral("eye.slash.fill"), QStringLiteral("visibility_off-fill")},
        {QStringLiteral("face.smiling"), QStringLiteral("sentiment_satisfied")},
        {QStringLiteral("flask"), QStringLiteral("science")},
        {QStringLiteral("folder"), QStringLiteral("folder")},
        {QStringLiteral("folder.fill"), QStringLiteral("folder-fill")},
        {QStringLiteral("forward.end.fill"), QStringLiteral("skip_next-fill")},
        {QStringLiteral("forward.fill"), QStringLiteral("fast_forward-fill")},
        {QStringLiteral("g.circle.fill"), QStringLiteral("smart_toy-fill")},
        {QStringLiteral("gearshape"), QStringLiteral("settings")},
        {QStringLiteral("globe"), QStringLiteral("language")},
        {QStringLiteral("hand.tap.fill"), QStringLiteral("touch_app-fill")},
        {QStringLiteral("hand.wave"), QStringLiteral("waving_hand")},
        {QStringLiteral("heart"), QStringLiteral("favorite")},
        {QStringLiteral("heart.fill"), QStringLiteral("favorite-fill")},
        {QStringLiteral("highlighter"), QStringLiteral("ink_highlighter")},
        {QStringLiteral("house.fill"), QStringLiteral("home-fill")},
        {QStringLiteral("info.circle"), QStringLiteral("info")},
        {QStringLiteral("internaldrive"), QStringLiteral("hard_drive")},
        {QStringLiteral("leaf.fill"), QStringLiteral("eco-fill")},
        {QStringLiteral("link"), QStringLiteral("link")},
        {QStringLiteral("list.bullet.rectangle"), QStringLiteral("list_alt")},
        {QStringLiteral("lock"), QStringLiteral("lock")},
        {QStringLiteral("lock.fill"), QStringLiteral("lock-fill")},
        {QStringLiteral("lock.open"), QStringLiteral("lock_open")},
        {QStringLiteral("lock.rectangle"), QStringLiteral("mobile_lock_landscape")},
        {QStringLiteral("lock.shield"), QStringLiteral("shield_lock")},
        {QStringLiteral("lock.shield.fill"), QStringLiteral("shield_lock-fill")},
        {QStringLiteral("m.circle.fill"), QStringLiteral("smart_toy-fill")},
        {QStringLiteral("macwindow"), QStringLiteral("web_asset")},
        {QStringLiteral("magnifyingglass"), QStringLiteral("search")},
        {QStringLiteral("mic"), QStringLiteral("mic")},
        {QStringLiteral("mic.fill"), QStringLiteral("mic-fill")},
        {QStringLiteral("mic.slash"), QStringLiteral("mic_off")},
        {QStringLiteral("mic.slash.fill"), QStringLiteral("mic_off-fill")},
        {QStringLiteral("moon.fill"), QStringLiteral("dark_mode-fill")},
        {QStringLiteral("music.note"), QStringLiteral("music_note")},
        {QStringLiteral("music.note.list"), QStringLiteral("queue_music")},
        {QStringLiteral("n.square.fill"), QStringLiteral("deployed_code-fill")},
        {QStringLiteral("network"), QStringLiteral("lan")},
        {QStringLiteral("note.text"), QStringLiteral("sticky_note_2")},
        {QStringLiteral("paintpalette.fill"), QStringLiteral("palette-fill")},
        {QStringLiteral("party.popper.fill"), QStringLiteral("celebration-fill")},
        {QStringLiteral("pause"), QStringLiteral("pause")},
        {QStringLiteral("pause.fill"), QStringLiteral("pause-fill")},
        {QStringLiteral("pencil"), QStringLiteral("edit")},
        {QStringLiteral("pencil.line"), QStringLiteral("edit_note")},
        {QStringLiteral("pencil.tip.crop.circle"), QStringLiteral("draw")},
        {QStringLiteral("person.crop.rectangle.badge.plus"), QStringLiteral("background_replace")},
        {QStringLiteral("photo"), QStringLiteral("image")},
        {QStringLiteral("photo.fill"), QStringLiteral("image-fill")},
        {QStringLiteral("photo.on.rectangle"), QStringLiteral("photo_library")},
        {QStringLiteral("pin"), QStringLiteral("keep")},
        {QStringLiteral("pin.fill"), QStringLiteral("keep-fill")},
        {QStringLiteral("pin.slash"), QStringLiteral("keep_off")},
        {QStringLiteral("play"), QStringLiteral("play_arrow")},
        {QStringLiteral("play.fill"), QStringLiteral("play_arrow-fill")},
        {QStringLiteral("plus"), QStringLiteral("add")},
        {QStringLiteral("power"), QStringLiteral("power_settings_new")},
        {QStringLiteral("rectangle"), QStringLiteral("crop_square")},
        {QStringLiteral("safari"), QStringLiteral("explore")},
        {QStringLiteral("shield.lefthalf.filled"), QStringLiteral("shield-fill")},
        {QStringLiteral("shippingbox.fill"), QStringLiteral("package_2-fill")},
        {QStringLiteral("slider.horizontal.3"), QStringLiteral("tune")},
        {QStringLiteral("sparkle"), QStringLiteral("star-fill")},
        {QStringLiteral("sparkle.magnifyingglass"), QStringLiteral("search_insights")},
        {QStringLiteral("sparkles"), QStringLiteral("stars_2-fill")},
        {QStringLiteral("sparkles.rectangle.stack"), QStringLiteral("auto_awesome_motion")},
        {QStringLiteral("speaker.slash.fill"), QStringLiteral("volume_off-fill")},
        {QStringLiteral("speaker.wave.2.fill"), QStringLiteral("volume_up-fill")},
        {QStringLiteral("square"), QStringLiteral("check_box_outline_blank")},
        {QStringLiteral("square.and.arrow.down"), QStringLiteral("download")},
        {QStringLiteral("square.and.arrow.up"), QStringLiteral("ios_share")},
        {QStringLiteral("square.grid.2x2"), QStringLiteral("grid_view")},
        {QStringLiteral("square.stack.3d.up.fill"), QStringLiteral("stacks-fill")},
        {QStringLiteral("stop.circle"), QStringLiteral("stop_circle")},
        {QStringLiteral("sun.max"), QStringLiteral("light_mode")},
        {QStringLiteral("target"), QStringLiteral("target")},
        {QStringLiteral("terminal.fill"), QStringLiteral("terminal")},
        {QStringLiteral("text.alignleft"), QStringLiteral("format_align_left")},
        {QStringLiteral("text.magnifyingglass"), QStringLiteral("find_in_page")},
        {QStringLiteral("text.viewfinder"), QStringLiteral("document_scanner")},
        {QStringLiteral("textformat"), QStringLiteral("text_fields")},
        {QStringLiteral("timer"), QStringLiteral("timer")},
        {QStringLiteral("trash"), QStringLiteral("delete")},
        {QStringLiteral("tray"), QStringLiteral("inbox")},
        {QStringLiteral("tray.and.arrow.down.fill"), QStringLiteral("move_to_inbox-fill")},
        {QStringLiteral("tray.full"), QStringLiteral("inventory_2")},
        {QStringLiteral("tray.full.fill"), QStringLiteral("inventory_2-fill")},
        {QStringLiteral("video.fill"), QStringLiteral("videocam-fill")},
        {QStringLiteral("wand.and.stars"), QStringLiteral("wand_stars")},
        {QStringLiteral("xmark"), QStringLiteral("close")},
        {QStringLiteral("xmark.circle.fill"), QStringLiteral("cancel-fill")},
    };
    // Handed out by reference, so a lookup doesn't copy the hash. The static outlives the call,
    // which keeps the reference valid.
    return entries;
}

} // namespace

// Gives the bare file name, without a folder: "trash" becomes "delete.svg" and "moon.fill" becomes
// "dark_mode-fill.svg". The name has to match a key exactly, case included; there is no fallback
// from a filled symbol to its plain form, so "trash.fill" gives an empty string although "trash"
// is known.
QString iconFile(const QString &name)
{
    // value() returns an empty string for a missing key and, unlike the non-const operator[], adds
    // nothing to the hash.
    const QString base = table().value(name);
    // The test comes before the extension is added. Without it an unknown name would turn into
    // ".svg", which is not empty, and the callers' isEmpty() tests would take it for a known icon.
    return base.isEmpty() ? QString() : base + QStringLiteral(".svg");
}

// Gives the path that image readers open. An empty result means only that the table has no entry
// for the name; the file itself isn't looked for. An entry whose icon is absent from the resources
// therefore passes the name check in SymbolIcon and shows itself later, when paintSymbol() can't
// read the image and returns false.
QString resourcePath(const QString &name)
{
    // Going through iconFile() leaves one place that decides which names are known.
    const QString file = iconFile(name);
    // The leading ":/" sends the path to Qt's resource system instead of the disk, so the rest
    // must match the folder under which the icons are compiled in. For "pin.fill" the steps give
    // "keep-fill", then "keep-fill.svg", then ":/RodudoVirer/resources/icons/keep-fill.svg". The
    // empty case is kept apart again, as the folder alone would read as a valid path.
    return file.isEmpty() ? QString() : QStringLiteral(":/RodudoVirer/resources/icons/") + file;
}

// Lists the symbol names, that is the table's keys and not the icon files behind them, so each
// entry can be passed to iconFile() or resourcePath() and gives a result that isn't empty. Two
// names that share an icon both appear.
QStringList names()
{
    // keys() builds a new list, so sorting it leaves the shared table untouched.
    QStringList all = table().keys();
    // QHash has no defined order, and its seed can differ from one run to the next. Sorting makes
    // the result repeatable. The comparison goes by character code, which puts a name before its
    // longer forms: "lock", "lock.fill", "lock.open".
    all.sort();
    return all;
}

} // namespace rv::SymbolTable
