#include "screenshots/AnnotationEditorModel.h"

#include "images/PngBytes.h"
#include "infra/ContextTask.h"
#include "l10n/L10n.h"
#include "l10n/LanguageWatch.h"
#include "platform/Pasteboard.h"
#include "platform/Workspace.h"
#include "screenshots/AnnotationGeometry.h"
#include "screenshots/AnnotationRenderer.h"
#include "ui/Theme.h"

#include <QThreadPool>
#include <QVariantMap>
#include <cmath>

namespace rv {

namespace {

using Kind = ImageAnnotation::Kind;

// A drag shorter than this, in canvas points, is a click: it makes no mark.
constexpr double shortestMark = 6.0;

// `image` no larger than the largest canvas; as it is when it is not larger.
QImage scaledToShow(const QImage &image)
{
    const QSize bound = AnnotationEditorModel::shownPixels;
    if (image.width() <= bound.width() && image.height() <= bound.height())
        return image;
    return image.scaled(bound, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QString symbolOf(Kind kind)
{
    switch (kind) {
    case Kind::Arrow: return QStringLiteral("arrow.up.right");
    case Kind::Box: return QStringLiteral("rectangle");
    case Kind::Highlight: return QStringLiteral("highlighter");
    case Kind::Blur: return QStringLiteral("checkerboard.rectangle");
    case Kind::Text: return QStringLiteral("textformat");
    }
    return {};
}

QString labelOf(Kind kind)
{
    switch (kind) {
    case Kind::Arrow: return L10n::t(QStringLiteral("Seta"));
    case Kind::Box: return L10n::t(QStringLiteral("Caixa"));
    case Kind::Highlight: return L10n::t(QStringLiteral("Realce"));
    case Kind::Blur: return L10n::t(QStringLiteral("Desfoque"));
    case Kind::Text: return L10n::t(QStringLiteral("Texto"));
    }
    return {};
}

} // namespace

AnnotationEditorModel::AnnotationEditorModel(QImage image, QString baseName, CloseAction onClose, StatusAction onStatus,
                                             Pasteboard &pasteboard, Workspace &workspace, QString exportsFolder,
                                             QObject *parent)
    : QObject(parent)
    , m_image(std::move(image))
    , m_baseName(std::move(baseName))
    , m_onClose(std::move(onClose))
    , m_onStatus(std::move(onStatus))
    , m_pasteboard(pasteboard)
    , m_workspace(workspace)
    , m_exportsFolder(std::move(exportsFolder))
    , m_color(Theme::magenta())
{
    connect(&LanguageWatch::shared(), &LanguageWatch::languageChanged, this, &AnnotationEditorModel::toolsChanged);
}

QString AnnotationEditorModel::tool() const
{
    return kindName(m_tool);
}

void AnnotationEditorModel::setTool(const QString &name)
{
    const auto kind = kindFromName(name);
    if (!kind || *kind == m_tool)
        return;
    m_tool = *kind;
    Q_EMIT toolChanged();
}

void AnnotationEditorModel::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    Q_EMIT colorChanged();
}

QVariantList AnnotationEditorModel::tools() const
{
    QVariantList list;
    for (const Kind kind : allKinds())
        list.append(QVariantMap{{QStringLiteral("kind"), kindName(kind)}, {QStringLiteral("label"), labelOf(kind)},
                                {QStringLiteral("symbol"), symbolOf(kind)}});
    return list;
}

QVariantList AnnotationEditorModel::palette() const
{
    return {Theme::magenta(), Theme::red(), Theme::yellow(), Theme::cyan(), Theme::white()};
}

QVariantList AnnotationEditorModel::textMarks() const
{
    QVariantList list;
    for (const ImageAnnotation &mark : m_marks) {
        if (mark.kind != Kind::Text)
            continue;
        list.append(QVariantMap{{QStringLiteral("id"), mark.id.toString(QUuid::WithoutBraces)},
                                {QStringLiteral("x"), mark.start.x()}, {QStringLiteral("y"), mark.start.y()},
                                {QStringLiteral("color"), mark.color}, {QStringLiteral("text"), mark.text}});
    }
    return list;
}

QString AnnotationEditorModel::focusedText() const
{
    return m_focusedText ? m_focusedText->toString(QUuid::WithoutBraces) : QString();
}

QList<ImageAnnotation> AnnotationEditorModel::live() const
{
    QList<ImageAnnotation> marks = m_marks;
    if (m_draft)
        marks.append(*m_draft);
    return marks;
}

QSizeF AnnotationEditorModel::fit(QSizeF offered) const
{
    return AnnotationGeometry::fitted(pixelSize(), offered);
}

QFont AnnotationEditorModel::textFont(double canvasHeight) const
{
    return AnnotationRenderer::textFont(canvasHeight);
}

void AnnotationEditorModel::appear()
{
    if (m_blurred.isNull()) {
        const QImage image = m_image;
        // The canvas's copy first: it comes long before the blur of a large picture.
        runForContext<QImage>(*QThreadPool::globalInstance(), [image] { return scaledToShow(image); }, this,
                              [this](QImage shown) {
                                  if (m_closed || shown.isNull())
                                      return;
                                  m_shown = std::move(shown);
                                  Q_EMIT shownChanged();
                              });
        runForContext<std::pair<QImage, QImage>>(
            *QThreadPool::globalInstance(),
            [image] {
                QImage blurred = AnnotationRenderer::blurredCopy(image);
                QImage shown = scaledToShow(blurred);
                return std::pair(std::move(blurred), std::move(shown));
            },
            this, [this](std::pair<QImage, QImage> copies) { receiveBlurred(std::move(copies.first), std::move(copies.second)); });
    }
    if (qEnvironmentVariable("SNAP_ANNOTATE") == QLatin1String("1") && m_marks.isEmpty()) {
        m_marks = sampleMarks();
        announceMarks();
    }
}

void AnnotationEditorModel::receiveBlurred(QImage blurred, QImage shownBlurred)
{
    if (m_closed || blurred.isNull())
        return;
    m_blurred = std::move(blurred);
    m_shownBlurred = std::move(shownBlurred);
    Q_EMIT blurredChanged();
}

void AnnotationEditorModel::announceMarks()
{
    Q_EMIT marksChanged();
    Q_EMIT textMarksChanged();
}

void AnnotationEditorModel::press(QPointF point, QSizeF canvas)
{
    m_gestureStart = point;
    changeDraft(point, canvas);
}

void AnnotationEditorModel::drag(QPointF point, QSizeF canvas)
{
    changeDraft(point, canvas);
}

void AnnotationEditorModel::changeDraft(QPointF point, QSizeF canvas)
{
    if (m_tool == Kind::Text)
        return;
    const QRectF bounds(QPointF(0, 0), canvas);
    m_draft = ImageAnnotation::make(m_tool, AnnotationGeometry::normalized(m_gestureStart, bounds),
                                    AnnotationGeometry::normalized(point, bounds), m_color);
    Q_EMIT draftChanged();
}

void AnnotationEditorModel::release(QPointF point, QSizeF canvas)
{
    const QRectF bounds(QPointF(0, 0), canvas);
    const QPointF start = AnnotationGeometry::normalized(m_gestureStart, bounds);
    const QPointF end = AnnotationGeometry::normalized(point, bounds);
    if (m_draft) {
        m_draft.reset();
        Q_EMIT draftChanged();
    }
    if (m_tool == Kind::Text) {
        m_marks.append(ImageAnnotation::make(Kind::Text, end, end, m_color));
        m_focusedText = m_marks.last().id;
        announceMarks();
        Q_EMIT focusedTextChanged();
        return;
    }
    const double length = std::hypot(canvas.width() * (end.x() - start.x()), canvas.height() * (end.y() - start.y()));
    if (length < shortestMark)
        return;
    m_marks.append(ImageAnnotation::make(m_tool, start, end, m_color));
    announceMarks();
}

void AnnotationEditorModel::setText(const QString &id, const QString &text)
{
    const QUuid uuid(id);
    for (ImageAnnotation &mark : m_marks) {
        if (mark.id == uuid && mark.kind == Kind::Text && mark.text != text) {
            mark.text = text;
            Q_EMIT marksChanged();
            return;
        }
    }
}

void AnnotationEditorModel::undo()
{
    if (m_marks.isEmpty())
        return;
    m_marks.removeLast();
    announceMarks();
}

void AnnotationEditorModel::clear()
{
    if (m_marks.isEmpty())
        return;
    m_marks.clear();
    announceMarks();
}

void AnnotationEditorModel::copy()
{
    runForContext<QByteArray>(
        *QThreadPool::globalInstance(),
        [image = m_image, blurred = m_blurred, marks = m_marks] {
            return pngBytes::encode(AnnotationRenderer::render(image, blurred, marks));
        },
        this, [this](QByteArray png) {
            if (png.isEmpty()) {
                m_onStatus(L10n::t(QStringLiteral("Falhou")));
                return;
            }
            // Not marked as the program's own write: the clipboard history takes the picture in.
            m_pasteboard.writePng(png);
            m_onStatus(L10n::t(QStringLiteral("Copiado")));
        });
}

void AnnotationEditorModel::save()
{
    runForContext<std::optional<QString>>(
        *QThreadPool::globalInstance(),
        [image = m_image, blurred = m_blurred, marks = m_marks, folder = m_exportsFolder, baseName = m_baseName] {
            const QImage flattened = AnnotationRenderer::render(image, blurred, marks);
            return flattened.isNull() ? std::nullopt : AnnotationRenderer::writePng(flattened, folder, baseName);
        },
        this, [this](std::optional<QString> path) {
            if (!path) {
                m_onStatus(L10n::t(QStringLiteral("Falhou")));
                return;
            }
            m_workspace.reveal(*path);
            m_onStatus(L10n::t(QStringLiteral("Salvo")));
        });
}

void AnnotationEditorModel::close()
{
    m_closed = true;
    m_onClose();
}

QImage AnnotationEditorModel::render() const
{
    return AnnotationRenderer::render(m_image, m_blurred, m_marks);
}

QList<ImageAnnotation> AnnotationEditorModel::sampleMarks()
{
    return {
        ImageAnnotation::make(Kind::Arrow, {0.12, 0.75}, {0.34, 0.34}, Theme::magenta()),
        ImageAnnotation::make(Kind::Box, {0.2, 0.28}, {0.62, 0.52}, Theme::red()),
        ImageAnnotation::make(Kind::Highlight, {0.2, 0.62}, {0.55, 0.72}, Theme::yellow()),
        ImageAnnotation::make(Kind::Blur, {0.62, 0.78}, {0.9, 0.9}, Theme::white()),
        ImageAnnotation::make(Kind::Text, {0.66, 0.3}, {0.66, 0.3}, Theme::cyan(), QStringLiteral("olha aqui")),
    };
}

} // namespace rv
