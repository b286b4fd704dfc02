#include "notes/OwnerPasswordPrompt.h"

#include "l10n/L10n.h"
#include "l10n/LanguageWatch.h"

namespace rv {

OwnerPasswordPrompt::OwnerPasswordPrompt(QString reason, QString account, Check check, QObject *parent)
    : QObject(parent)
    , m_reason(std::move(reason))
    , m_account(std::move(account))
    , m_check(std::move(check))
{
    connect(&LanguageWatch::shared(), &LanguageWatch::languageChanged, this, &OwnerPasswordPrompt::textsChanged);
}

QString OwnerPasswordPrompt::reason() const
{
    return L10n::t(m_reason);
}

QString OwnerPasswordPrompt::cancelText() const
{
    return L10n::t("Cancelar");
}

QString OwnerPasswordPrompt::confirmText() const
{
    return L10n::t("Desbloquear");
}

QString OwnerPasswordPrompt::checkingText() const
{
    return m_checking ? L10n::t("Verificando a senha…") : QString();
}

QString OwnerPasswordPrompt::refusal() const
{
    return m_rejected ? L10n::t("A senha não foi aceita. Tente de novo.") : QString();
}

bool OwnerPasswordPrompt::canConfirm(const QString &password) const
{
    return !m_checking && !m_finished && !password.isEmpty();
}

void OwnerPasswordPrompt::confirm(const QString &password)
{
    if (!canConfirm(password))
        return;
    m_checking = true;
    Q_EMIT checkingChanged();
    if (m_rejected) {
        m_rejected = false;
        Q_EMIT refusalChanged();
    }
    m_check(m_account, password.toUtf8()).then(this, [this](bool owner) { answer(owner); });
}

void OwnerPasswordPrompt::cancel()
{
    finish(false);
}

void OwnerPasswordPrompt::answer(bool owner)
{
    if (owner || m_finished) {
        finish(owner);
        return;
    }
    m_checking = false;
    Q_EMIT checkingChanged();
    if (!m_rejected) {
        m_rejected = true;
        Q_EMIT refusalChanged();
    }
}

void OwnerPasswordPrompt::finish(bool owner)
{
    if (m_finished)
        return;
    m_finished = true;
    if (m_checking) {
        m_checking = false;
        Q_EMIT checkingChanged();
    }
    Q_EMIT finished(owner);
}

} // namespace rv
