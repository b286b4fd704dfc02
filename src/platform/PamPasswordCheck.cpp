#include "platform/PamPasswordCheck.h"

#include <QFileInfo>

#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <security/pam_appl.h>
#include <unistd.h>

namespace rv::pam {

namespace {

// Answers every hidden prompt of the stack with the password; visible prompts get an empty
// answer and messages none. PAM frees the answers; the password copies are wiped first by PAM's
// own modules, and ours is wiped by the caller.
int converse(int count, const pam_message **messages, pam_response **responses, void *data)
{
    if (count <= 0 || !responses)
        return PAM_CONV_ERR;
    auto *answers = static_cast<pam_response *>(std::calloc(std::size_t(count), sizeof(pam_response)));
    if (!answers)
        return PAM_BUF_ERR;
    const auto *password = static_cast<const QByteArray *>(data);
    for (int i = 0; i < count; ++i) {
        if (messages[i]->msg_style == PAM_PROMPT_ECHO_OFF)
            answers[i].resp = strndup(password->constData(), std::size_t(password->size()));
        else if (messages[i]->msg_style == PAM_PROMPT_ECHO_ON)
            answers[i].resp = strdup("");
        if ((messages[i]->msg_style == PAM_PROMPT_ECHO_OFF || messages[i]->msg_style == PAM_PROMPT_ECHO_ON)
            && !answers[i].resp) {
            for (int j = 0; j < i; ++j)
                std::free(answers[j].resp);
            std::free(answers);
            return PAM_BUF_ERR;
        }
    }
    *responses = answers;
    return PAM_SUCCESS;
}

} // namespace

QString currentUser()
{
    const passwd *entry = getpwuid(getuid());
    return entry && entry->pw_name ? QString::fromLocal8Bit(entry->pw_name) : QString();
}

bool available(const Service &service)
{
    if (!service.configFolder.isEmpty())
        return QFileInfo::exists(service.configFolder + QLatin1Char('/') + service.name);
    for (const char *folder : {"/etc/pam.d/", "/usr/lib/pam.d/", "/usr/share/pam.d/"}) {
        if (QFileInfo::exists(QLatin1String(folder) + service.name))
            return true;
    }
    return false;
}

bool checkPassword(const QString &user, const QByteArray &password, const Service &service)
{
    if (user.isEmpty() || password.isEmpty() || password.contains('\0') || !available(service))
        return false;
    const pam_conv conversation{converse, const_cast<QByteArray *>(&password)};
    pam_handle_t *handle = nullptr;
    const QByteArray name = service.name.toLocal8Bit();
    const QByteArray account = user.toLocal8Bit();
    const QByteArray folder = service.configFolder.toLocal8Bit();
    const int started = pam_start_confdir(name.constData(), account.constData(), &conversation,
                                          folder.isEmpty() ? nullptr : folder.constData(), &handle);
    if (started != PAM_SUCCESS)
        return false;
    const int result = pam_authenticate(handle, PAM_SILENT | PAM_DISALLOW_NULL_AUTHTOK);
    pam_end(handle, result);
    return result == PAM_SUCCESS;
}

} // namespace rv::pam
