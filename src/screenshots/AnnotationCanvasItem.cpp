#include "screenshots/AnnotationCanvasItem.h"

#include "screenshots/AnnotationEditorModel.h"
#include "screenshots/AnnotationRenderer.h"

#include <QPainter>
#include <QPainterPath>

namespace rv {

AnnotationCanvasItem::AnnotationCanvasItem(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void AnnotationCanvasItem::setEditor(AnnotationEditorModel *editor)
{
    if (editor == m_editor)
        return;
    if (m_editor)
        disconnect(m_editor, nullptr, this, nullptr);
    m_editor = editor;
    if (m_editor) {
        const auto repaint = [this] { update(); };
        connect(m_editor, &AnnotationEditorModel::marksChanged, this, repaint);
        connect(m_editor, &AnnotationEditorModel::draftChanged, this, repaint);
        connect(m_editor, &AnnotationEditorModel::blurredChanged, this, repaint);
        connect(m_editor, &AnnotationEditorModel::shownChanged, this, repaint);
    }
    update();
    Q_EMIT editorChanged();
}

void AnnotationCanvasItem::setCornerRadius(qreal radius)
{
    if (qFuzzyCompare(radius, m_cornerRadius))
        return;
    m_cornerRadius = radius;
    update();
    Q_EMIT cornerRadiusChanged();
}

void AnnotationCanvasItem::paint(QPainter *painter)
{
    if (!m_editor || width() <= 0 || height() <= 0)
        return;
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, width(), height()), m_cornerRadius, m_cornerRadius);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setClipPath(clip);
    AnnotationRenderer::paint(*painter, size(), m_editor->shown(), m_editor->shownBlurred(), m_editor->live());
}

} // namespace rv
