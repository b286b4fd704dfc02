#pragma once
#include "pelda/PeldaStore.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <atomic>
#include <memory>

class QJSEngine;
class QQmlEngine;

namespace rv {

// The peek at a kept file ("Espiar", the eye button, Space): a window of its own that shows a
// picture fitted, a PDF's first pages drawn off the interface thread, a text file's first megabyte
// as plain text, and any other file (or a copy gone missing, or a PDF that draws no page) as its
// icon, name and size. It is made on the first peek and outlives the Pelda tab,
// which goes as soon as the pointer leaves the island; a new peek replaces the file shown.
// It is not counted among the program's windows.
class PeldaPreview : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(rv::PeldaStore *store READ store NOTIFY changed)
    Q_PROPERTY(QString itemId READ itemId NOTIFY changed)
    // "image", "pdf" (once its first page is drawn), "text" or "file".
    Q_PROPERTY(QString kind READ kind NOTIFY changed)
    // The PDF's pages drawn so far.
    Q_PROPERTY(int pageCount READ pageCount NOTIFY changed)
    Q_PROPERTY(QUrl url READ url NOTIFY changed)
    // The file's name, cut to a title's length (shownText::longestTitle).
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString sizeText READ sizeText NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
public:
    static constexpr qint64 textLimit = 1024 * 1024;
    // A PDF shows its first pages only, each drawn to fit this, so that a long or hostile document
    // costs a bounded time and memory.
    static constexpr int pageLimit = 10;
    static constexpr QSize pagePixels{1200, 1200};

    explicit PeldaPreview(QQmlEngine *engine, QObject *parent = nullptr);
    ~PeldaPreview() override;
    static PeldaPreview *create(QQmlEngine *engine, QJSEngine *);

    // How the file at `path` is shown: "pdf" for a PDF, "image" for a picture this program reads,
    // "text" for any kind of plain text, else "file" (also for a missing file).
    static QString kindOf(const QString &path);

    Q_INVOKABLE void peek(rv::PeldaStore *store, const QString &itemId);
    Q_INVOKABLE void close();

    bool shown() const { return m_shown; }
    PeldaStore *store() const { return m_store; }
    QString itemId() const { return m_itemId; }
    QString kind() const { return m_kind; }
    QUrl url() const { return m_url; }
    QString name() const { return m_name; }
    QString sizeText() const { return m_sizeText; }
    QString text() const { return m_text; }
    int pageCount() const { return int(m_pages.size()); }
    // Page `index` of the PDF shown; null past the pages drawn.
    QImage page(int index) const { return m_pages.value(index); }
    QQuickWindow *window() const { return m_window; }

Q_SIGNALS:
    void changed();

private:
    void readText(const QString &path);
    void drawPages(const QString &path);
    void showWindow();

    QQmlEngine *m_engine;
    QPointer<QQuickWindow> m_window;
    bool m_shown = false;
    QPointer<PeldaStore> m_store;
    QString m_itemId;
    QString m_kind;
    QUrl m_url;
    QString m_name;
    QString m_sizeText;
    QString m_text;
    QList<QImage> m_pages;
    // Moves on with each peek and close: the text and pages of an earlier one are dropped, and the
    // drawing of its pages stops.
    quint64 m_generation = 0;
    std::shared_ptr<std::atomic<quint64>> m_current = std::make_shared<std::atomic<quint64>>(0);
};

} // namespace rv
