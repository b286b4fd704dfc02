#pragma once
#include <QList>
#include <QString>
#include <optional>

// Finds pieces of a copied text that look like personal or secret data, so that the clipboard
// watcher can keep such texts out of the history.
namespace rv::Sensitive {

enum class Category { Cpf, Cnpj, Card, Email, ApiKey, Jwt, PrivateKey, Secret };

// The category's label ("CPF", "cartão", ...); labels exist in Portuguese only.
QString label(Category category);
std::optional<Category> categoryFromLabel(const QString &label);

struct Detection
{
    // UTF-16 positions in the examined text.
    qsizetype start = 0;
    qsizetype length = 0;
    Category category = Category::Secret;

    qsizetype end() const { return start + length; }
    bool operator==(const Detection &) const = default;
};

// Ordered by position, without overlaps; empty when nothing sensitive was found. Safe from any
// thread; the rules are compiled once per process.
QList<Detection> detections(const QString &text);

} // namespace rv::Sensitive
