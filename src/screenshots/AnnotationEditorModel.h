#pragma once
#include "screenshots/ImageAnnotation.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QVariantList>
#include <QtQml/qqml.h>
#include <functional>
#include <optional>

namespace rv {

class Pasteboard;
class Workspace;

// The annotation editor of one screenshot, made afresh each time the editor is shown: the marks,
// the one being dragged out, the tool and colour of the next one, the blurred copy that blur marks
// show, the text mark whose field has the focus, and what the toolbar's buttons do. Points reach
// it in canvas units of the canvas size the view passes along; marks are kept in unit coordinates.
// The canvas draws from copies of the picture and its blurred copy no larger than it can be, and
// Copy and Save flatten the whole picture on a worker: a photo of tens of megapixels keeps the
// interface drawing.
class AnnotationEditorModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The editor is made by whoever shows a screenshot to annotate")
    Q_PROPERTY(QString tool READ tool WRITE setTool NOTIFY toolChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QVariantList tools READ tools NOTIFY toolsChanged)
    Q_PROPERTY(QVariantList palette READ palette CONSTANT)
    Q_PROPERTY(QSizeF pixelSize READ pixelSize CONSTANT)
    Q_PROPERTY(bool hasMarks READ hasMarks NOTIFY marksChanged)
    Q_PROPERTY(QVariantList textMarks READ textMarks NOTIFY textMarksChanged)
    Q_PROPERTY(QString focusedText READ focusedText NOTIFY focusedTextChanged)
public:
    using CloseAction = std::function<void()>;
    using StatusAction = std::function<void(const QString &text)>;

    // `image`: the screenshot as the caller read it; `baseName`: its file name without the
    // extension, which names the saved file. Copy writes to `pasteboard`; Save writes into
    // `exportsFolder` and shows the file through `workspace`.
    AnnotationEditorModel(QImage image, QString baseName, CloseAction onClose, StatusAction onStatus,
                          Pasteboard &pasteboard, Workspace &workspace, QString exportsFolder, QObject *parent = nullptr);

    QString tool() const;
    void setTool(const QString &kindName);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    // Each {kind, label, symbol}, in button order; the label is the tooltip, translated.
    QVariantList tools() const;
    // The five colours of the swatches.
    QVariantList palette() const;
    QSizeF pixelSize() const { return QSizeF(m_image.size()); }
    // The largest canvas the editor is drawn on, in pixels: its panel on a screen of twice the
    // usual density.
    static constexpr QSize shownPixels{1920, 1200};
    // Undo and Clear have something to do.
    bool hasMarks() const { return !m_marks.isEmpty(); }
    // Each {id, x, y, color, text} of the text marks, with the centre in unit coordinates. It
    // changes when text marks come or go, not as their text is typed: the fields stay put.
    QVariantList textMarks() const;
    QString focusedText() const;

    const QImage &image() const { return m_image; }
    const QImage &blurred() const { return m_blurred; }
    // What the canvas draws: the picture, and its blurred copy (null until it arrives), each no
    // larger than shownPixels. The whole picture until its smaller copy arrives.
    const QImage &shown() const { return m_shown.isNull() ? m_image : m_shown; }
    const QImage &shownBlurred() const { return m_shownBlurred; }
    const QList<ImageAnnotation> &marks() const { return m_marks; }
    const std::optional<ImageAnnotation> &draft() const { return m_draft; }
    // What the canvas shows: the marks and, on top, the one being dragged out.
    QList<ImageAnnotation> live() const;

    // The canvas's size in `offered` space.
    Q_INVOKABLE QSizeF fit(QSizeF offered) const;
    // The font of text marks on a canvas `canvasHeight` high, for their fields.
    Q_INVOKABLE QFont textFont(double canvasHeight) const;

    // The editor came on screen: the copies the canvas draws and the blurred copy are made on a
    // worker, then the sample marks are put in when the process is started with SNAP_ANNOTATE=1
    // and there are none yet.
    Q_INVOKABLE void appear();

    // The drawing gesture on a canvas of `canvas` size: every press starts it.
    Q_INVOKABLE void press(QPointF point, QSizeF canvas);
    Q_INVOKABLE void drag(QPointF point, QSizeF canvas);
    Q_INVOKABLE void release(QPointF point, QSizeF canvas);

    Q_INVOKABLE void setText(const QString &id, const QString &text);
    Q_INVOKABLE void undo();
    Q_INVOKABLE void clear();
    // Both flatten the picture with the marks of the moment on a worker, then put it on the
    // clipboard as PNG (not as the program's own write: the history takes it in), or write it into
    // the exports folder and show it; the status says how it went.
    Q_INVOKABLE void copy();
    Q_INVOKABLE void save();
    // Runs the caller's close action; a blurred copy that arrives afterwards is dropped.
    Q_INVOKABLE void close();

    // The picture with the marks (never the one being dragged), at its pixel size.
    QImage render() const;
    // The marks that SNAP_ANNOTATE=1 puts in.
    static QList<ImageAnnotation> sampleMarks();

Q_SIGNALS:
    void toolChanged();
    // The tooltips' language changed.
    void toolsChanged();
    void colorChanged();
    void marksChanged();
    void textMarksChanged();
    void draftChanged();
    void blurredChanged();
    void shownChanged();
    void focusedTextChanged();

private:
    // After marks were added or taken away.
    void announceMarks();
    void changeDraft(QPointF point, QSizeF canvas);
    void receiveBlurred(QImage blurred, QImage shownBlurred);

    QImage m_image;
    QString m_baseName;
    CloseAction m_onClose;
    StatusAction m_onStatus;
    Pasteboard &m_pasteboard;
    Workspace &m_workspace;
    QString m_exportsFolder;

    QList<ImageAnnotation> m_marks;
    std::optional<ImageAnnotation> m_draft;
    ImageAnnotation::Kind m_tool = ImageAnnotation::Kind::Arrow;
    QColor m_color;
    QImage m_blurred;
    QImage m_shown;
    QImage m_shownBlurred;
    std::optional<QUuid> m_focusedText;
    QPointF m_gestureStart;
    bool m_closed = false;
};

} // namespace rv
