#include "screenshots/ScreenshotTileModel.h"

#include "images/ExportImageActions.h"
#include "images/TooLargeNotice.h"
#include "l10n/L10n.h"
#include "l10n/LanguageWatch.h"
#include "screenshots/OCR.h"
#include "screenshots/ScreenshotLook.h"
#include "screenshots/ScreenshotThumbnailProvider.h"

#include <QFileInfo>
#include <QQmlEngine>
#include <QUrl>

namespace rv {

namespace {

QVariantMap menuEntry(const QString &action, const QString &label)
{
    return QVariantMap{{QStringLiteral("action"), action}, {QStringLiteral("label"), label}};
}

} // namespace

ScreenshotTileModel::Services ScreenshotTileModel::Services::system()
{
    return {OCR::shared(), ExportImageActions::shared(), Workspace::system(), Pasteboard::system(), Scheduler::system()};
}

ScreenshotTileModel::ScreenshotTileModel(QObject *parent)
    : ScreenshotTileModel(Services::system(), parent)
{
}

ScreenshotTileModel::ScreenshotTileModel(Services services, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_flash(services.scheduler)
{
    // Its texts read again in a new language.
    connect(&LanguageWatch::shared(), &LanguageWatch::languageChanged, this, &ScreenshotTileModel::changed);
    connect(&LanguageWatch::shared(), &LanguageWatch::languageChanged, this, &ScreenshotTileModel::pathChanged);
    connect(&m_flash, &StatusFlash::statusChanged, this, &ScreenshotTileModel::changed);
}

void ScreenshotTileModel::setPath(const QString &path)
{
    if (m_path == path)
        return;
    m_path = path;
    Q_EMIT pathChanged();
}

void ScreenshotTileModel::setHover(bool hover)
{
    if (m_hover == hover)
        return;
    m_hover = hover;
    Q_EMIT changed();
}

void ScreenshotTileModel::setReduceMotion(bool reduceMotion)
{
    if (m_reduceMotion == reduceMotion)
        return;
    m_reduceMotion = reduceMotion;
    Q_EMIT changed();
}

ScreenshotTileModel::Overlay ScreenshotTileModel::overlay() const
{
    if (m_flash.status())
        return Overlay::StatusRow;
    return m_hover ? Overlay::QuickButtons : Overlay::None;
}

QColor ScreenshotTileModel::borderColor() const
{
    return ScreenshotLook::chrome(ScreenshotLook::Surface::Tile, m_hover).border;
}

double ScreenshotTileModel::borderWidth() const
{
    return ScreenshotLook::chrome(ScreenshotLook::Surface::Tile, m_hover).borderWidth;
}

int ScreenshotTileModel::hoverDuration() const
{
    return ScreenshotLook::hoverDuration(ScreenshotLook::Surface::Tile, m_reduceMotion);
}

QVariantList ScreenshotTileModel::menuEntries() const
{
    QVariantMap convert = menuEntry(QStringLiteral("convert"), L10n::t(QStringLiteral("Converter")));
    convert.insert(QStringLiteral("items"),
                   QVariantList{menuEntry(QStringLiteral("convert.png"), QStringLiteral("PNG")),
                                menuEntry(QStringLiteral("convert.jpeg"), QStringLiteral("JPEG"))});
    return {menuEntry(QStringLiteral("copyText"), L10n::t(QStringLiteral("Copiar texto (OCR)"))),
            menuEntry(QStringLiteral("removeBackground"), L10n::t(QStringLiteral("Remover fundo"))),
            convert,
            menuEntry(QStringLiteral("separator"), QString()),
            menuEntry(QStringLiteral("reveal"), L10n::t(QStringLiteral("Revelar no Finder")))};
}

QString ScreenshotTileModel::thumbnailSource() const
{
    return ScreenshotThumbnailProvider::source(m_path, ScreenshotThumbnail::Box::Tile);
}

void ScreenshotTileModel::copyText()
{
    m_flash.flash(StatusFlash::working);
    m_services.recognizer.recognizeText(m_path, this, [this](std::optional<QString> text) {
        // Nothing recognised, or nothing readable: the clipboard keeps what the user had there.
        if (!text || text->isEmpty()) {
            m_flash.flash(L10n::t(QStringLiteral("Nada encontrado")));
            return;
        }
        m_services.pasteboard.writeText(*text);
        m_flash.flash(L10n::t(QStringLiteral("Copiado")));
    });
}

void ScreenshotTileModel::removeBackground()
{
    m_flash.flash(StatusFlash::working);
    m_services.imageActions.removeBackground(m_path, this,
                                             [this](std::optional<QString> output) { revealResult(output); });
}

void ScreenshotTileModel::convert(const QString &format)
{
    const auto target = format == QLatin1String("png") ? ImageActions::Format::Png : ImageActions::Format::Jpeg;
    m_services.imageActions.convert(m_path, target, this,
                                    [this](std::optional<QString> output) { revealResult(output); });
}

void ScreenshotTileModel::open()
{
    m_services.workspace.open(QUrl::fromLocalFile(m_path));
}

void ScreenshotTileModel::reveal()
{
    m_services.workspace.reveal(m_path);
}

void ScreenshotTileModel::choose(const QString &action)
{
    if (action == QLatin1String("copyText"))
        copyText();
    else if (action == QLatin1String("removeBackground"))
        removeBackground();
    else if (action == QLatin1String("convert.png"))
        convert(QStringLiteral("png"));
    else if (action == QLatin1String("convert.jpeg"))
        convert(QStringLiteral("jpeg"));
    else if (action == QLatin1String("reveal"))
        reveal();
}

QVariantMap ScreenshotTileModel::filePayload(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return {};
    return {{QStringLiteral("text/uri-list"), QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)}};
}

void ScreenshotTileModel::classBegin()
{
    ScreenshotThumbnailProvider::install(qmlEngine(this));
}

void ScreenshotTileModel::revealResult(const std::optional<QString> &output)
{
    if (!output) {
        m_flash.clear();
        tooLargeNotice::tellIfTooLarge(m_path, this, [this](const QString &text) { m_flash.flash(text); });
        return;
    }
    m_services.workspace.reveal(*output);
    m_flash.flash(L10n::t(QStringLiteral("Pronto")));
}

} // namespace rv
