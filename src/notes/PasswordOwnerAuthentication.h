#pragma once
#include "notes/OwnerPasswordPrompt.h"
#include "platform/OwnerAuthentication.h"

#include <QObject>

class QQmlEngine;

namespace rv {

// Owner authentication on this desktop: a modal prompt asks the account password, which the
// system's PAM stack checks on a worker thread. Where passwords cannot be checked (no PAM
// service, no user name) the answer is false at once and nothing is shown.
class PasswordOwnerAuthentication : public QObject, public OwnerAuthentication
{
    Q_OBJECT
public:
    // Whose password is asked, and how it is checked.
    struct Account
    {
        QString user;
        std::function<bool()> available;
        OwnerPasswordPrompt::Check check;

        // The running user, checked through PAM.
        static Account system();
    };

    explicit PasswordOwnerAuthentication(QQmlEngine &engine, Account account = Account::system(),
                                         QObject *parent = nullptr);

    void authenticate(const QString &reason, QObject *context, Answer answer) override;

private:
    QQmlEngine &m_engine;
    Account m_account;
};

} // namespace rv
