#pragma once
#include <QByteArray>
#include <QFuture>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace rv {

// The modal prompt for the account password that proves the owner before a locked note opens:
// its texts and its state. One prompt per request; it answers once through `finished`: true when
// the check accepted a password, false on cancel. A rejected password says so and leaves the
// prompt open for another try.
class OwnerPasswordPrompt : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made for each authentication request")
    Q_PROPERTY(QString reason READ reason NOTIFY textsChanged)
    Q_PROPERTY(QString account READ account CONSTANT)
    Q_PROPERTY(QString cancelText READ cancelText NOTIFY textsChanged)
    Q_PROPERTY(QString confirmText READ confirmText NOTIFY textsChanged)
    Q_PROPERTY(bool checking READ checking NOTIFY checkingChanged)
    // Tells that a password is being checked, which takes seconds when it is wrong; empty otherwise.
    Q_PROPERTY(QString checkingText READ checkingText NOTIFY checkingChanged)
    // Why the last password did not open the note; empty until one was rejected.
    Q_PROPERTY(QString refusal READ refusal NOTIFY refusalChanged)
public:
    // Checks a password of the account away from the main thread.
    using Check = std::function<QFuture<bool>(const QString &account, QByteArray password)>;

    OwnerPasswordPrompt(QString reason, QString account, Check check, QObject *parent = nullptr);

    // The caller gives the reason as an interface text, in Portuguese; it shows in the language in
    // force. The account name is the user's data.
    QString reason() const;
    QString account() const { return m_account; }
    QString cancelText() const;
    QString confirmText() const;
    bool checking() const { return m_checking; }
    QString checkingText() const;
    QString refusal() const;

    Q_INVOKABLE bool canConfirm(const QString &password) const;
    Q_INVOKABLE void confirm(const QString &password);
    // Also while a check runs: its result is then ignored.
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    // The interface language changed.
    void textsChanged();
    void checkingChanged();
    void refusalChanged();
    void finished(bool owner);

private:
    void answer(bool owner);
    void finish(bool owner);

    QString m_reason;
    QString m_account;
    Check m_check;
    bool m_checking = false;
    bool m_rejected = false;
    bool m_finished = false;
};

} // namespace rv
