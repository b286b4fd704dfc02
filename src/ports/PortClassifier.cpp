#include "ports/PortClassifier.h"

namespace rv::PortClassifier {

namespace {

constexpr Rule kRules[] = {
    {"vite", "Vite", "bolt.fill", true},
    {"next-server", "Next.js", "n.square.fill", true},
    {"/next/", "Next.js", "n.square.fill", true},
    {"next dev", "Next.js", "n.square.fill", true},
    {"nuxt", "Nuxt", "globe", true},
    {"astro", "Astro", "sparkles", true},
    {"remix", "Remix", "globe", true},
    {"gatsby", "Gatsby", "globe", true},
    {"storybook", "Storybook", "book.fill", true},
    {"react-scripts", "React", "globe", true},
    {"vue-cli-service", "Vue", "globe", true},
    {"ng serve", "Angular", "globe", true},
    {"@angular", "Angular", "globe", true},
    {"webpack", "Webpack", "shippingbox.fill", true},
    {"esbuild", "esbuild", "bolt.fill", true},
    {"rails", "Rails", "globe", true},
    {"puma", "Rails/Puma", "globe", true},
    {"gunicorn", "Gunicorn", "globe", true},
    {"uvicorn", "Uvicorn", "globe", true},
    {"runserver", "Django", "globe", true},
    {"django", "Django", "globe", true},
    {"flask", "Flask", "globe", true},
    {"artisan serve", "Laravel", "globe", true},
    {"php -s", "PHP", "globe", true},
    {"postgres", "PostgreSQL", "cylinder.fill", false},
    {"redis", "Redis", "cylinder.fill", false},
    {"mysqld", "MySQL", "cylinder.fill", false},
    {"mariadb", "MariaDB", "cylinder.fill", false},
    {"mongod", "MongoDB", "cylinder.fill", false},
    {"memcached", "Memcached", "cylinder.fill", false},
    {"elasticsearch", "Elasticsearch", "cylinder.fill", false},
    {"ollama", "Ollama", "brain.head.profile", false},
    {"com.docker", "Docker", "shippingbox.fill", false},
    {"docker", "Docker", "shippingbox.fill", false},
};

struct LanguageFallback
{
    const char *needle;
    const char *label;
    const char *icon;
};

constexpr LanguageFallback kLanguages[] = {
    {"node", "Node", "globe"},
    {"python", "Python", "globe"},
    {"ruby", "Ruby", "globe"},
    {"java", "Java", "cup.and.saucer.fill"},
};

bool isAlphanumeric(QChar c)
{
    return c.isLetterOrNumber();
}

} // namespace

std::span<const Rule> rules()
{
    return kRules;
}

const QSet<int> &nonHTTPPorts()
{
    static const QSet<int> ports{5432, 6379, 6380, 3306, 27017, 9092, 2181, 11211, 1433, 5672, 9042};
    return ports;
}

bool wordMatch(const QString &text, const QString &needle)
{
    if (needle.isEmpty())
        return false;
    const bool needsBefore = isAlphanumeric(needle.front());
    const bool needsAfter = isAlphanumeric(needle.back());
    qsizetype from = 0;
    while (true) {
        const qsizetype at = text.indexOf(needle, from, Qt::CaseSensitive);
        if (at < 0)
            return false;
        const qsizetype end = at + needle.size();
        const bool beforeOk = !needsBefore || at == 0 || !isAlphanumeric(text.at(at - 1));
        const bool afterOk = !needsAfter || end == text.size() || !isAlphanumeric(text.at(end));
        if (beforeOk && afterOk)
            return true;
        from = end;
    }
}

Classification classify(const QString &command, int port, const QString &fallback)
{
    const QString lowered = command.toLower();
    for (const Rule &rule : kRules) {
        if (wordMatch(lowered, QLatin1String(rule.needle)))
            return {QString::fromUtf8(rule.label), QString::fromUtf8(rule.icon), rule.isWeb};
    }
    const bool web = !nonHTTPPorts().contains(port);
    for (const LanguageFallback &language : kLanguages) {
        if (wordMatch(lowered, QLatin1String(language.needle)))
            return {QString::fromUtf8(language.label), QString::fromUtf8(language.icon), web};
    }
    return {fallback, QStringLiteral("terminal.fill"), false};
}

} // namespace rv::PortClassifier
