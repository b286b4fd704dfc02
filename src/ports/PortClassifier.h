#pragma once
#include <QSet>
#include <QString>
#include <span>

namespace rv::PortClassifier {

struct Rule
{
    const char *needle; // lower case
    const char *label;
    const char *icon;
    bool isWeb;
};

struct Classification
{
    QString label;
    QString icon;
    bool isWeb = false;
};

// The 34 framework and server rules; the first match wins, so their order matters.
std::span<const Rule> rules();
// Ports that the language fallbacks never take as web servers.
const QSet<int> &nonHTTPPorts();

// Whether `needle` occurs in `text` as a word: a letter or number at the needle's edge needs a
// non-alphanumeric neighbour (or the text's end) on that side.
bool wordMatch(const QString &text, const QString &needle);

Classification classify(const QString &command, int port, const QString &fallback);

} // namespace rv::PortClassifier
