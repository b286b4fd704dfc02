#include "automation/Sensitive.h"

#include <QRegularExpression>
#include <algorithm>
#include <utility>

namespace rv::Sensitive {

namespace {

struct Rule
{
    Category category;
    const char *pattern;
};

// Word boundaries are written \b below. A word character is a letter, a decimal digit, a
// combining mark or "_": PCRE's own \b does not count marks as word characters, so \b is spelt
// out with look-arounds when the rules are compiled.
const Rule rules[] = {
    {Category::Cpf, R"(\b\d{3}\.?\d{3}\.?\d{3}-?\d{2}\b)"},
    {Category::Cnpj, R"(\b\d{2}\.?\d{3}\.?\d{3}/?\d{4}-?\d{2}\b)"},
    {Category::Card, R"(\b\d{4}[ -]?\d{4}[ -]?\d{4}[ -]?\d{1,4}\b)"},
    {Category::Email, R"(\b[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,}\b)"},
    {Category::Jwt, R"(\beyJ[A-Za-z0-9_-]{6,}\.[A-Za-z0-9_-]{6,}\.[A-Za-z0-9_-]{6,}\b)"},
    // Secret, publishable and restricted API keys.
    {Category::ApiKey, R"(\b(?:sk|pk|rk)-[A-Za-z0-9]{16,}\b)"},
    // GitHub personal, OAuth, user-to-server, server-to-server and refresh tokens.
    {Category::ApiKey, R"(\bgh[pousr]_[A-Za-z0-9]{20,}\b)"},
    // AWS access key ids.
    {Category::ApiKey, R"(\bAKIA[A-Z0-9]{16}\b)"},
    // Slack bot, app, user, refresh and workspace tokens.
    {Category::ApiKey, R"(\bxox[baprs]-[A-Za-z0-9-]{10,}\b)"},
    {Category::PrivateKey, R"(-----BEGIN (?:[A-Z ]+ )?PRIVATE KEY-----)"},
    {Category::Secret, R"((?i)\b(?:api[_-]?key|secret|token|password|passwd|bearer)\b\s*[:=]\s*\S{6,})"},
};

const QString wordBoundary = QStringLiteral(R"((?:(?<=[\p{L}\p{Nd}\p{M}_])(?![\p{L}\p{Nd}\p{M}_])|(?<![\p{L}\p{Nd}\p{M}_])(?=[\p{L}\p{Nd}\p{M}_])))");

struct CompiledRule
{
    Category category;
    QRegularExpression expression;
};

const QList<CompiledRule> &compiled()
{
    static const QList<CompiledRule> list = [] {
        QList<CompiledRule> result;
        for (const Rule &rule : rules) {
            QString pattern = QString::fromUtf8(rule.pattern);
            pattern.replace(QLatin1String(R"(\b)"), wordBoundary);
            QRegularExpression expression(pattern, QRegularExpression::UseUnicodePropertiesOption);
            // A rule that does not compile is left out; the others stay in use.
            if (!expression.isValid())
                continue;
            expression.optimize();
            result.append({rule.category, std::move(expression)});
        }
        return result;
    }();
    return list;
}

const std::pair<Category, const char *> labels[] = {
    {Category::Cpf, "CPF"},          {Category::Cnpj, "CNPJ"},
    {Category::Card, "cartão"},      {Category::Email, "e-mail"},
    {Category::ApiKey, "chave de API"}, {Category::Jwt, "token JWT"},
    {Category::PrivateKey, "chave privada"}, {Category::Secret, "segredo"},
};

} // namespace

QString label(Category category)
{
    for (const auto &[each, text] : labels) {
        if (each == category)
            return QString::fromUtf8(text);
    }
    return {};
}

std::optional<Category> categoryFromLabel(const QString &label)
{
    for (const auto &[each, text] : labels) {
        if (QString::fromUtf8(text) == label)
            return each;
    }
    return std::nullopt;
}

QList<Detection> detections(const QString &text)
{
    QList<Detection> found;
    for (const CompiledRule &rule : compiled()) {
        QRegularExpressionMatchIterator matches = rule.expression.globalMatch(text);
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            found.append({match.capturedStart(), match.capturedLength(), rule.category});
        }
    }
    // Equal starts keep rule order, so the earlier rule wins an overlap.
    std::stable_sort(found.begin(), found.end(), [](const Detection &a, const Detection &b) { return a.start < b.start; });

    QList<Detection> kept;
    for (const Detection &detection : std::as_const(found)) {
        if (kept.isEmpty() || detection.start >= kept.last().end())
            kept.append(detection);
    }
    return kept;
}

} // namespace rv::Sensitive
