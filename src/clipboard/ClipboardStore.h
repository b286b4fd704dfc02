#pragma once
#include "clipboard/ClipItem.h"
#include "clipboard/SealedIndex.h"
#include "storage/KeychainKeyStore.h"
#include "storage/SecretBox.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

namespace rv {

class Pasteboard;
class Scheduler;

// The clipboard history: clips newest first, kept as one sealed, versioned index ("items.json",
// schema 2) with each image clip's PNG sealed in its own file under "images". Lives on the main
// thread; the first read runs on a worker thread and is applied here. A picture is kept as the PNG
// it was copied as, never decoded here: it is sealed and written in the order of the index's
// writes (on the writer's thread in the running program), before the index that names it, and
// waits in memory until it is on disk.
//
// Nothing it holds is ever written in the clear: without a keyring key the index is not written
// and new images stay in memory until a later save can seal them. A history that exists but
// cannot be read is never overwritten: without a key, or without the crypto module, the store
// stays not-loaded and asks again later; with a key that does not open it, the file is moved
// aside first.
class ClipboardStore : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
    Q_PROPERTY(int lastSelfWriteChangeCount READ lastSelfWriteChangeCount WRITE setLastSelfWriteChangeCount)
public:
    static constexpr int cap = 200;
    static constexpr int schema = 2;
    // The store's folder in the program folder: the history, its pictures and the snippets.
    static constexpr auto programSubfolder = "Clipboard";

    struct Options
    {
        // Read the index before the constructor returns (tests, tools).
        bool synchronousLoad = false;
        // The snapshot harness: no index is read or written.
        bool headless = false;
        // Nothing is read until load() is called: the running program reads its histories once
        // the island is on screen, since nothing in them is on the collapsed island.
        bool loadsWhenAsked = false;
        // The index and pictures are sealed and written on a worker thread, in order, and a
        // picture copied back is read on one (the running program).
        bool writesInBackground = false;
    };
    // The running program's options: read when asked, written in the background; headless when
    // TESMAR_PELDA_SNAPSHOT is set.
    static Options programOptions();

    // `folder` is the history folder ("Clipboard" in the program folder); viewable copies of
    // images go to `privateFolder` (the 0700 runtime folder).
    ClipboardStore(QString folder, QString privateFolder, Pasteboard &pasteboard, KeychainKeyStore &keyStore,
                   Scheduler &scheduler, Options options, QObject *parent = nullptr);
    ~ClipboardStore() override;

    static QString defaultFolder();
    // The link rule: no white space anywhere, and "http://" or "https://" (lower case) in front.
    static bool isLink(const QString &trimmedText);

    const QList<ClipItem> &items() const { return m_items; }
    // The clip whose id is this UUID text, as the views name clips.
    std::optional<ClipItem> item(const QString &id) const;
    bool loaded() const { return m_loaded; }
    // Starts the first read of a store made to load when asked; nothing after the first call.
    void load();
    QString imagesDir() const { return m_imagesDir; }
    const SecretBox &secret() const { return m_secret; }

    int lastSelfWriteChangeCount() const { return m_lastSelfWriteChangeCount; }
    void setLastSelfWriteChangeCount(int count) { m_lastSelfWriteChangeCount = count; }

    // Called after each recorded clip (the "Copiado" toast).
    void setOnCapture(std::function<void()> onCapture) { m_onCapture = std::move(onCapture); }

    // The changing operations do nothing until the history is loaded.
    void record(const QString &text);
    // A copied picture as PNG bytes, kept as they are. Nothing is recorded when they do not begin
    // as a PNG the program takes (see pngBytes::acceptable).
    void recordPng(const QByteArray &png);
    void togglePin(const ClipItem &clip);
    void remove(const ClipItem &clip);
    void clearUnpinned();

    // Puts the clip on the clipboard and records the change as the program's own; a picture goes
    // as the PNG bytes it is kept as. False, with the clipboard untouched, when there is nothing
    // to put there (an image that cannot be read). The running program (writing in the
    // background) reads and opens a picture's file on a worker and puts it there once it is in,
    // unless something else was copied meanwhile.
    bool copyBack(const ClipItem &clip);
    // The PNG of an image clip, opened; none when it cannot be read or is no PNG the program takes.
    std::optional<QByteArray> storedPng(const ClipItem &clip) const;
    // Whether an image clip's picture is in memory or its file is there, without reading it.
    bool hasPicture(const ClipItem &clip) const;
    // Where an image clip's sealed file is; empty unless the clip names its own file.
    QString imagePath(const ClipItem &clip) const;
    // The PNG of an image clip that is not on disk yet (still being sealed and written, or
    // recorded while no key could seal it), kept in memory until it is.
    std::optional<QByteArray> unsealedImage(const ClipItem &clip) const;
    // A plain PNG copy of an image clip, readable by the owner only, for opening elsewhere
    // ("Abrir"). It lives until the clip goes, the history is cleared, or the program exits.
    std::optional<QString> revealableURL(const ClipItem &clip);
    // Deletes every viewable copy (erase-all; also done as the history is first read, and at exit).
    void discardViewableCopies();

    // The snapshot harness's demo history.
    void loadPreview();

    // The copies of a history index that could not be read whole, made since the last call: the
    // clipboard section tells the user where they are the next time it opens.
    QStringList takeSetAsideCopies();

Q_SIGNALS:
    void itemsChanged();
    void loadedChanged();
    void setAsideCopiesChanged();

private:
    void apply(const SealedIndex<QList<ClipItem>>::Loaded &loaded);
    void resealImages();
    QList<ClipItem> acceptedImageFiles(QList<ClipItem> clips) const;

    void insertAtFront(ClipItem clip);
    void trimToCap();
    void save();
    void writePendingImages();
    void imageWritten(const QUuid &id, bool written);
    void forgetImage(const ClipItem &clip);
    QString viewableCopyPath(const QUuid &id) const;
    void publish();
    const QString &composedText(const ClipItem &clip) const;

    QString m_folder;
    QString m_imagesDir;
    QString m_privateFolder;
    Pasteboard *m_pasteboard;
    SecretBox m_secret;
    Scheduler *m_scheduler;
    bool m_headless;
    bool m_synchronousLoad;
    bool m_loadAsked = false;
    // "items.json"; it knows when the file may be written.
    SealedIndex<QList<ClipItem>> m_index;

    QList<ClipItem> m_items;
    bool m_loaded = false;
    QStringList m_setAsideCopies;
    int m_lastSelfWriteChangeCount = -1;
    std::function<void()> m_onCapture;
    // PNG bytes of image clips not on disk yet, by clip id.
    QHash<QUuid, QByteArray> m_unsealedImages;
    // Those of them handed to the writer, whose outcome has not come back yet.
    QSet<QUuid> m_imagesBeingWritten;
    // Whether the writer reports back later (it writes in the background) or at once.
    bool m_writesInBackground;
    // Each text clip's text in composed form, by clip id, made once: a copy compares its text with
    // every clip's, and composing every text again at each copy costs more than all the rest.
    mutable QHash<QUuid, QString> m_composedTexts;
};

} // namespace rv
