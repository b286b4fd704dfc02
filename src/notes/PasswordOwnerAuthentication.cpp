#include "notes/PasswordOwnerAuthentication.h"

#include "platform/PamPasswordCheck.h"

#include <QGuiApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QWindow>
#include <QtConcurrent/QtConcurrentRun>
#include <cstring>

namespace rv {

PasswordOwnerAuthentication::Account PasswordOwnerAuthentication::Account::system()
{
    return {pam::currentUser(), [] { return pam::available(); },
            [](const QString &user, QByteArray password) {
                return QtConcurrent::run([user, password = std::move(password)]() mutable {
                    const bool owner = pam::checkPassword(user, password);
                    // The only copy left: clear it before it is freed.
                    std::memset(password.data(), 0, std::size_t(password.size()));
                    return owner;
                });
            }};
}

PasswordOwnerAuthentication::PasswordOwnerAuthentication(QQmlEngine &engine, Account account, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_account(std::move(account))
{
}

void PasswordOwnerAuthentication::authenticate(const QString &reason, QObject *context, Answer answer)
{
    const QPointer<QObject> guard(context);
    const auto deliver = [guard, bound = context != nullptr, answer = std::move(answer)](bool owner) {
        if (!bound || guard)
            answer(owner);
    };
    if (m_account.user.isEmpty() || !m_account.available()) {
        deliver(false);
        return;
    }
    auto *prompt = new OwnerPasswordPrompt(reason, m_account.user, m_account.check, this);
    QQmlComponent component(&m_engine, QUrl(QStringLiteral("qrc:/RodudoVirer/notes/OwnerPasswordDialog.qml")));
    QObject *dialog = component.isError()
        ? nullptr
        : component.createWithInitialProperties(
              {{QStringLiteral("prompt"), QVariant::fromValue(prompt)},
               // The window the user asked from: the prompt opens over it and stays above it.
               {QStringLiteral("transientParent"), QVariant::fromValue(QGuiApplication::focusWindow())}});
    if (!dialog) {
        delete prompt;
        deliver(false);
        return;
    }
    dialog->setParent(this);
    prompt->setParent(dialog);
    connect(prompt, &OwnerPasswordPrompt::finished, this, [dialog, deliver](bool owner) {
        dialog->deleteLater();
        deliver(owner);
    });
}

} // namespace rv
