#include "screenshots/ScreenshotDetailModel.h"

#include "images/ExportImageActions.h"
#include "images/ImageReader.h"
#include "images/TooLargeNotice.h"
#include "infra/AppPaths.h"
#include "infra/ContextTask.h"
#include "l10n/L10n.h"
#include "screenshots/AnnotationEditorModel.h"
#include "screenshots/ScreenshotTileModel.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QThreadPool>
#include <QUrl>

namespace rv {

ScreenshotDetailModel::Services ScreenshotDetailModel::Services::system()
{
    return {ExportImageActions::shared(), Workspace::system(), Pasteboard::system(), Scheduler::system(),
            paths::exportsFolder()};
}

ScreenshotDetailModel::ScreenshotDetailModel(QObject *parent)
    : ScreenshotDetailModel(Services::system(), parent)
{
}

ScreenshotDetailModel::ScreenshotDetailModel(Services services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_flash(m_services.scheduler)
{
    connect(&m_flash, &StatusFlash::statusChanged, this, &ScreenshotDetailModel::statusChanged);
}

ScreenshotDetailModel::~ScreenshotDetailModel()
{
    // Not a child: the views showing the editor go in the same teardown as this model, and an
    // editor deleted before them would leave their bindings reading nothing.
    if (m_editor)
        m_editor->deleteLater();
}

void ScreenshotDetailModel::setPath(const QString &path)
{
    if (m_path == path)
        return;
    m_path = path;
    Q_EMIT pathChanged();
    Q_EMIT textChanged();
}

void ScreenshotDetailModel::setStore(ScreenshotsStore *store)
{
    if (m_store == store)
        return;
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = store;
    if (store) {
        connect(store, &ScreenshotsStore::ocrChanged, this, [this](const QString &shot) {
            if (shot == m_path)
                Q_EMIT textChanged();
        });
    }
    Q_EMIT textChanged();
}

void ScreenshotDetailModel::setRoom(QSizeF room)
{
    if (m_room == room)
        return;
    m_room = room;
    Q_EMIT panelChanged();
}

QString ScreenshotDetailModel::fileName() const
{
    return QFileInfo(m_path).fileName();
}

QSizeF ScreenshotDetailModel::panelSize() const
{
    const QSizeF wanted = annotating() ? annotatingPanel : panel;
    return m_room.isEmpty() ? wanted : wanted.boundedTo(m_room);
}

ScreenshotDetailModel::TextState ScreenshotDetailModel::textState() const
{
    const std::optional<QString> stored = m_store ? m_store->text(m_path) : std::nullopt;
    if (!stored)
        return TextState::Reading;
    return stored->isEmpty() ? TextState::NothingFound : TextState::Shown;
}

QString ScreenshotDetailModel::text() const
{
    return m_store ? m_store->text(m_path).value_or(QString()) : QString();
}

QVariantMap ScreenshotDetailModel::dragPayload() const
{
    return ScreenshotTileModel::filePayload(m_path);
}

void ScreenshotDetailModel::appear()
{
    if (m_readingImage || !m_image.isNull())
        return;
    m_readingImage = true;
    Q_EMIT imageChanged();
    const QString path = m_path;
    // The picture never shows larger than the panel.
    const QSize pixels = (panel * qGuiApp->devicePixelRatio()).toSize();
    runForContext<QImage>(
        *QThreadPool::globalInstance(), [path, pixels] { return imageReader::readScaled(path, pixels, Qt::KeepAspectRatio); },
        this, [this](QImage image) { receiveImage(std::move(image)); });
}

void ScreenshotDetailModel::receiveImage(QImage image)
{
    m_readingImage = false;
    m_image = std::move(image);
    Q_EMIT imageChanged();
    if (m_store)
        m_store->ensureOCR(m_path);
    if (qEnvironmentVariable("SNAP_ANNOTATE") == QLatin1String("1"))
        annotate();
}

void ScreenshotDetailModel::annotate()
{
    if (m_image.isNull() || m_editor || m_readingImage)
        return;
    m_readingImage = true;
    Q_EMIT imageChanged();
    const QString path = m_path;
    runForContext<std::pair<QImage, bool>>(
        *QThreadPool::globalInstance(),
        [path] {
            QImage whole = imageReader::read(path);
            const bool tooLarge = whole.isNull() && imageReader::tooLarge(path);
            return std::pair(std::move(whole), tooLarge);
        },
        this, [this](std::pair<QImage, bool> read) { receiveWholeImage(std::move(read.first), read.second); });
}

void ScreenshotDetailModel::receiveWholeImage(QImage image, bool tooLarge)
{
    m_readingImage = false;
    Q_EMIT imageChanged();
    if (image.isNull()) {
        flash(tooLarge ? tooLargeNotice::text() : L10n::t(QStringLiteral("Falhou")));
        return;
    }
    m_editor = new AnnotationEditorModel(
        std::move(image), ExportImageActions::baseName(m_path), [this] { closeEditor(); },
        [this](const QString &text) { flash(text); }, m_services.pasteboard, m_services.workspace,
        m_services.exportsFolder);
    Q_EMIT annotatingChanged();
    Q_EMIT panelChanged();
}

void ScreenshotDetailModel::closeEditor()
{
    if (!m_editor)
        return;
    AnnotationEditorModel *closed = m_editor;
    m_editor = nullptr;
    Q_EMIT annotatingChanged();
    Q_EMIT panelChanged();
    // The editor's own button calls this from inside the editor: it goes once that call is over,
    // and after the view that showed it, whose removal the signal above has just queued.
    closed->deleteLater();
}

void ScreenshotDetailModel::copyText()
{
    const std::optional<QString> stored = m_store ? m_store->text(m_path) : std::nullopt;
    if (!stored)
        return;
    // Recognition found nothing, or could not read the file: the clipboard keeps what it had.
    if (stored->isEmpty()) {
        flash(L10n::t(QStringLiteral("Nada encontrado")));
        return;
    }
    m_services.pasteboard.writeText(*stored);
    flash(L10n::t(QStringLiteral("Copiado")));
}

void ScreenshotDetailModel::removeBackground()
{
    m_services.imageActions.removeBackground(m_path, this,
                                             [this](std::optional<QString> output) { revealResult(output); });
}

void ScreenshotDetailModel::convert(const QString &format)
{
    const auto target = format == QLatin1String("png") ? ImageActions::Format::Png : ImageActions::Format::Jpeg;
    m_services.imageActions.convert(m_path, target, this,
                                    [this](std::optional<QString> output) { revealResult(output); });
}

void ScreenshotDetailModel::reveal()
{
    m_services.workspace.reveal(m_path);
}

void ScreenshotDetailModel::flash(const QString &text)
{
    m_flash.flash(text);
}

void ScreenshotDetailModel::revealResult(const std::optional<QString> &output)
{
    if (!output) {
        tooLargeNotice::tellIfTooLarge(m_path, this, [this](const QString &text) { flash(text); });
        return;
    }
    m_services.workspace.reveal(*output);
    flash(L10n::t(QStringLiteral("Pronto")));
}

} // namespace rv
