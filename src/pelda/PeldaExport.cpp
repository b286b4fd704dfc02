/*
 * Runs an export in steps: the files are listed when it is asked for, the folder choice takes that
 * list or drops it, a worker thread copies, and a queued call brings the outcome back to this
 * object's thread. The pending-choice flag guards both answers, so a late or repeated one does
 * nothing. The receipt is derived from the last outcome and folder, which the worker never
 * touches.
 */
#include "pelda/PeldaExport.h"

#include "infra/ShownText.h"
#include "l10n/L10n.h"
#include "l10n/LanguageWatch.h"
#include "platform/Workspace.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>

namespace rv {

PeldaExport::PeldaExport(QQmlEngine *engine, Workspace &workspace, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_workspace(workspace)
{
    // With one thread, exports started in quick succession copy one after another.
    m_pool.setMaxThreadCount(1);
    // The receipt stays until dismissed, and reads in the language in force.
    connect(&LanguageWatch::shared(), &LanguageWatch::languageChanged, this, &PeldaExport::changed);
}

PeldaExport::~PeldaExport()
{
    m_pool.waitForDone();
    // The chooser is created without a parent, so it is deleted here; if it is already gone the
    // pointer is null and this does nothing.
    delete m_chooser;
}

PeldaExport *PeldaExport::create(QQmlEngine *engine, QJSEngine *)
{
    return new PeldaExport(engine, Workspace::system());
}

void PeldaExport::exportStack(PeldaStore *store, const QString &stack)
{
    if (!store)
        return;
    // Asking again before a folder is chosen replaces the earlier list.
    m_sources.clear();
    for (const PeldaItem &item : store->stacked(stack))
        m_sources.append({store->filePath(item), item.fileName});
    if (m_sources.isEmpty())
        return;
    m_title = L10n::t(QStringLiteral("Escolha onde salvar a pilha \"%@\""), shownText::title(stack).toString());
    m_choosing = true;
    Q_EMIT changed();
    showDialog();
}

void PeldaExport::accept(const QUrl &folder)
{
    if (!m_choosing)
        return;
    m_choosing = false;
    // The list is moved out before the signal, so a listener that starts another export cannot
    // alter this one.
    const QList<StackExport::Source> sources = std::exchange(m_sources, {});
    Q_EMIT changed();
    // A URL that is not a local file gives an empty path, which ends the export without copying.
    const QString path = folder.toLocalFile();
    if (path.isEmpty())
        return;
    ++m_running;
    // The destructor waits for the pool, so the copies never outlive this owner; a result posted
    // back after it is gone is dropped with it.
    m_pool.start([this, path, sources] {
        const StackExport::Outcome outcome = StackExport::copyInto(path, sources);
        QMetaObject::invokeMethod(
            this, [this, path, outcome] {
                --m_running;
                m_outcome = outcome;
                m_folder = path;
                Q_EMIT changed();
                // The folder itself opens, its files in sight: revealing it would select it in
                // its parent instead.
                m_workspace.open(QUrl::fromLocalFile(path));
                Q_EMIT finished();
            },
            Qt::QueuedConnection);
    });
}

void PeldaExport::cancel()
{
    if (!m_choosing)
        return;
    m_choosing = false;
    m_sources.clear();
    Q_EMIT changed();
}

void PeldaExport::dismissReceipt()
{
    if (!receiptShown())
        return;
    m_outcome = {};
    m_folder.clear();
    Q_EMIT changed();
}

QString PeldaExport::receiptText() const
{
    if (!receiptShown())
        return QString();
    if (receiptWarns())
        return L10n::t(QStringLiteral("%d guardados. %d não puderam ser copiados."), m_outcome.copied,
                       m_outcome.failed);
    return L10n::t(QStringLiteral("%d guardados em %@"), m_outcome.copied, QDir::toNativeSeparators(m_folder));
}

QUrl PeldaExport::startFolder()
{
    return QUrl::fromLocalFile(QDir::homePath());
}

void PeldaExport::showDialog()
{
    // A chooser still alive is reused; once destroyed, the pointer reads null and the next export
    // builds another.
    if (m_chooser || !m_engine)
        return;
    QQmlComponent component(m_engine, QUrl(QStringLiteral("qrc:/RodudoVirer/pelda/PeldaExportChooser.qml")));
    m_chooser = component.createWithInitialProperties({{QStringLiteral("owner"), QVariant::fromValue(this)}});
    if (!m_chooser)
        qWarning("[pelda] the export's folder chooser cannot be built: %s", qPrintable(component.errorString()));
}

} // namespace rv
