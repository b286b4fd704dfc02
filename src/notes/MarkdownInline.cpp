#include "notes/MarkdownInline.h"

#include <QHash>
#include <QRegularExpression>
#include <array>
#include <optional>
#include <vector>

namespace rv::MarkdownInline {

namespace {

enum class Emphasis { Italic, Bold, Strike };

struct Node
{
    enum class Kind { Text, Code, Delimiter, Link, Image };
    Kind kind = Kind::Text;
    QString text;           // Text and Code: the literal; Link: the destination
    QChar delimiter;        // Delimiter: '*', '_' or '~'
    int count = 0;          // Delimiter: characters left in the run
    int originalCount = 0;
    bool canOpen = false;
    bool canClose = false;
    // Delimiter: the emphasis its characters closed, shown before what is left of the run, and
    // the emphasis they opened, shown after it. Each match wraps the ones made before it, so
    // the closes are shown in the order made and the opens in reverse.
    std::vector<Emphasis> closes;
    std::vector<Emphasis> opens;
    std::vector<Node> children; // Link and Image: the text

    static Node literal(QString text)
    {
        Node node;
        node.text = std::move(text);
        return node;
    }
};

struct Bracket
{
    std::size_t node;       // index of the "[" or "![" text node
    bool image;
    bool active = true;
};

bool isPunctuation(QChar c)
{
    return c.isPunct() || c.isSymbol();
}

// The characters at which the parser may have something other than plain text to read.
bool mayStartMarkup(QChar c)
{
    static const QString markup = QStringLiteral("\\`*_~![]<");
    return markup.contains(c);
}

bool isAsciiPunctuation(QChar c)
{
    return c.unicode() < 128 && isPunctuation(c);
}

// The space and line ends around a run count as white space, as the start and end of the line do.
bool isWhiteAt(const QString &text, qsizetype at)
{
    return at < 0 || at >= text.size() || text.at(at).isSpace();
}

bool isPunctuationAt(const QString &text, qsizetype at)
{
    return at >= 0 && at < text.size() && isPunctuation(text.at(at));
}

Node delimiterRun(const QString &text, qsizetype start, qsizetype length)
{
    const QChar c = text.at(start);
    const qsizetype before = start - 1;
    const qsizetype after = start + length;
    const bool leftFlanking = !isWhiteAt(text, after)
        && (!isPunctuationAt(text, after) || isWhiteAt(text, before) || isPunctuationAt(text, before));
    const bool rightFlanking = !isWhiteAt(text, before)
        && (!isPunctuationAt(text, before) || isWhiteAt(text, after) || isPunctuationAt(text, after));
    Node node;
    node.kind = Node::Kind::Delimiter;
    node.delimiter = c;
    node.count = node.originalCount = int(length);
    if (c == QLatin1Char('_')) {
        node.canOpen = leftFlanking && (!rightFlanking || isPunctuationAt(text, before));
        node.canClose = rightFlanking && (!leftFlanking || isPunctuationAt(text, after));
    } else {
        node.canOpen = leftFlanking;
        node.canClose = rightFlanking;
    }
    return node;
}

bool matches(const Node &opener, const Node &closer)
{
    if (opener.kind != Node::Kind::Delimiter || !opener.canOpen || opener.delimiter != closer.delimiter)
        return false;
    if (closer.delimiter == QLatin1Char('~'))
        return opener.count == closer.count;
    // A run that can both open and close pairs only when the sum of the lengths is not a
    // multiple of three, unless both are.
    if ((opener.canClose || closer.canOpen) && (opener.originalCount + closer.originalCount) % 3 == 0
        && !(opener.originalCount % 3 == 0 && closer.originalCount % 3 == 0))
        return false;
    return true;
}

// Where the search for an opener of `closer` may stop for good: every closer of the same
// character, the same run length modulo 3 and the same ability to open matches the same
// openers, so once one of them found none below it, the next one need not look there again.
std::size_t bottomSlot(const Node &closer)
{
    if (closer.delimiter == QLatin1Char('~'))
        return std::size_t(12 + closer.count - 1);
    const std::size_t character = closer.delimiter == QLatin1Char('*') ? 0 : 6;
    return character + (closer.canOpen ? 3 : 0) + std::size_t(closer.originalCount % 3);
}

// Pairs the delimiter runs of one level (the whole line, or one link's text) into emphasis,
// walking a list of the runs still open to pairing; a run between a pair leaves the list. Each
// run is passed over a bounded number of times, so the line costs in proportion to its length.
void processEmphasis(std::vector<Node> &nodes)
{
    constexpr std::ptrdiff_t none = -1;
    std::vector<std::ptrdiff_t> previous(nodes.size(), none);
    std::vector<std::ptrdiff_t> next(nodes.size(), none);
    std::ptrdiff_t first = none;
    std::ptrdiff_t last = none;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].kind != Node::Kind::Delimiter)
            continue;
        const auto at = std::ptrdiff_t(i);
        previous[i] = last;
        if (last == none)
            first = at;
        else
            next[std::size_t(last)] = at;
        last = at;
    }
    const auto unlink = [&](std::ptrdiff_t at) {
        const std::ptrdiff_t before = previous[std::size_t(at)];
        const std::ptrdiff_t after = next[std::size_t(at)];
        if (before != none)
            next[std::size_t(before)] = after;
        if (after != none)
            previous[std::size_t(after)] = before;
    };
    std::array<std::ptrdiff_t, 14> bottom;
    bottom.fill(none);

    std::ptrdiff_t closerAt = first;
    while (closerAt != none) {
        Node &closer = nodes[std::size_t(closerAt)];
        if (!closer.canClose) {
            closerAt = next[std::size_t(closerAt)];
            continue;
        }
        std::ptrdiff_t &stopAt = bottom[bottomSlot(closer)];
        std::ptrdiff_t openerAt = previous[std::size_t(closerAt)];
        while (openerAt > stopAt && !matches(nodes[std::size_t(openerAt)], closer))
            openerAt = previous[std::size_t(openerAt)];
        if (openerAt <= stopAt) {
            stopAt = closerAt - 1;
            const std::ptrdiff_t after = next[std::size_t(closerAt)];
            if (!closer.canOpen)
                unlink(closerAt);
            closerAt = after;
            continue;
        }
        Node &opener = nodes[std::size_t(openerAt)];
        const bool tilde = closer.delimiter == QLatin1Char('~');
        const int use = tilde ? closer.count : (closer.count >= 2 && opener.count >= 2 ? 2 : 1);
        const Emphasis emphasis = tilde ? Emphasis::Strike : (use == 2 ? Emphasis::Bold : Emphasis::Italic);
        opener.opens.push_back(emphasis);
        closer.closes.push_back(emphasis);
        for (std::ptrdiff_t inside = next[std::size_t(openerAt)]; inside != closerAt; inside = next[std::size_t(inside)])
            unlink(inside);
        opener.count -= use;
        closer.count -= use;
        if (opener.count == 0)
            unlink(openerAt);
        if (closer.count == 0) {
            const std::ptrdiff_t after = next[std::size_t(closerAt)];
            unlink(closerAt);
            closerAt = after;
        }
    }
}

// `text` with each backslash before ASCII punctuation dropped.
QString unescaped(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype p = 0; p < text.size(); ++p) {
        if (text.at(p) == QLatin1Char('\\') && p + 1 < text.size() && isAsciiPunctuation(text.at(p + 1)))
            ++p;
        out.append(text.at(p));
    }
    return out;
}

// Appends `text` with the characters that mean something in HTML written as entities, as
// QString::toHtmlEscaped does, without a copy of its own.
void appendEscaped(QString &out, QStringView text)
{
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '"':
            out += QLatin1String("&quot;");
            break;
        default:
            out += c;
        }
    }
}

// The destination (and optional title) of an inline link, from the "(" at `at`; the position
// after the closing ")" and the unescaped destination, or none.
std::optional<std::pair<qsizetype, QString>> linkTarget(const QString &text, qsizetype at)
{
    if (at >= text.size() || text.at(at) != QLatin1Char('('))
        return std::nullopt;
    qsizetype p = at + 1;
    const auto skipBlanks = [&] {
        while (p < text.size() && (text.at(p) == QLatin1Char(' ') || text.at(p) == QLatin1Char('\t')))
            ++p;
    };
    // Steps over one character, or over a backslash and the punctuation it escapes.
    const auto skipEscaped = [&] {
        if (text.at(p) == QLatin1Char('\\') && p + 1 < text.size() && isAsciiPunctuation(text.at(p + 1)))
            ++p;
        ++p;
    };
    skipBlanks();
    qsizetype destinationStart = p;
    qsizetype destinationEnd = p;
    if (p < text.size() && text.at(p) == QLatin1Char('<')) {
        destinationStart = ++p;
        while (p < text.size() && text.at(p) != QLatin1Char('>')) {
            if (text.at(p) == QLatin1Char('<'))
                return std::nullopt;
            skipEscaped();
        }
        if (p >= text.size())
            return std::nullopt;
        destinationEnd = p++;
    } else {
        // Nested parentheses go no deeper than 32, so that a line of "[](" does not scan to
        // its end from every bracket.
        constexpr int deepestParentheses = 32;
        int depth = 0;
        while (p < text.size() && !text.at(p).isSpace() && text.at(p).category() != QChar::Other_Control) {
            if (text.at(p) == QLatin1Char('(') && ++depth > deepestParentheses)
                return std::nullopt;
            if (text.at(p) == QLatin1Char(')') && depth-- == 0)
                break;
            skipEscaped();
        }
        destinationEnd = p;
    }
    const qsizetype beforeTitle = p;
    skipBlanks();
    if (p < text.size() && p > beforeTitle) {
        const QChar open = text.at(p);
        const QChar close = open == QLatin1Char('(') ? QLatin1Char(')') : open;
        if (open == QLatin1Char('"') || open == QLatin1Char('\'') || open == QLatin1Char('(')) {
            ++p;
            while (p < text.size() && text.at(p) != close) {
                // A title in parentheses holds no unescaped "(".
                if (open == QLatin1Char('(') && text.at(p) == QLatin1Char('('))
                    return std::nullopt;
                skipEscaped();
            }
            if (p >= text.size())
                return std::nullopt;
            ++p;
            skipBlanks();
        }
    }
    if (p >= text.size() || text.at(p) != QLatin1Char(')'))
        return std::nullopt;
    return std::make_pair(p + 1, unescaped(QStringView(text).mid(destinationStart, destinationEnd - destinationStart)));
}

class Parser
{
public:
    explicit Parser(const QString &text) : m_text(text) {}

    std::vector<Node> parse()
    {
        qsizetype p = 0;
        while (p < m_text.size()) {
            const QChar c = m_text.at(p);
            if (c == QLatin1Char('\\') && p + 1 < m_text.size() && isAsciiPunctuation(m_text.at(p + 1))) {
                appendText(QStringView(m_text).mid(p + 1, 1));
                p += 2;
            } else if (c == QLatin1Char('`')) {
                p = codeSpan(p);
            } else if (c == QLatin1Char('*') || c == QLatin1Char('_') || c == QLatin1Char('~')) {
                qsizetype end = p;
                while (end < m_text.size() && m_text.at(end) == c)
                    ++end;
                if (c == QLatin1Char('~') && end - p > 2)
                    appendText(QStringView(m_text).mid(p, end - p));
                else
                    m_nodes.push_back(delimiterRun(m_text, p, end - p));
                p = end;
            } else if (c == QLatin1Char('!') && p + 1 < m_text.size() && m_text.at(p + 1) == QLatin1Char('[')) {
                m_brackets.push_back({m_nodes.size(), true});
                m_nodes.push_back(Node::literal(QStringLiteral("![")));
                p += 2;
            } else if (c == QLatin1Char('[')) {
                m_brackets.push_back({m_nodes.size(), false});
                m_nodes.push_back(Node::literal(QStringLiteral("[")));
                ++p;
            } else if (c == QLatin1Char(']')) {
                p = closeBracket(p);
            } else if (const std::optional<qsizetype> end = c == QLatin1Char('<') ? autolink(p) : std::nullopt) {
                p = *end;
            } else {
                // This character and the plain ones after it, as they are.
                qsizetype plainEnd = p + 1;
                while (plainEnd < m_text.size() && !mayStartMarkup(m_text.at(plainEnd)))
                    ++plainEnd;
                appendText(QStringView(m_text).mid(p, plainEnd - p));
                p = plainEnd;
            }
        }
        processEmphasis(m_nodes);
        return std::move(m_nodes);
    }

private:
    void appendText(QStringView text)
    {
        // Adjacent literals merge, except the bracket nodes, which a later "]" may still claim.
        const bool bracket = !m_brackets.empty() && m_brackets.back().node + 1 == m_nodes.size();
        if (!m_nodes.empty() && m_nodes.back().kind == Node::Kind::Text && !bracket)
            m_nodes.back().text += text;
        else
            m_nodes.push_back(Node::literal(text.toString()));
    }

    // "<scheme:address>" at `at`: a link showing its own address; the position after it.
    std::optional<qsizetype> autolink(qsizetype at)
    {
        // The address holds no "<", ">", space or control character, so the candidate ends at the
        // first of them; the pattern then reads only that much of the line.
        qsizetype end = at + 1;
        while (end < m_text.size() && m_text.at(end) != QLatin1Char('>') && m_text.at(end) != QLatin1Char('<')
               && m_text.at(end).unicode() > 0x20)
            ++end;
        if (end == m_text.size() || m_text.at(end) != QLatin1Char('>'))
            return std::nullopt;
        static const QRegularExpression pattern(QStringLiteral(R"(^<([A-Za-z][A-Za-z0-9+.\-]{1,31}:[^<>\x00-\x20]*)>$)"));
        const QRegularExpressionMatch match = pattern.match(QStringView(m_text).mid(at, end + 1 - at));
        if (!match.hasMatch())
            return std::nullopt;
        Node link;
        link.kind = Node::Kind::Link;
        link.text = match.captured(1);
        link.children.push_back(Node::literal(match.captured(1)));
        m_nodes.push_back(std::move(link));
        return end + 1;
    }

    qsizetype backtickRunEnd(qsizetype start) const
    {
        qsizetype end = start;
        while (end < m_text.size() && m_text.at(end) == QLatin1Char('`'))
            ++end;
        return end;
    }

    // Where the last run of backticks of each length begins, found once per line: an opening run
    // with no run of its length after it is shown as typed without searching the rest of the
    // line for a closer again.
    const QHash<qsizetype, qsizetype> &lastBacktickRuns()
    {
        if (!m_lastBacktickRuns) {
            m_lastBacktickRuns.emplace();
            for (qsizetype start = m_text.indexOf(QLatin1Char('`')); start >= 0;) {
                const qsizetype end = backtickRunEnd(start);
                m_lastBacktickRuns->insert(end - start, start);
                start = m_text.indexOf(QLatin1Char('`'), end);
            }
        }
        return *m_lastBacktickRuns;
    }

    qsizetype codeSpan(qsizetype start)
    {
        const qsizetype open = backtickRunEnd(start);
        const qsizetype length = open - start;
        if (lastBacktickRuns().value(length, -1) < open) {
            appendText(QStringView(m_text).mid(start, length));
            return open;
        }
        // A run of the same length follows: the first one closes the span.
        qsizetype close = open;
        qsizetype end = open;
        do {
            close = m_text.indexOf(QLatin1Char('`'), end);
            end = backtickRunEnd(close);
        } while (end - close != length);
        QString code = m_text.mid(open, close - open);
        if (code.size() >= 2 && code.startsWith(QLatin1Char(' ')) && code.endsWith(QLatin1Char(' '))
            && !code.trimmed().isEmpty())
            code = code.mid(1, code.size() - 2);
        Node node;
        node.kind = Node::Kind::Code;
        node.text = code;
        m_nodes.push_back(std::move(node));
        return end;
    }

    qsizetype closeBracket(qsizetype at)
    {
        if (m_brackets.empty()) {
            appendText(u"]");
            return at + 1;
        }
        const Bracket opener = m_brackets.back();
        m_brackets.pop_back();
        const auto target = opener.active ? linkTarget(m_text, at + 1) : std::nullopt;
        if (!target) {
            appendText(u"]");
            return at + 1;
        }
        Node link;
        link.kind = opener.image ? Node::Kind::Image : Node::Kind::Link;
        link.text = target->second;
        link.children.assign(std::make_move_iterator(m_nodes.begin() + std::ptrdiff_t(opener.node + 1)),
                             std::make_move_iterator(m_nodes.end()));
        m_nodes.erase(m_nodes.begin() + std::ptrdiff_t(opener.node), m_nodes.end());
        processEmphasis(link.children);
        m_nodes.push_back(std::move(link));
        // No link inside a link: the brackets before this one can no longer open one. Below an
        // inactive one, all are inactive already.
        if (!opener.image) {
            for (auto earlier = m_brackets.rbegin(); earlier != m_brackets.rend(); ++earlier) {
                if (earlier->image)
                    continue;
                if (!earlier->active)
                    break;
                earlier->active = false;
            }
        }
        return target->first;
    }

    const QString &m_text;
    std::vector<Node> m_nodes;
    std::vector<Bracket> m_brackets;
    std::optional<QHash<qsizetype, qsizetype>> m_lastBacktickRuns;
};

QLatin1String tag(Emphasis emphasis, bool closing)
{
    static const QLatin1String opening[] = {QLatin1String("<i>"), QLatin1String("<b>"), QLatin1String("<s>")};
    static const QLatin1String closingTags[] = {QLatin1String("</i>"), QLatin1String("</b>"), QLatin1String("</s>")};
    return (closing ? closingTags : opening)[int(emphasis)];
}

void render(const std::vector<Node> &nodes, QString &out, bool insideLink)
{
    for (const Node &node : nodes) {
        switch (node.kind) {
        case Node::Kind::Text:
            appendEscaped(out, node.text);
            break;
        case Node::Kind::Delimiter:
            for (const Emphasis emphasis : node.closes)
                out += tag(emphasis, true);
            for (int i = 0; i < node.count; ++i)
                out += node.delimiter;
            for (auto emphasis = node.opens.rbegin(); emphasis != node.opens.rend(); ++emphasis)
                out += tag(*emphasis, false);
            break;
        case Node::Kind::Code:
            out += QLatin1String("<code>");
            appendEscaped(out, node.text);
            out += QLatin1String("</code>");
            break;
        case Node::Kind::Image:
            render(node.children, out, insideLink);
            break;
        case Node::Kind::Link:
            if (insideLink) {
                render(node.children, out, true);
                break;
            }
            out += QLatin1String("<a href=\"");
            appendEscaped(out, node.text);
            out += QLatin1String("\">");
            render(node.children, out, true);
            out += QStringLiteral("</a>");
            break;
        }
    }
}

} // namespace

QString toRichText(const QString &markdown)
{
    QString out = QStringLiteral("<span style=\"white-space:pre-wrap\">");
    out.reserve(out.size() + markdown.size() * 2);
    render(Parser(markdown).parse(), out, false);
    return out + QLatin1String("</span>");
}

} // namespace rv::MarkdownInline
