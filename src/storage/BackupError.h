#pragma once
#include <QString>
#include <exception>
#include <string>

namespace rv {

// The failures of the backup file format. The settings window shows "Senha incorreta" for
// `wrongPassphrase` and its own failure texts for the others.
class BackupError : public std::exception
{
public:
    enum Case {
        badFormat,         // not a backup file of this format, a cut or damaged one, an archive
                           // that is not a dictionary of path to data, an entry that would leave
                           // the destination, or a store file newer than this program reads
        wrongPassphrase,   // the encrypted part does not open with this passphrase's key
        ioFailure,         // sealing gave no bytes (no cipher, no keyring key to seal with), or
                           // the property-list library is missing
    };

    explicit BackupError(Case value) : m_case(value) {}
    Case value() const { return m_case; }
    const char *what() const noexcept override;

private:
    Case m_case;
};

// A file or folder that could not be read, created or written while making or restoring a
// backup, with the system's reason.
class FileError : public std::exception
{
public:
    FileError(QString path, QString reason);
    QString path() const { return m_path; }
    QString reason() const { return m_reason; }
    const char *what() const noexcept override { return m_message.c_str(); }

private:
    QString m_path;
    QString m_reason;
    std::string m_message;
};

// A restore that failed on a file after it had begun writing: the program folder holds part of
// the backup and part of what was there before. Store writes are suspended, so the program must
// restart before anything is saved again (it restarts on its own).
class InterruptedRestore : public FileError
{
public:
    explicit InterruptedRestore(const FileError &cause);
    const char *what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};

} // namespace rv
