#include "notes/MarkdownInline.h"

#include <QRegularExpression>
#include <optional>
#include <vector>

namespace rv::MarkdownInline {

namespace {

struct Node
{
    enum class Kind { Text, Code, Delimiter, Emphasis, Strong, Strike, Link, Image };
    Kind kind = Kind::Text;
    QString text;           // Text and Code: the literal; Link: the destination
    QChar delimiter;        // Delimiter: '*', '_' or '~'
    int count = 0;          // Delimiter: characters left in the run
    int originalCount = 0;
    bool canOpen = false;
    bool canClose = false;
    std::vector<Node> children;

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
    node.text = text.mid(start, length);
    if (c == QLatin1Char('_')) {
        node.canOpen = leftFlanking && (!rightFlanking || isPunctuationAt(text, before));
        node.canClose = rightFlanking && (!leftFlanking || isPunctuationAt(text, after));
    } else {
        node.canOpen = leftFlanking;
        node.canClose = rightFlanking;
    }
    return node;
}

void demote(Node &node)
{
    if (node.kind == Node::Kind::Delimiter) {
        node.kind = Node::Kind::Text;
        node.text = QString(node.count, node.delimiter);
    }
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

// Pairs the delimiter runs of one level (the whole line, or one link's text) into emphasis.
void processEmphasis(std::vector<Node> &nodes)
{
    std::size_t i = 0;
    while (i < nodes.size()) {
        Node &closer = nodes[i];
        if (closer.kind != Node::Kind::Delimiter || !closer.canClose) {
            ++i;
            continue;
        }
        std::size_t j = i;
        bool found = false;
        while (j > 0) {
            --j;
            if (matches(nodes[j], closer)) {
                found = true;
                break;
            }
        }
        if (!found) {
            ++i;
            continue;
        }
        const bool tilde = closer.delimiter == QLatin1Char('~');
        const int use = tilde ? closer.count : (closer.count >= 2 && nodes[j].count >= 2 ? 2 : 1);
        Node wrapper;
        wrapper.kind = tilde ? Node::Kind::Strike : (use == 2 ? Node::Kind::Strong : Node::Kind::Emphasis);
        for (std::size_t k = j + 1; k < i; ++k) {
            demote(nodes[k]);
            wrapper.children.push_back(std::move(nodes[k]));
        }
        nodes.erase(nodes.begin() + std::ptrdiff_t(j + 1), nodes.begin() + std::ptrdiff_t(i));
        nodes.insert(nodes.begin() + std::ptrdiff_t(j + 1), std::move(wrapper));
        i = j + 2;
        nodes[j].count -= use;
        nodes[i].count -= use;
        if (nodes[j].count == 0) {
            nodes.erase(nodes.begin() + std::ptrdiff_t(j));
            --i;
        }
        if (nodes[i].count == 0)
            nodes.erase(nodes.begin() + std::ptrdiff_t(i));
    }
    for (Node &node : nodes)
        demote(node);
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
    const auto takeEscaped = [&](QString &out) {
        if (text.at(p) == QLatin1Char('\\') && p + 1 < text.size() && isAsciiPunctuation(text.at(p + 1)))
            ++p;
        out.append(text.at(p++));
    };
    skipBlanks();
    QString destination;
    if (p < text.size() && text.at(p) == QLatin1Char('<')) {
        ++p;
        while (p < text.size() && text.at(p) != QLatin1Char('>')) {
            if (text.at(p) == QLatin1Char('<'))
                return std::nullopt;
            takeEscaped(destination);
        }
        if (p >= text.size())
            return std::nullopt;
        ++p;
    } else {
        int depth = 0;
        while (p < text.size() && !text.at(p).isSpace() && text.at(p).category() != QChar::Other_Control) {
            if (text.at(p) == QLatin1Char('('))
                ++depth;
            else if (text.at(p) == QLatin1Char(')') && depth-- == 0)
                break;
            takeEscaped(destination);
        }
    }
    const qsizetype beforeTitle = p;
    skipBlanks();
    if (p < text.size() && p > beforeTitle) {
        const QChar open = text.at(p);
        const QChar close = open == QLatin1Char('(') ? QLatin1Char(')') : open;
        if (open == QLatin1Char('"') || open == QLatin1Char('\'') || open == QLatin1Char('(')) {
            QString title;
            ++p;
            while (p < text.size() && text.at(p) != close)
                takeEscaped(title);
            if (p >= text.size())
                return std::nullopt;
            ++p;
            skipBlanks();
        }
    }
    if (p >= text.size() || text.at(p) != QLatin1Char(')'))
        return std::nullopt;
    return std::make_pair(p + 1, destination);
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
                appendText(QString(m_text.at(p + 1)));
                p += 2;
            } else if (c == QLatin1Char('`')) {
                p = codeSpan(p);
            } else if (c == QLatin1Char('*') || c == QLatin1Char('_') || c == QLatin1Char('~')) {
                qsizetype end = p;
                while (end < m_text.size() && m_text.at(end) == c)
                    ++end;
                if (c == QLatin1Char('~') && end - p > 2)
                    appendText(m_text.mid(p, end - p));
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
                appendText(QString(c));
                ++p;
            }
        }
        processEmphasis(m_nodes);
        return std::move(m_nodes);
    }

private:
    void appendText(const QString &text)
    {
        // Adjacent literals merge, except the bracket nodes, which a later "]" may still claim.
        const bool bracket = !m_brackets.empty() && m_brackets.back().node + 1 == m_nodes.size();
        if (!m_nodes.empty() && m_nodes.back().kind == Node::Kind::Text && !bracket)
            m_nodes.back().text += text;
        else
            m_nodes.push_back(Node::literal(text));
    }

    // "<scheme:address>" at `at`: a link showing its own address; the position after it.
    std::optional<qsizetype> autolink(qsizetype at)
    {
        static const QRegularExpression pattern(QStringLiteral(R"(<([A-Za-z][A-Za-z0-9+.\-]{1,31}:[^<>\x00-\x20]*)>)"));
        const QRegularExpressionMatch match = pattern.match(m_text, at, QRegularExpression::NormalMatch,
                                                             QRegularExpression::AnchorAtOffsetMatchOption);
        if (!match.hasMatch())
            return std::nullopt;
        Node link;
        link.kind = Node::Kind::Link;
        link.text = match.captured(1);
        link.children.push_back(Node::literal(match.captured(1)));
        m_nodes.push_back(std::move(link));
        return match.capturedEnd();
    }

    qsizetype codeSpan(qsizetype start)
    {
        qsizetype open = start;
        while (open < m_text.size() && m_text.at(open) == QLatin1Char('`'))
            ++open;
        const qsizetype length = open - start;
        qsizetype search = open;
        while (search < m_text.size()) {
            const qsizetype close = m_text.indexOf(QLatin1Char('`'), search);
            if (close < 0)
                break;
            qsizetype end = close;
            while (end < m_text.size() && m_text.at(end) == QLatin1Char('`'))
                ++end;
            if (end - close == length) {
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
            search = end;
        }
        appendText(m_text.mid(start, length));
        return open;
    }

    qsizetype closeBracket(qsizetype at)
    {
        if (m_brackets.empty()) {
            appendText(QStringLiteral("]"));
            return at + 1;
        }
        const Bracket opener = m_brackets.back();
        m_brackets.pop_back();
        const auto target = opener.active ? linkTarget(m_text, at + 1) : std::nullopt;
        if (!target) {
            appendText(QStringLiteral("]"));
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
        // No link inside a link: the brackets before this one can no longer open one.
        if (!opener.image) {
            for (Bracket &earlier : m_brackets) {
                if (!earlier.image)
                    earlier.active = false;
            }
        }
        return target->first;
    }

    const QString &m_text;
    std::vector<Node> m_nodes;
    std::vector<Bracket> m_brackets;
};

void render(const std::vector<Node> &nodes, QString &out, bool insideLink)
{
    for (const Node &node : nodes) {
        switch (node.kind) {
        case Node::Kind::Text:
        case Node::Kind::Delimiter:
            out += node.text.toHtmlEscaped();
            break;
        case Node::Kind::Code:
            out += QStringLiteral("<code>") + node.text.toHtmlEscaped() + QStringLiteral("</code>");
            break;
        case Node::Kind::Emphasis:
            out += QStringLiteral("<i>");
            render(node.children, out, insideLink);
            out += QStringLiteral("</i>");
            break;
        case Node::Kind::Strong:
            out += QStringLiteral("<b>");
            render(node.children, out, insideLink);
            out += QStringLiteral("</b>");
            break;
        case Node::Kind::Strike:
            out += QStringLiteral("<s>");
            render(node.children, out, insideLink);
            out += QStringLiteral("</s>");
            break;
        case Node::Kind::Image:
            render(node.children, out, insideLink);
            break;
        case Node::Kind::Link:
            if (insideLink) {
                render(node.children, out, true);
                break;
            }
            out += QStringLiteral("<a href=\"") + node.text.toHtmlEscaped() + QStringLiteral("\">");
            render(node.children, out, true);
            out += QStringLiteral("</a>");
            break;
        }
    }
}

} // namespace

QString toRichText(const QString &markdown)
{
    QString out;
    render(Parser(markdown).parse(), out, false);
    return QStringLiteral("<span style=\"white-space:pre-wrap\">") + out + QStringLiteral("</span>");
}

} // namespace rv::MarkdownInline
