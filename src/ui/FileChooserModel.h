#pragma once
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace rv {

// The program's own file chooser, for a desktop whose theme brings none (a bare X server, a
// desktop without a GTK or portal theme): one folder at a time, its subfolders first, and what
// the chooser gives back. The answer is always the folder shown joined with the typed name (a
// file), or the folder shown itself (a folder): never a row that is merely highlighted. Saving
// over an existing file asks first. The proposed name's extension stays in the field after the
// stem a user types over; a name typed with that extension already keeps it once.
class FileChooserModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Mode mode READ mode NOTIFY openedChanged)
    Q_PROPERTY(bool opened READ opened NOTIFY openedChanged)
    Q_PROPERTY(QString title READ title NOTIFY openedChanged)
    Q_PROPERTY(QString acceptLabel READ acceptLabel NOTIFY openedChanged)
    Q_PROPERTY(QString folder READ folder NOTIFY folderChanged)
    // One map per row: "name" and "folder" (a bool). Hidden entries are left out; in folder mode
    // only folders are listed.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY folderChanged)
    Q_PROPERTY(QString fileName READ fileName WRITE setFileName NOTIFY fileNameChanged)
    // How much of the name, from its start, the field selects when the chooser opens.
    Q_PROPERTY(int nameStemLength READ nameStemLength NOTIFY fileNameChanged)
    Q_PROPERTY(bool canAccept READ canAccept NOTIFY canAcceptChanged)
    // The question shown while saving would replace an existing file; empty otherwise.
    Q_PROPERTY(QString replaceQuestion READ replaceQuestion NOTIFY replaceQuestionChanged)
    // Why the last new folder could not be made, while its field is out; empty otherwise.
    Q_PROPERTY(QString failure READ failure NOTIFY failureChanged)
    // The answer, set just before `accepted`.
    Q_PROPERTY(QUrl selectedFile READ selectedFile NOTIFY accepted)
    Q_PROPERTY(QUrl selectedFolder READ selectedFolder NOTIFY accepted)
    // Whether the desktop's own chooser shows instead (see platform/DesktopFileChooser.h).
    Q_PROPERTY(bool desktopChooser READ desktopChooser CONSTANT)
public:
    enum class Mode { SaveFile, OpenFile, Folder };
    Q_ENUM(Mode)

    explicit FileChooserModel(QObject *parent = nullptr);

    // Opens in `folder` (the home folder when it is not one), with `proposedName` in the name
    // field when saving. An empty `acceptLabel` is the mode's own ("Salvar", "Abrir").
    Q_INVOKABLE void open(rv::FileChooserModel::Mode mode, const QString &title, const QUrl &folder,
                          const QString &proposedName = QString(), const QString &acceptLabel = QString());

    Mode mode() const { return m_mode; }
    bool opened() const { return m_opened; }
    QString title() const { return m_title; }
    QString acceptLabel() const;
    QString folder() const { return m_folder; }
    QVariantList rows() const { return m_rows; }
    QString fileName() const { return m_fileName; }
    void setFileName(const QString &name);
    int nameStemLength() const { return int(stemLength(m_fileName)); }
    // The name without its extension, as the desktop's choosers select it, so that a name typed
    // over the selection keeps the extension: up to the last dot ("archive.tar" of
    // "archive.tar.gz"); all of a name without a dot and of a dot-file.
    static qsizetype stemLength(const QString &name);
    bool canAccept() const;
    QString replaceQuestion() const;
    QString failure() const { return m_failure; }
    QUrl selectedFile() const { return m_selectedFile; }
    QUrl selectedFolder() const { return m_selectedFolder; }
    static bool desktopChooser();

    // A click on a row: a file's name goes into the name field.
    Q_INVOKABLE void choose(int row);
    // A double click or Enter on a row: a folder opens; a file is chosen, and opened when the
    // chooser opens files.
    Q_INVOKABLE void activate(int row);
    Q_INVOKABLE void goUp();
    Q_INVOKABLE void goTo(const QString &folder);
    // The accept button or Enter in the name field. The name may be a path, relative to the folder
    // shown or absolute; a name that leads to a folder opens it instead.
    Q_INVOKABLE void accept();
    // The answer to the replace question.
    Q_INVOKABLE void answerReplace(bool replace);
    // "Nova pasta": the name its fresh field proposes. Why an earlier new folder could not be
    // made belongs to the earlier field and goes.
    Q_INVOKABLE QString startNewFolder();
    // Makes the folder inside the one shown and opens it; false (with `failure`) when it cannot.
    Q_INVOKABLE bool makeFolder(const QString &name);
    // The new folder's field put away: why its folder could not be made goes with it.
    Q_INVOKABLE void putAwayNewFolder();
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void openedChanged();
    void folderChanged();
    void fileNameChanged();
    void canAcceptChanged();
    void replaceQuestionChanged();
    void failureChanged();
    void accepted();
    void rejected();

private:
    void show(const QString &folder);
    QString target() const;
    // `name` without the proposed extension at its end when what comes before ends with it too
    // (in any case): the extension typed over the stem, and the one the field kept.
    QString withoutRepeatedExtension(const QString &name) const;
    void finishWithFile(const QString &path);
    void finish();
    void setFailure(const QString &failure);
    void setReplacing(const QString &path);

    Mode m_mode = Mode::OpenFile;
    bool m_opened = false;
    QString m_title;
    QString m_acceptLabel;
    QString m_folder;
    QVariantList m_rows;
    QString m_fileName;
    // The proposed name's extension with its dot; empty when it had none.
    QString m_extension;
    QString m_replacing;
    QString m_failure;
    QUrl m_selectedFile;
    QUrl m_selectedFolder;
};

} // namespace rv
