#pragma once
#include "pelda/PeldaStore.h"
#include "pelda/StackExport.h"

#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace rv {

class Workspace;

// "Exportar pilha…": asks for a folder (the desktop's chooser, or the program's own in a window of
// its own: the island's panel takes input only inside the island), copies the stack's kept files
// into the folder chosen off the GUI thread, then opens the folder and says where the files went.
// It is made on the first export and outlives the Pelda tab, which goes as soon as the pointer
// leaves the island; the export's notice stays until it is dismissed.
class PeldaExport : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool choosing READ choosing NOTIFY changed)
    Q_PROPERTY(QString dialogTitle READ dialogTitle NOTIFY changed)
    Q_PROPERTY(bool receiptShown READ receiptShown NOTIFY changed)
    Q_PROPERTY(QString receiptText READ receiptText NOTIFY changed)
    // The notice tells of files that could not be copied.
    Q_PROPERTY(bool receiptWarns READ receiptWarns NOTIFY changed)
    // Where the folder chooser starts: the user's home folder.
    Q_PROPERTY(QUrl startFolder READ startFolder CONSTANT)
public:
    PeldaExport(QQmlEngine *engine, Workspace &workspace, QObject *parent = nullptr);
    ~PeldaExport() override;
    static PeldaExport *create(QQmlEngine *engine, QJSEngine *);

    // Asks where to copy the files of `stack`, as they are now.
    Q_INVOKABLE void exportStack(rv::PeldaStore *store, const QString &stack);
    // The folder chosen; copying starts.
    Q_INVOKABLE void accept(const QUrl &folder);
    // The dialog was closed without a folder: nothing happens.
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void dismissReceipt();

    bool choosing() const { return m_choosing; }
    QString dialogTitle() const { return m_title; }
    bool receiptShown() const { return !m_folder.isEmpty(); }
    QString receiptText() const;
    bool receiptWarns() const { return m_outcome.failed > 0; }
    static QUrl startFolder();
    // Copies still running.
    bool busy() const { return m_running > 0; }

Q_SIGNALS:
    void changed();
    // An export's copies are done and its folder opened.
    void finished();

private:
    void showDialog();

    QQmlEngine *m_engine;
    Workspace &m_workspace;
    QPointer<QObject> m_chooser;
    QThreadPool m_pool;
    bool m_choosing = false;
    QString m_title;
    QList<StackExport::Source> m_sources;
    StackExport::Outcome m_outcome;
    // The last export's folder until its notice is dismissed; empty otherwise.
    QString m_folder;
    int m_running = 0;
};

} // namespace rv
