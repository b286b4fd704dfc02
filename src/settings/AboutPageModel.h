#pragma once
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace rv {

class Workspace;

// The about page of one settings window: the maker's web page, the release notes and the feedback
// mail, with the two notices that say when the page or the mail could not be opened. A row whose
// address this build lacks is not shown.
class AboutPageModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the settings window's model")
    Q_PROPERTY(QString version READ version CONSTANT)
    // "Versão 1.0.0 · Linux".
    Q_PROPERTY(QString versionLine READ versionLine NOTIFY languageChanged)
    // The web page's host, under its row; empty hides the row.
    Q_PROPERTY(QString productHost READ productHost CONSTANT)
    Q_PROPERTY(bool feedbackShown READ feedbackShown CONSTANT)
    // The last try to open the web page failed; a later success clears it.
    Q_PROPERTY(bool linkFailed READ linkFailed NOTIFY linkFailedChanged)
    Q_PROPERTY(QString linkNotice READ linkNotice NOTIFY languageChanged)
    // No mail application took the last feedback mail, so it went to the clipboard.
    Q_PROPERTY(bool feedbackCopied READ feedbackCopied NOTIFY feedbackCopiedChanged)
public:
    // What belongs to the maker, fixed when the program is built.
    struct Maker
    {
        // An https address.
        QString productPage;
        QString supportEmail;
        QString buildNumber;

        static Maker ofThisBuild();
    };

    struct Dependencies
    {
        Maker maker;
        Workspace &workspace;
        QString version;
        // The system's own name, as the mail gives it.
        QString system;
        // Puts a text on the clipboard as the program's own copy.
        std::function<void(const QString &)> copyText = {};
        std::function<void()> showWhatsNew = {};
    };

    // This build's addresses, the desktop's workspace, the running version and system; no copy
    // and no release notes.
    static Dependencies standardDependencies(const QString &version);

    AboutPageModel(Dependencies dependencies, QObject *parent = nullptr);

    QString version() const { return m_dependencies.version; }
    QString versionLine() const;
    QString productHost() const { return m_productPage.host(); }
    bool feedbackShown() const { return m_feedbackShown; }
    bool linkFailed() const { return m_linkFailed; }
    QString linkNotice() const;
    bool feedbackCopied() const { return m_feedbackCopied; }

    Q_INVOKABLE void openProductPage();
    Q_INVOKABLE void showWhatsNew();
    // Opens the feedback mail; when nothing takes it, copies the address and the body instead.
    Q_INVOKABLE void sendFeedback();

Q_SIGNALS:
    void languageChanged();
    void linkFailedChanged();
    void feedbackCopiedChanged();

private:
    void setLinkFailed(bool failed);
    void setFeedbackCopied(bool copied);
    QUrl feedbackLink() const;

    Dependencies m_dependencies;
    // Empty when the build has no usable address.
    QUrl m_productPage;
    bool m_feedbackShown;
    bool m_linkFailed = false;
    bool m_feedbackCopied = false;
};

} // namespace rv
