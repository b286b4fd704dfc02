// The ports tab's tool output: the socket listing (lsof), then after a NUL byte the process
// listing (ps), parsed and classified as a scan does.
#include "ports/PortClassifier.h"
#include "ports/PortScan.h"

#include <QStringDecoder>
#include <cstddef>
#include <cstdint>

namespace {

// The scan reads tool output as UTF-8 and takes invalid output as empty.
QString utf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    return decoder.hasError() ? QString() : text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype split = bytes.indexOf('\0');
    const QString sockets = utf8(split < 0 ? bytes : bytes.left(split));
    const QString processes = split < 0 ? QString() : utf8(bytes.mid(split + 1));
    const QHash<qint32, QString> commandLines = rv::PortScan::parseCommandLines(processes);
    for (const rv::PortEntry &entry : rv::PortScan::parse(sockets))
        rv::PortClassifier::classify(commandLines.value(entry.pid, entry.command), entry.port, entry.command);
    return 0;
}
