/*
 * Holds the clipboard history in memory and keeps its sealed copy on disk in step with it. A
 * recorded text or picture is put in front, the list is trimmed, then it is saved and announced;
 * pinning and deleting end in the same save and publish steps. Picture bytes wait in a map by clip
 * id until the writer reports them stored, so readers look there first and in the file second.
 * Picture writes, picture deletions and index writes all go through the index object, whose order
 * keeps them from overtaking one another. Changes are refused until the first read has been
 * applied, since an earlier save would write a list without the stored clips.
 */
#include "clipboard/ClipboardStore.h"

#include "infra/PrivateFiles.h"
#include "infra/SetAsideRecord.h"
#include "infra/StoreWrites.h"

#include "images/PngBytes.h"
#include "infra/AppPaths.h"
#include "infra/ContextTask.h"
#include "infra/Scheduler.h"
#include "platform/Pasteboard.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QThreadPool>

namespace rv {

namespace {

// Reads the older index form, a bare JSON array of clips. Bytes that do not parse give a null
// document, which is no array either, so they also end as none.
std::optional<RecordsRead<QList<ClipItem>>> decodeLegacyIndex(const QByteArray &bytes)
{
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (!document.isArray())
        return std::nullopt;
    return readableClipsFromJson(document.array());
}

QString imageFileName(const QUuid &id)
{
    return uuidText(id) + QStringLiteral(".png");
}

// The PNG in a picture's file, opened with `secret` (or plain, as older versions wrote it); none
// when it cannot be read or is no PNG the program takes. Any thread.
std::optional<QByteArray> pngInFile(const QString &path, const SecretBox &secret)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    // The sealed form is tried first; bytes that do not open fall through to the plain check. Both
    // ways end in the same PNG test, so a file that opens to something else is not returned.
    if (std::optional<QByteArray> opened = secret.open(bytes); opened && pngBytes::acceptable(*opened))
        return opened;
    if (pngBytes::acceptable(bytes))
        return bytes;
    return std::nullopt;
}

} // namespace

ClipboardStore::Options ClipboardStore::programOptions()
{
    // The values go by position: synchronousLoad, headless, loadsWhenAsked, writesInBackground.
    // Reordering the fields of Options would silently change their meaning here. The variable
    // counts as set even when its value is empty.
    return Options{false, qEnvironmentVariableIsSet("TESMAR_PELDA_SNAPSHOT"), true, true};
}

QString ClipboardStore::defaultFolder()
{
    return paths::programFolder() + QLatin1Char('/') + QLatin1String(programSubfolder);
}

bool ClipboardStore::isLink(const QString &trimmedText)
{
    if (std::any_of(trimmedText.cbegin(), trimmedText.cend(), [](QChar c) { return c.isSpace(); }))
        return false;
    return trimmedText.startsWith(QLatin1String("http://")) || trimmedText.startsWith(QLatin1String("https://"));
}

// Members are initialised in the order the header declares them: m_imagesDir and m_index are built
// from m_folder, and m_index also takes m_secret, so those two must stay declared before it.
ClipboardStore::ClipboardStore(QString folder, QString privateFolder, Pasteboard &pasteboard, KeychainKeyStore &keyStore,
                               Scheduler &scheduler, Options options, QObject *parent)
    : QObject(parent)
    , m_folder(std::move(folder))
    , m_imagesDir(m_folder + QStringLiteral("/images"))
    , m_privateFolder(std::move(privateFolder))
    , m_pasteboard(&pasteboard)
    , m_secret(KeychainKeyStore::clipboardKey(), keyStore)
    , m_scheduler(&scheduler)
    , m_headless(options.headless)
    , m_synchronousLoad(options.synchronousLoad)
    , m_writesInBackground(options.writesInBackground)
    , m_index(m_folder + QStringLiteral("/items.json"), schema, m_secret, keyStore, scheduler,
              readableClipsFromJson, decodeLegacyIndex)
{
    PrivateFiles::makeFolder(m_imagesDir);
    if (options.writesInBackground)
        m_index.writeInBackground();
    if (m_headless) {
        // Nothing will be read, so the store counts as loaded at once; otherwise record() and the
        // other changing operations would refuse to work.
        m_loaded = true;
        return;
    }
    if (!options.loadsWhenAsked)
        load();
}

void ClipboardStore::load()
{
    // The flag is set at the first call and not cleared here, so a second call cannot start
    // another read that would replace clips recorded since.
    if (m_headless || m_loadAsked)
        return;
    m_loadAsked = true;
    // Copies left behind by a session that did not end normally.
    discardViewableCopies();
    m_index.load(this, m_synchronousLoad, [this](const auto &loaded) { apply(loaded); });
}

// Background writes hold a pointer to this store, so they must finish before its members go. Their
// queued reports to imageWritten() need not arrive: Qt drops calls still posted to a destroyed
// object.
ClipboardStore::~ClipboardStore()
{
    // What the user copied reaches the disk before the program ends.
    m_index.waitForWrites();
    discardViewableCopies();
}

void ClipboardStore::apply(const SealedIndex<QList<ClipItem>>::Loaded &loaded)
{
    // The names are checked before the list is put in place, so the resealing below and later
    // readers work from accepted names only. A clip whose name is refused stays in the list
    // without its picture.
    m_items = acceptedImageFiles(loaded.value);
    m_loaded = true;
    Q_EMIT loadedChanged();
    if (!m_items.isEmpty())
        Q_EMIT itemsChanged();
    if (loaded.migrated) {
        // Pictures are sealed before the index is saved in its new form. A run that stops in
        // between still finds the old index and goes through the migration again.
        resealImages();
        save();
    }
    if (loaded.setAside) {
        m_setAsideCopies.append(*loaded.setAside);
        setAsideRecord::remember<ClipboardStore>(*loaded.setAside);
        Q_EMIT setAsideCopiesChanged();
    }
}

QStringList ClipboardStore::takeSetAsideCopies()
{
    // Hands the list over and leaves an empty one, so each copy is reported once.
    return std::exchange(m_setAsideCopies, {});
}

// An image name from the index is used only when it is the clip's own "<ID>.png" and the file
// it names, if any, lies inside the images folder.
QList<ClipItem> ClipboardStore::acceptedImageFiles(QList<ClipItem> clips) const
{
    const QString imagesRoot = QFileInfo(m_imagesDir).canonicalFilePath();
    for (ClipItem &clip : clips) {
        if (!clip.imageFile)
            continue;
        bool accepted = *clip.imageFile == imageFileName(clip.id);
        if (accepted) {
            const QFileInfo file(m_imagesDir + u'/' + *clip.imageFile);
            // The canonical path has symbolic links resolved. If "<ID>.png" is a link to a file
            // elsewhere, the two paths differ and the name is dropped. A file that does not exist
            // keeps its name, as there is nothing to resolve.
            if (file.exists())
                accepted = file.canonicalFilePath() == imagesRoot + u'/' + *clip.imageFile;
        }
        if (!accepted)
            clip.imageFile.reset();
    }
    return clips;
}

// After a migration: plain PNGs written before images were sealed are sealed in place.
void ClipboardStore::resealImages()
{
    for (const ClipItem &clip : std::as_const(m_items)) {
        const QString path = imagePath(clip);
        if (clip.kind != ClipKind::Image || path.isEmpty())
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        file.close();
        // A file that opens with the key is sealed already; sealing it again would wrap it twice,
        // and one opening would no longer give a PNG.
        if (m_secret.open(bytes))
            continue;
        // When sealing fails the plain file is left as it is, and pngInFile() can still read it.
        if (const std::optional<QByteArray> sealed = m_secret.seal(bytes))
            StoreWrites::writeAtomically(path, *sealed);
    }
}

void ClipboardStore::record(const QString &text)
{
    if (!m_loaded)
        return;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return;
    // Texts are compared in composed form but stored as copied: "é" as one character and "e"
    // followed by a combining accent count as the same text.
    const QString canonical = trimmed.normalized(QString::NormalizationForm_C);
    auto sameText = [this, &canonical](const ClipItem &clip) { return clip.text && composedText(clip) == canonical; };
    std::optional<bool> pinned;
    // The pin is looked up before the old clip is removed, so copying a pinned text again moves it
    // to the front still pinned. The clip gets a new id all the same.
    const auto previous = std::find_if(m_items.cbegin(), m_items.cend(), sameText);
    if (previous != m_items.cend() && previous->isPinned())
        pinned = true;
    m_items.removeIf(sameText);

    insertAtFront(ClipItem{QUuid::createUuid(), isLink(trimmed) ? ClipKind::Link : ClipKind::Text, trimmed,
                           std::nullopt, m_scheduler->wallNow(), pinned});
}

void ClipboardStore::recordPng(const QByteArray &png)
{
    if (!m_loaded || !pngBytes::acceptable(png))
        return;
    const QUuid id = QUuid::createUuid();
    // On disk with the save that follows.
    m_unsealedImages.insert(id, png);
    insertAtFront(ClipItem{id, ClipKind::Image, std::nullopt, imageFileName(id), m_scheduler->wallNow(), std::nullopt});
}

// The order matters: trimming comes before saving so that dropped clips do not reach the index,
// and the callback runs last, when the list is settled and announced.
void ClipboardStore::insertAtFront(ClipItem clip)
{
    m_items.prepend(std::move(clip));
    trimToCap();
    save();
    publish();
    if (m_onCapture)
        m_onCapture();
}

void ClipboardStore::trimToCap()
{
    if (m_items.size() <= cap)
        return;
    QList<ClipItem> kept;
    kept.reserve(m_items.size());
    int unpinned = 0;
    for (const ClipItem &clip : std::as_const(m_items)) {
        // The cap counts unpinned clips only, and walking from the front drops the oldest ones.
        // With 203 clips of which 5 are pinned, the 198 others all stay; with 1 pinned, 202 are
        // unpinned and the last 2 of them go.
        if (clip.isPinned() || unpinned++ < cap)
            kept.append(clip);
        else
            forgetImage(clip);
    }
    m_items = std::move(kept);
}

void ClipboardStore::togglePin(const ClipItem &clip)
{
    if (!m_loaded)
        return;
    const auto found = std::find_if(m_items.begin(), m_items.end(), [&clip](const ClipItem &each) { return each.id == clip.id; });
    if (found == m_items.end())
        return;
    found->pinned = !found->isPinned();
    save();
    publish();
}

void ClipboardStore::remove(const ClipItem &clip)
{
    if (!m_loaded)
        return;
    // Files are dropped while the clip is still at hand, since their paths are derived from its
    // id.
    forgetImage(clip);
    m_items.removeIf([&clip](const ClipItem &each) { return each.id == clip.id; });
    save();
    publish();
}

void ClipboardStore::clearUnpinned()
{
    if (!m_loaded)
        return;
    for (const ClipItem &clip : std::as_const(m_items)) {
        if (!clip.isPinned())
            forgetImage(clip);
    }
    m_items.removeIf([](const ClipItem &clip) { return !clip.isPinned(); });
    save();
    publish();
}

void ClipboardStore::save()
{
    // Pictures first: the index never names a picture that is not on disk before it.
    writePendingImages();
    if (m_headless || !m_index.writable())
        return;
    m_index.write(toJson(m_items));
}

// Each picture not on disk yet is sealed and written in the writer's order; one that nothing
// could seal (no key yet) stays in memory and is tried again with the next save.
void ClipboardStore::writePendingImages()
{
    // The keys are copied first because, without background writing, imageWritten() can take
    // entries out of the map during this loop.
    const QList<QUuid> pending = m_unsealedImages.keys();
    for (const QUuid &id : pending) {
        // A save that comes while a picture is still with the writer must not queue it a second
        // time.
        if (m_imagesBeingWritten.contains(id))
            continue;
        m_imagesBeingWritten.insert(id);
        // The store outlives the work: it waits for its writes as it goes.
        m_index.inOrder([this, later = m_writesInBackground, id, png = m_unsealedImages.value(id), secret = m_secret,
                         path = m_imagesDir + u'/' + imageFileName(id)] {
            const std::optional<QByteArray> sealed = secret.seal(png);
            const bool written = sealed && StoreWrites::writeAtomically(path, *sealed);
            // The two containers belong to the store's thread, so a background write posts its
            // result there instead of changing them directly.
            if (later)
                QMetaObject::invokeMethod(this, [this, id, written] { imageWritten(id, written); }, Qt::QueuedConnection);
            else
                imageWritten(id, written);
        });
    }
}

// The id leaves the set on failure too; the bytes then remain in the map and the next save tries
// again. For a clip forgotten meanwhile, the removals find nothing and do no harm.
void ClipboardStore::imageWritten(const QUuid &id, bool written)
{
    m_imagesBeingWritten.remove(id);
    if (written)
        m_unsealedImages.remove(id);
}

// Works for text clips as well: they name no file, so no deletion is queued, and the other two
// removals find nothing.
void ClipboardStore::forgetImage(const ClipItem &clip)
{
    // After any write of the same file that is still to come.
    if (const QString path = imagePath(clip); !path.isEmpty())
        m_index.inOrder([path] { QFile::remove(path); });
    m_unsealedImages.remove(clip.id);
    QFile::remove(viewableCopyPath(clip.id));
}

QString ClipboardStore::imagePath(const ClipItem &clip) const
{
    // Only the name made from the clip's own id is joined to the folder, so a clip carrying
    // another name, such as one with "../" in it, yields no path to read or delete.
    if (!clip.imageFile || *clip.imageFile != imageFileName(clip.id))
        return {};
    return m_imagesDir + u'/' + *clip.imageFile;
}

QString ClipboardStore::viewableCopyPath(const QUuid &id) const
{
    return m_privateFolder + QStringLiteral("/clip-") + imageFileName(id);
}

std::optional<QByteArray> ClipboardStore::storedPng(const ClipItem &clip) const
{
    if (clip.kind != ClipKind::Image)
        return std::nullopt;
    if (const std::optional<QByteArray> unsealed = unsealedImage(clip))
        return unsealed;
    return pngInFile(imagePath(clip), m_secret);
}

bool ClipboardStore::hasPicture(const ClipItem &clip) const
{
    if (clip.kind != ClipKind::Image)
        return false;
    const QString path = imagePath(clip);
    return unsealedImage(clip) || (!path.isEmpty() && QFile::exists(path));
}

std::optional<ClipItem> ClipboardStore::item(const QString &id) const
{
    // Text that is no UUID becomes the null id, which matches no clip made here.
    const QUuid uuid(id);
    for (const ClipItem &each : m_items) {
        if (each.id == uuid)
            return each;
    }
    return std::nullopt;
}

std::optional<QByteArray> ClipboardStore::unsealedImage(const ClipItem &clip) const
{
    if (const auto unsealed = m_unsealedImages.constFind(clip.id); unsealed != m_unsealedImages.cend())
        return unsealed.value();
    return std::nullopt;
}

bool ClipboardStore::copyBack(const ClipItem &clip)
{
    // The worker is needed only when the bytes must come from the file. A picture still in memory
    // takes the direct way below.
    if (clip.kind == ClipKind::Image && m_writesInBackground && !unsealedImage(clip)) {
        if (!hasPicture(clip))
            return false;
        // Reading and opening a large picture takes a while: off the interface thread, and onto
        // the clipboard only when nothing else has been copied meanwhile.
        const int asked = m_pasteboard->changeCount();
        runForContext<std::optional<QByteArray>>(
            *QThreadPool::globalInstance(), [path = imagePath(clip), secret = m_secret] { return pngInFile(path, secret); },
            this, [this, asked](std::optional<QByteArray> png) {
                if (!png || m_pasteboard->changeCount() != asked)
                    return;
                m_pasteboard->writePng(*png);
                // Read after the write, so it holds the count that write produced. The watcher
                // skips a change with this number; without it the program would record its own
                // copy as a new clip.
                m_lastSelfWriteChangeCount = m_pasteboard->changeCount();
            });
        return true;
    }
    if (clip.kind == ClipKind::Image) {
        const std::optional<QByteArray> png = storedPng(clip);
        if (!png)
            return false;
        m_pasteboard->writePng(*png);
    } else if (clip.text) {
        m_pasteboard->writeText(*clip.text);
    } else {
        return false;
    }
    m_lastSelfWriteChangeCount = m_pasteboard->changeCount();
    return true;
}

std::optional<QString> ClipboardStore::revealableURL(const ClipItem &clip)
{
    const std::optional<QByteArray> stored = storedPng(clip);
    if (!stored)
        return std::nullopt;
    const QByteArray &png = *stored;
    PrivateFiles::makeFolder(m_privateFolder);
    const QString path = viewableCopyPath(clip.id);
    // NewOnly refuses a file that already exists, so an earlier copy of the same clip has to go
    // first.
    QFile::remove(path);
    QFile file(path);
    // Created owner-only: the decrypted picture is never readable by anyone else, not even briefly.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || file.write(png) != png.size()) {
        // Also reached after a short write, so no cut-off picture is left behind.
        file.remove();
        return std::nullopt;
    }
    return path;
}

void ClipboardStore::discardViewableCopies()
{
    // Compared by hand: a name filter would compile a pattern at every start.
    for (QDirIterator entries(m_privateFolder, QDir::Files | QDir::System); entries.hasNext();) {
        const QString path = entries.next();
        // Both ends of the name must match what viewableCopyPath() builds; other files in the
        // folder are left alone.
        if (entries.fileName().startsWith(QLatin1String("clip-")) && entries.fileName().endsWith(QLatin1String(".png")))
            QFile::remove(path);
    }
}

// Replaces the list and announces it without saving. The ages are seconds before now and rise from
// 12 to 700, which keeps the newest in front.
void ClipboardStore::loadPreview()
{
    const QDateTime now = m_scheduler->wallNow();
    auto demo = [&now](ClipKind kind, bool pinned, int age, const char *text) {
        return ClipItem{QUuid::createUuid(), kind, QString::fromUtf8(text), std::nullopt, now.addSecs(-age), pinned};
    };
    m_items = {
        demo(ClipKind::Link, true, 12, "https://tesmar.app/rodudovirer"),
        demo(ClipKind::Text, true, 40, "#6B4FF2"),
        demo(ClipKind::Text, false, 90, "Marina Alves — marina.alves@exemplo.com.br"),
        demo(ClipKind::Text, false, 150, "git rebase -i HEAD~3"),
        demo(ClipKind::Link, false, 220, "https://github.com/qt/qtbase"),
        demo(ClipKind::Text, false, 300, "#22D3EE"),
        demo(ClipKind::Text, false, 500, "Responder o e-mail do Rafael sobre o prazo até sexta."),
        demo(ClipKind::Text, false, 700, "cmake -B build -G Ninja && cmake --build build"),
    };
    publish();
}

// The clip must have a text, which callers check first. The returned reference points into the
// hash and may not outlast the next insertion, so it is for immediate use.
const QString &ClipboardStore::composedText(const ClipItem &clip) const
{
    auto composed = m_composedTexts.find(clip.id);
    if (composed == m_composedTexts.end())
        composed = m_composedTexts.insert(clip.id, clip.text->normalized(QString::NormalizationForm_C));
    return *composed;
}

void ClipboardStore::publish()
{
    // Only the clips still held keep their composed texts.
    QSet<QUuid> held;
    held.reserve(m_items.size());
    for (const ClipItem &clip : std::as_const(m_items))
        held.insert(clip.id);
    // Without this, texts of removed clips would pile up in memory. A new clip has no entry yet;
    // composedText() makes it at the first comparison.
    m_composedTexts.removeIf([&held](const auto &composed) { return !held.contains(composed.key()); });
    Q_EMIT itemsChanged();
}

} // namespace rv
