/*
 * Builds the texts that the backup exceptions return from what().
 */
#include "storage/BackupError.h"

namespace rv {

const char *BackupError::what() const noexcept
{
    switch (m_case) {
    case badFormat:
        return "not a backup file of this format";
    case wrongPassphrase:
        return "wrong passphrase";
    case ioFailure:
        return "the backup could not be sealed";
    }
    return "backup failure";
}

// The parameters are moved from first, so the message is built from the members, which are
// declared before it.
FileError::FileError(QString path, QString reason)
    : m_path(std::move(path))
    , m_reason(std::move(reason))
    , m_message((m_path + QStringLiteral(": ") + m_reason).toStdString())
{
}

// Path and reason stay those of the cause; only the message grows.
InterruptedRestore::InterruptedRestore(const FileError &cause)
    : FileError(cause)
    , m_message(std::string(cause.what()) + " (the restore stopped part way; the program must restart)")
{
}

} // namespace rv
