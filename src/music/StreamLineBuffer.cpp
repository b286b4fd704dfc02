#include "music/StreamLineBuffer.h"

#include <QStringDecoder>

namespace rv {

namespace {

bool isBlank(const QString &line)
{
    for (const QChar c : line) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t'))
            return false;
    }
    return true;
}

} // namespace

StreamLineBuffer::StreamLineBuffer(qsizetype maxLineBytes)
    : m_maxLineBytes(maxLineBytes)
{
}

QStringList StreamLineBuffer::append(const QByteArray &chunk)
{
    m_data.append(chunk);
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype end = m_data.indexOf('\n'); end >= 0; end = m_data.indexOf('\n', start)) {
        const QByteArrayView bytes(m_data.constData() + start, end - start);
        start = end + 1;
        if (m_discarding) {
            m_discarding = false;
            continue;
        }
        if (bytes.size() > m_maxLineBytes)
            continue;
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString line = decoder.decode(bytes);
        if (decoder.hasError() || isBlank(line))
            continue;
        lines.append(std::move(line));
    }
    m_data.remove(0, start);
    if (m_data.size() > m_maxLineBytes) {
        m_data.clear();
        m_discarding = true;
    }
    return lines;
}

} // namespace rv
