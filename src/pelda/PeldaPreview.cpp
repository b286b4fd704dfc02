/*
 * Fills and shows the window that peeks at one kept file. A peek finds the item in the store,
 * settles how its copy is shown, publishes what is known at once and raises the window. Text and
 * PDF pages are read on a pool thread and come back as queued calls on the application's thread,
 * each followed by another changed(). A generation number, raised by each accepted peek and each
 * close, tells those late results apart, so that one file's content is never put under another's
 * name.
 */
#include "pelda/PeldaPreview.h"

#include "images/PdfPages.h"
#include "infra/ShownText.h"
#include "pelda/PeldaText.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeDatabase>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QStringDecoder>
#include <QThreadPool>

namespace rv {

PeldaPreview::PeldaPreview(QQmlEngine *engine, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
{
}

PeldaPreview::~PeldaPreview()
{
    // The window is built without a parent, so it is deleted here; the pointer is null if the
    // window is already gone, and deleting null does nothing.
    delete m_window;
}

PeldaPreview *PeldaPreview::create(QQmlEngine *engine, QJSEngine *)
{
    return new PeldaPreview(engine);
}

QString PeldaPreview::kindOf(const QString &path)
{
    // A missing file, a folder or a pipe stops here, before the checks that look into the content.
    if (!QFileInfo(path).isFile())
        return QStringLiteral("file");
    if (pdfPages::isPdf(path))
        return QStringLiteral("pdf");
    // Asked before the text check because a picture format can be text underneath: an SVG, where a
    // reader for it is installed, also inherits text/plain.
    if (!QImageReader::imageFormat(path).isEmpty())
        return QStringLiteral("image");
    if (QMimeDatabase().mimeTypeForFile(path).inherits(QStringLiteral("text/plain")))
        return QStringLiteral("text");
    return QStringLiteral("file");
}

void PeldaPreview::peek(PeldaStore *store, const QString &itemId)
{
    const QUuid id = QUuid::fromString(itemId);
    // Leaving here, or below when the item is not found, keeps the earlier peek on show: the
    // generation has not moved yet.
    if (!store || id.isNull())
        return;
    std::optional<PeldaItem> item;
    for (const PeldaItem &candidate : store->items()) {
        if (candidate.id == id)
            item = candidate;
    }
    if (!item)
        return;
    *m_current = ++m_generation;
    const QString path = store->filePath(*item);
    m_store = store;
    m_itemId = itemId;
    m_kind = kindOf(path);
    m_pages.clear();
    m_url = QUrl::fromLocalFile(path);
    m_name = shownText::title(item->fileName).toString();
    m_sizeText = PeldaText::humanSize(item->size);
    m_text.clear();
    m_shown = true;
    if (m_kind == QLatin1String("text"))
        readText(path);
    if (m_kind == QLatin1String("pdf")) {
        // The file shows as a file until its first page is drawn, and stays so if none is.
        m_kind = QStringLiteral("file");
        drawPages(path);
    }
    Q_EMIT changed();
    showWindow();
}

void PeldaPreview::close()
{
    if (!m_shown)
        return;
    *m_current = ++m_generation;
    m_shown = false;
    m_text.clear();
    m_pages.clear();
    Q_EMIT changed();
}

void PeldaPreview::readText(const QString &path)
{
    // Copied for the worker, which must not read the plain counter while the application's thread
    // may change it.
    const quint64 generation = m_generation;
    QPointer<PeldaPreview> self(this);
    QThreadPool::globalInstance()->start([self, generation, path] {
        QFile file(path);
        QByteArray bytes;
        if (file.open(QIODevice::ReadOnly))
            bytes = file.read(textLimit);
        // A character cut at the limit shows as one replacement mark at the end.
        const QString text = QStringDecoder(QStringDecoder::Utf8)(bytes);
        // Queued on the application object, not on this one, which may be destroyed while the file
        // is read; the QPointer is tested only once the call runs there. A file that cannot be
        // opened arrives as empty text.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, generation, text] {
                if (!self || self->m_generation != generation)
                    return;
                self->m_text = text;
                Q_EMIT self->changed();
            },
            Qt::QueuedConnection);
    });
}

void PeldaPreview::drawPages(const QString &path)
{
    const quint64 generation = m_generation;
    // Shared so that the worker can go on reading the counter after this object is gone.
    const std::shared_ptr<std::atomic<quint64>> current = m_current;
    QPointer<PeldaPreview> self(this);
    QThreadPool::globalInstance()->start([self, generation, current, path] {
        pdfPages::render(path, pageLimit, pagePixels, Qt::KeepAspectRatio, [&](const QImage &page) {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, generation, page] {
                    if (!self || self->m_generation != generation)
                        return;
                    self->m_pages.append(page);
                    self->m_kind = QStringLiteral("pdf");
                    Q_EMIT self->changed();
                },
                Qt::QueuedConnection);
            // Example: a peek draws as generation 1 and a second peek sets 2. The next page of the
            // first compares 2 with 1 and answers false, which stops the drawing, and its pages
            // already queued fail the generation check above.
            return *current == generation;
        });
    });
}

void PeldaPreview::showWindow()
{
    if (!m_window && m_engine) {
        QQmlComponent component(m_engine, QUrl(QStringLiteral("qrc:/RodudoVirer/pelda/PeldaPreviewWindow.qml")));
        // The preview is handed over as an initial property, so the window's bindings have it from
        // their first evaluation.
        QObject *made = component.createWithInitialProperties({{QStringLiteral("preview"), QVariant::fromValue(this)}});
        m_window = qobject_cast<QQuickWindow *>(made);
        if (!m_window) {
            qWarning("[pelda] the preview window cannot be built: %s", qPrintable(component.errorString()));
            delete made;
            return;
        }
    }
    if (!m_window)
        return;
    m_window->show();
    m_window->raise();
    m_window->requestActivate();
}

} // namespace rv
