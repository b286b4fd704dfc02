#include "ui/FileChooserModel.h"

#include "l10n/L10n.h"
#include "platform/DesktopFileChooser.h"

#include <QDir>
#include <QFileInfo>
#include <QVariantMap>

namespace rv {

FileChooserModel::FileChooserModel(QObject *parent)
    : QObject(parent)
{
}

void FileChooserModel::open(Mode mode, const QString &title, const QUrl &folder, const QString &proposedName,
                            const QString &acceptLabel)
{
    m_mode = mode;
    m_title = title;
    m_acceptLabel = acceptLabel;
    m_opened = true;
    m_selectedFile.clear();
    m_selectedFolder.clear();
    setReplacing(QString());
    setFailure(QString());
    const QString start = folder.isLocalFile() ? folder.toLocalFile() : QString();
    show(QFileInfo(start).isDir() ? start : QDir::homePath());
    setFileName(mode == Mode::SaveFile ? proposedName : QString());
    m_extension = mode == Mode::SaveFile ? proposedName.mid(stemLength(proposedName)) : QString();
    Q_EMIT openedChanged();
    // A folder can always be accepted, a file only once named: a new question may change which.
    Q_EMIT canAcceptChanged();
}

QString FileChooserModel::acceptLabel() const
{
    if (!m_acceptLabel.isEmpty())
        return m_acceptLabel;
    return m_mode == Mode::SaveFile ? L10n::t(QStringLiteral("Salvar")) : L10n::t(QStringLiteral("Abrir"));
}

void FileChooserModel::setFileName(const QString &name)
{
    if (m_fileName == name)
        return;
    m_fileName = name;
    setFailure(QString());
    Q_EMIT fileNameChanged();
    Q_EMIT canAcceptChanged();
}

qsizetype FileChooserModel::stemLength(const QString &name)
{
    const qsizetype lastDot = name.lastIndexOf(QLatin1Char('.'));
    return lastDot > 0 ? lastDot : name.size();
}

bool FileChooserModel::desktopChooser()
{
    return platform::desktopFileChooser();
}

bool FileChooserModel::canAccept() const
{
    return m_mode == Mode::Folder || !m_fileName.trimmed().isEmpty();
}

QString FileChooserModel::replaceQuestion() const
{
    if (m_replacing.isEmpty())
        return QString();
    return L10n::t(QStringLiteral("\"%@\" já existe. Deseja substituí-lo?"), QFileInfo(m_replacing).fileName());
}

void FileChooserModel::show(const QString &folder)
{
    m_folder = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    QDir::Filters filters = QDir::AllDirs | QDir::NoDotAndDotDot;
    if (m_mode != Mode::Folder)
        filters |= QDir::Files;
    m_rows.clear();
    const QFileInfoList entries =
        QDir(m_folder).entryInfoList(filters, QDir::DirsFirst | QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    for (const QFileInfo &entry : entries)
        m_rows.append(QVariantMap{{QStringLiteral("name"), entry.fileName()}, {QStringLiteral("folder"), entry.isDir()}});
    setFailure(QString());
    Q_EMIT folderChanged();
}

void FileChooserModel::choose(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    const QVariantMap entry = m_rows.at(row).toMap();
    if (!entry.value(QStringLiteral("folder")).toBool())
        setFileName(entry.value(QStringLiteral("name")).toString());
}

void FileChooserModel::activate(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    const QVariantMap entry = m_rows.at(row).toMap();
    const QString name = entry.value(QStringLiteral("name")).toString();
    if (entry.value(QStringLiteral("folder")).toBool()) {
        show(m_folder + QLatin1Char('/') + name);
        return;
    }
    setFileName(name);
    if (m_mode == Mode::OpenFile)
        accept();
}

void FileChooserModel::goUp()
{
    if (m_folder != QLatin1String("/"))
        show(QFileInfo(m_folder).absolutePath());
}

void FileChooserModel::goTo(const QString &folder)
{
    if (QFileInfo(folder).isDir())
        show(folder);
}

QString FileChooserModel::target() const
{
    const QString name = withoutRepeatedExtension(m_fileName.trimmed());
    if (name.isEmpty())
        return QString();
    if (name == QLatin1String("~") || name.startsWith(QLatin1String("~/")))
        return QDir::cleanPath(QDir::homePath() + name.mid(1));
    return QDir::cleanPath(QDir(m_folder).absoluteFilePath(name));
}

QString FileChooserModel::withoutRepeatedExtension(const QString &name) const
{
    if (m_extension.isEmpty() || !name.endsWith(m_extension, Qt::CaseInsensitive))
        return name;
    const QString typed = name.chopped(m_extension.size());
    // A name that would be the extension alone keeps both: it is a dot-file's name.
    if (typed.size() > m_extension.size() && typed.endsWith(m_extension, Qt::CaseInsensitive)
        && !typed.chopped(m_extension.size()).endsWith(QLatin1Char('/')))
        return typed;
    return name;
}

void FileChooserModel::accept()
{
    if (!m_opened || !m_replacing.isEmpty())
        return;
    if (m_mode == Mode::Folder) {
        m_selectedFolder = QUrl::fromLocalFile(m_folder);
        finish();
        return;
    }
    const QString path = target();
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    if (info.isDir()) {
        setFileName(QString());
        show(path);
        return;
    }
    if (m_mode == Mode::OpenFile) {
        if (info.isFile())
            finishWithFile(path);
        else
            setFailure(L10n::t(QStringLiteral("Não encontrado")));
        return;
    }
    if (info.exists() || info.isSymLink()) {
        setReplacing(path);
        return;
    }
    if (!QFileInfo(info.absolutePath()).isDir()) {
        setFailure(L10n::t(QStringLiteral("Não encontrado")));
        return;
    }
    finishWithFile(path);
}

void FileChooserModel::answerReplace(bool replace)
{
    if (m_replacing.isEmpty())
        return;
    const QString path = m_replacing;
    setReplacing(QString());
    if (replace)
        finishWithFile(path);
}

QString FileChooserModel::startNewFolder()
{
    setFailure(QString());
    return L10n::t(QStringLiteral("Nova pasta"));
}

bool FileChooserModel::makeFolder(const QString &name)
{
    const QString trimmed = name.trimmed();
    const QString path = QDir::cleanPath(QDir(m_folder).absoluteFilePath(trimmed));
    const bool named = !trimmed.isEmpty() && !trimmed.contains(QLatin1Char('/'));
    if (named && QFileInfo(path).isDir()) {
        setFailure(L10n::t(QStringLiteral("A pasta \"%@\" já existe."), trimmed));
        return false;
    }
    if (!named || QFileInfo::exists(path) || !QDir(m_folder).mkdir(trimmed)) {
        setFailure(L10n::t(QStringLiteral("Não foi possível criar a pasta.")));
        return false;
    }
    show(path);
    return true;
}

void FileChooserModel::putAwayNewFolder()
{
    setFailure(QString());
}

void FileChooserModel::cancel()
{
    if (!m_opened)
        return;
    setReplacing(QString());
    m_opened = false;
    Q_EMIT openedChanged();
    Q_EMIT rejected();
}

void FileChooserModel::finishWithFile(const QString &path)
{
    m_selectedFile = QUrl::fromLocalFile(path);
    m_selectedFolder = QUrl::fromLocalFile(QFileInfo(path).absolutePath());
    finish();
}

void FileChooserModel::finish()
{
    m_opened = false;
    Q_EMIT openedChanged();
    Q_EMIT accepted();
}

void FileChooserModel::setFailure(const QString &failure)
{
    if (m_failure == failure)
        return;
    m_failure = failure;
    Q_EMIT failureChanged();
}

void FileChooserModel::setReplacing(const QString &path)
{
    if (m_replacing == path)
        return;
    m_replacing = path;
    Q_EMIT replaceQuestionChanged();
}

} // namespace rv
