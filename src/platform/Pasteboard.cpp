#include "platform/Pasteboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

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

private:
    QClipboard *m_clipboard;
    int m_changeCount = 0;
    bool m_writing = false;
};

} // namespace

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

void Pasteboard::writeImage(const QImage &image)
{
    auto *data = new QMimeData;
    data->setImageData(image);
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
