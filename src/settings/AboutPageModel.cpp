/*
 * Builds the about page's texts and carries out its buttons. The constructor settles which rows
 * show: it checks the page address once and builds the feedback link once as a trial, both from
 * dependencies that then stay as they are. Opening a link goes through the workspace, whose answer
 * reaches a callback that sets or clears one of the two notices. The setters signal only on a real
 * change, and a change of language makes the translated texts be read again.
 */
#include "settings/AboutPageModel.h"

#include "l10n/L10n.h"
#include "l10n/LanguageWatch.h"
#include "platform/Workspace.h"
#include "settings/FeedbackMail.h"

#include <QSysInfo>

namespace rv {

namespace {

QUrl productPageUrl(const QString &address)
{
    // Strict parsing makes a malformed address invalid instead of repairing it. Plain http or a
    // missing host gives the empty URL too, which hides the row.
    const QUrl page(address, QUrl::StrictMode);
    if (!page.isValid() || page.scheme() != QLatin1String("https") || page.host().isEmpty())
        return {};
    return page;
}

} // namespace

AboutPageModel::Maker AboutPageModel::Maker::ofThisBuild()
{
    return {QStringLiteral(RV_PRODUCT_PAGE), QStringLiteral(RV_SUPPORT_EMAIL), QStringLiteral(RV_BUILD_NUMBER)};
}

AboutPageModel::Dependencies AboutPageModel::standardDependencies(const QString &version)
{
    return {Maker::ofThisBuild(), Workspace::system(), version, QSysInfo::prettyProductName()};
}

// The later members are computed from m_dependencies, so it must stay declared before them in the
// class.
AboutPageModel::AboutPageModel(Dependencies dependencies, QObject *parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
    , m_productPage(productPageUrl(m_dependencies.maker.productPage))
    , m_feedbackShown(feedbackLink().isValid())
{
    connect(&LanguageWatch::shared(), &LanguageWatch::languageChanged, this, &AboutPageModel::languageChanged);
}

QString AboutPageModel::versionLine() const
{
    return L10n::t(QStringLiteral("Versão %@ · macOS 14+"), m_dependencies.version);
}

QString AboutPageModel::linkNotice() const
{
    // Without its scheme the address still starts with the slashes before the host: "//host/app"
    // is shown as "host/app".
    QString address = m_productPage.toDisplayString(QUrl::RemoveScheme | QUrl::StripTrailingSlash);
    if (address.startsWith(QLatin1String("//")))
        address.remove(0, 2);
    return L10n::t(QStringLiteral("Não foi possível abrir o site. Acesse %@ no seu navegador."), address);
}

void AboutPageModel::openProductPage()
{
    if (m_productPage.isEmpty())
        return;
    m_dependencies.workspace.openAnswering(m_productPage, this, [this](bool taken) { setLinkFailed(!taken); });
}

void AboutPageModel::showWhatsNew()
{
    if (m_dependencies.showWhatsNew)
        m_dependencies.showWhatsNew();
}

QUrl AboutPageModel::feedbackLink() const
{
    return feedbackMail::link(m_dependencies.maker.supportEmail, m_dependencies.version,
                              m_dependencies.maker.buildNumber, m_dependencies.system);
}

void AboutPageModel::sendFeedback()
{
    // Cleared before each try, so a second failure in a row signals again and the notice does not
    // outlast a mail that opens.
    setFeedbackCopied(false);
    const QUrl link = feedbackLink();
    if (link.isEmpty())
        return;
    m_dependencies.workspace.openAnswering(link, this, [this](bool taken) {
        if (taken)
            return;
        if (m_dependencies.copyText)
            m_dependencies.copyText(m_dependencies.maker.supportEmail + QStringLiteral("\n\n")
                                    + feedbackMail::body(m_dependencies.version, m_dependencies.maker.buildNumber,
                                                         m_dependencies.system));
        setFeedbackCopied(true);
    });
}

void AboutPageModel::setLinkFailed(bool failed)
{
    if (failed == m_linkFailed)
        return;
    m_linkFailed = failed;
    Q_EMIT linkFailedChanged();
}

void AboutPageModel::setFeedbackCopied(bool copied)
{
    if (copied == m_feedbackCopied)
        return;
    m_feedbackCopied = copied;
    Q_EMIT feedbackCopiedChanged();
}

} // namespace rv
