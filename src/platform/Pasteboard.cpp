#include "platform/Pasteboard.h"

#include "platform/X11Selection.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QThreadPool>
#include <QtConcurrent>
#include <QtGui/qguiapplication_platform.h>

// Xlib's macros (None, Bool, Status) last, after every header that could use those names.
#include <X11/Xlib.h>

namespace rv {

namespace {

// QClipboard has no change count: this one counts its change signals. Qt announces our own
// writes synchronously inside setMimeData(), so they are counted once, here, not by the signal.
class SystemPasteboard final : public QObject, public Pasteboard
{
public:
    explicit SystemPasteboard(QClipboard *clipboard)
        : QObject(clipboard)
        , m_clipboard(clipboard)
    {
        m_transfers.setMaxThreadCount(1);
        connect(clipboard, &QClipboard::dataChanged, this, [this] {
            if (m_writing)
                return;
            ++m_changeCount;
            announceOutsideChange();
        });
    }

    int changeCount() const override { return m_changeCount; }
    const QMimeData *contents() const override { return m_clipboard->mimeData(QClipboard::Clipboard); }

    void write(QMimeData *data) override
    {
        m_writing = true;
        m_clipboard->setMimeData(data, QClipboard::Clipboard);
        m_writing = false;
        ++m_changeCount;
    }

    void clear() override
    {
        m_writing = true;
        m_clipboard->clear(QClipboard::Clipboard);
        m_writing = false;
        ++m_changeCount;
    }

    // Another program's contents come over a connection of their own, on a thread of their own:
    // Qt would wait for every piece of a large transfer on the interface thread.
    QFuture<QByteArray> fetch(const QString &format) const override
    {
        const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11 || !x11->display() || m_clipboard->ownsClipboard())
            return Pasteboard::fetch(format);
        const QByteArray display = DisplayString(x11->display());
        return QtConcurrent::run(&m_transfers, [display, target = format.toUtf8()] {
            return x11Selection::readClipboard(display, target).value_or(QByteArray());
        });
    }

private:
    QClipboard *m_clipboard;
    // One transfer at a time, apart from the pool that decodes pictures for the views.
    mutable QThreadPool m_transfers;
    int m_changeCount = 0;
    bool m_writing = false;
};

} // namespace

QFuture<QByteArray> Pasteboard::fetch(const QString &format) const
{
    const QMimeData *data = contents();
    return QtFuture::makeReadyFuture(data ? data->data(format) : QByteArray());
}

QStringList Pasteboard::types() const
{
    const QMimeData *data = contents();
    return data ? data->formats() : QStringList();
}

// Each question below lists the formats once: on X11, Qt answers every format question by listing
// them again, and each listing looks through its image plugins.

std::optional<QString> Pasteboard::text() const
{
    const QMimeData *data = contents();
    if (!data)
        return std::nullopt;
    // QMimeData::hasText, from one list of the formats.
    const QStringList formats = data->formats();
    if (!formats.contains(QLatin1String("text/plain")) && !formats.contains(QLatin1String("text/uri-list")))
        return std::nullopt;
    return data->text();
}

QImage Pasteboard::image() const
{
    const QMimeData *data = contents();
    if (!data || !data->hasImage())
        return {};
    // Encoded pictures are another program's: Qt would read and decode them here.
    const QStringList formats = data->formats();
    if (std::any_of(formats.cbegin(), formats.cend(), [](const QString &format) {
            return format.startsWith(QLatin1String("image/"));
        }))
        return {};
    return qvariant_cast<QImage>(data->imageData());
}

bool Pasteboard::isConcealed() const
{
    const QMimeData *data = contents();
    if (!data)
        return false;
    const QStringList formats = data->formats();
    if (formats.contains(QLatin1String(concealedType)))
        return true;
    return formats.contains(QLatin1String(passwordManagerHintType))
        && data->data(QLatin1String(passwordManagerHintType)).trimmed() == "secret";
}

bool Pasteboard::isTransient() const
{
    const QMimeData *data = contents();
    return data && data->formats().contains(QLatin1String(transientType));
}

void Pasteboard::writeText(const QString &text)
{
    auto *data = new QMimeData;
    data->setText(text);
    write(data);
}

void Pasteboard::writePng(const QByteArray &png)
{
    auto *data = new QMimeData;
    data->setData(QStringLiteral("image/png"), png);
    write(data);
}

void Pasteboard::writeFiles(const QList<QUrl> &files)
{
    auto *data = new QMimeData;
    data->setUrls(files);
    QByteArray copied("copy");
    for (const QUrl &file : files)
        copied += '\n' + file.toEncoded();
    data->setData(QStringLiteral("x-special/gnome-copied-files"), copied);
    write(data);
}

std::unique_ptr<QMimeData> Pasteboard::copyContents() const
{
    const QMimeData *data = contents();
    if (!data)
        return nullptr;
    auto copy = std::make_unique<QMimeData>();
    for (const QString &format : data->formats()) {
        // The X11 platform lists the selection's own TARGETS request as a format: not content.
        if (format == QLatin1String("TARGETS"))
            continue;
        // Qt's in-process image must stay an image: as bytes it would hide the other image formats.
        if (format == QLatin1String("application/x-qt-image")) {
            const QImage picture = qvariant_cast<QImage>(data->imageData());
            if (!picture.isNull())
                copy->setImageData(picture);
            continue;
        }
        const QByteArray bytes = data->data(format);
        if (!bytes.isEmpty())
            copy->setData(format, bytes);
    }
    if (copy->formats().isEmpty())
        return nullptr;
    return copy;
}

bool Pasteboard::tryBorrow()
{
    if (m_borrowed)
        return false;
    m_borrowed = true;
    return true;
}

void Pasteboard::giveBack()
{
    m_borrowed = false;
}

Pasteboard &Pasteboard::system()
{
    // Owned by the application's clipboard object, so it goes with the application.
    static QPointer<SystemPasteboard> instance;
    if (!instance)
        instance = new SystemPasteboard(QGuiApplication::clipboard());
    return *instance;
}

} // namespace rv
