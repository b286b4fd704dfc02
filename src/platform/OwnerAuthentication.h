#pragma once
#include <QObject>
#include <QString>
#include <functional>

namespace rv {

// Proof that the person at the desktop owns the account, asked before a locked note opens.
// The program's answer is a prompt for the account password checked through PAM
// (PasswordOwnerAuthentication); tests hand in a fake.
class OwnerAuthentication
{
public:
    using Answer = std::function<void(bool owner)>;

    virtual ~OwnerAuthentication() = default;

    // Asks, showing `reason` (a Portuguese interface text) in the language in force. `answer` runs
    // exactly once on the main thread: true only when the owner was authenticated; false on
    // cancel, a wrong password, or at once when the desktop cannot check passwords. It is dropped
    // when `context` is destroyed first.
    virtual void authenticate(const QString &reason, QObject *context, Answer answer) = 0;
};

} // namespace rv
