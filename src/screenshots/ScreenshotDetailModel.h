#pragma once
#include "images/ImageActions.h"
#include "infra/Scheduler.h"
#include "platform/Pasteboard.h"
#include "platform/Workspace.h"
#include "screenshots/AnnotationEditorModel.h"
#include "screenshots/ScreenshotsStore.h"
#include "screenshots/StatusFlash.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

namespace rv {

// The hub's pane over one screenshot, made afresh for each selection: the picture read off the GUI
// thread at the size the pane shows it (a photo of tens of megapixels shows too), the recognised
// text from the store, the header's status, the annotation editor over the whole picture (read
// when the editor is asked for; one larger than the program takes is refused with a word to the
// user) and what the side panel's buttons do. Every answer it waits for (a picture, an image
// action, a status timer) comes back with the model as context, so one that arrives after the
// pane closed is dropped.
class ScreenshotDetailModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)
    Q_PROPERTY(rv::ScreenshotsStore *store READ store WRITE setStore NOTIFY textChanged)
    // The window's content size: the panel never outgrows it.
    Q_PROPERTY(QSizeF room READ room WRITE setRoom NOTIFY panelChanged)
    Q_PROPERTY(QString fileName READ fileName NOTIFY pathChanged)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(bool imageLoaded READ imageLoaded NOTIFY imageChanged)
    Q_PROPERTY(bool readingImage READ readingImage NOTIFY imageChanged)
    Q_PROPERTY(bool annotating READ annotating NOTIFY annotatingChanged)
    Q_PROPERTY(rv::AnnotationEditorModel *editor READ editor NOTIFY annotatingChanged)
    Q_PROPERTY(QSizeF panelSize READ panelSize NOTIFY panelChanged)
    Q_PROPERTY(TextState textState READ textState NOTIFY textChanged)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(QVariantMap dragPayload READ dragPayload NOTIFY pathChanged)
public:
    // What the text area shows: a spinner while the store has no text for the screenshot, the
    // text, or that recognition ended with nothing.
    enum class TextState { Reading, Shown, NothingFound };
    Q_ENUM(TextState)

    static constexpr QSizeF panel{800, 500};
    static constexpr QSizeF annotatingPanel{960, 600};

    // What the pane's actions go through; the program's own by default.
    struct Services
    {
        ImageActions &imageActions;
        Workspace &workspace;
        Pasteboard &pasteboard;
        Scheduler &scheduler;
        QString exportsFolder;

        static Services system();
    };

    explicit ScreenshotDetailModel(QObject *parent = nullptr);
    ScreenshotDetailModel(Services services, QObject *parent = nullptr);
    ~ScreenshotDetailModel() override;

    QString path() const { return m_path; }
    void setPath(const QString &path);
    ScreenshotsStore *store() const { return m_store; }
    void setStore(ScreenshotsStore *store);
    QSizeF room() const { return m_room; }
    void setRoom(QSizeF room);

    QString fileName() const;
    QString status() const { return m_flash.status().value_or(QString()); }
    bool imageLoaded() const { return !m_image.isNull(); }
    // A picture is being read: the one shown, or the whole one for the editor.
    bool readingImage() const { return m_readingImage; }
    // The picture shown, no larger than the panel (in device pixels).
    const QImage &image() const { return m_image; }
    bool annotating() const { return m_editor != nullptr; }
    AnnotationEditorModel *editor() const { return m_editor; }
    // The panel's size for the content, capped at the room.
    QSizeF panelSize() const;
    TextState textState() const;
    QString text() const;
    QVariantMap dragPayload() const;

    // The pane came on screen: reads the picture to show, then makes sure the store recognises its
    // text, then opens the editor when SNAP_ANNOTATE is exactly "1" and the picture could be read.
    Q_INVOKABLE void appear();
    // Reads the whole picture, then opens the editor over it; nothing before the picture to show
    // is in. "Imagem grande demais" when it is larger than the program takes.
    Q_INVOKABLE void annotate();
    // The store's text on the clipboard as if another program had copied it; nothing without a
    // text, and "Nada encontrado" for an empty one.
    Q_INVOKABLE void copyText();
    Q_INVOKABLE void removeBackground();
    // "png" or "jpeg".
    Q_INVOKABLE void convert(const QString &format);
    Q_INVOKABLE void reveal();
    void flash(const QString &text);

Q_SIGNALS:
    void pathChanged();
    void statusChanged();
    void imageChanged();
    void annotatingChanged();
    void panelChanged();
    void textChanged();

private:
    void receiveImage(QImage image);
    void receiveWholeImage(QImage image, bool tooLarge);
    void revealResult(const std::optional<QString> &output);
    void closeEditor();

    Services m_services;
    StatusFlash m_flash;
    QString m_path;
    QPointer<ScreenshotsStore> m_store;
    QSizeF m_room;
    QImage m_image;
    bool m_readingImage = false;
    AnnotationEditorModel *m_editor = nullptr;
};

} // namespace rv
