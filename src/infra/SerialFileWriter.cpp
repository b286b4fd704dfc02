#include "infra/SerialFileWriter.h"

#include "infra/StoreWrites.h"

namespace rv {

SerialFileWriter::SerialFileWriter()
{
    m_worker.setMaxThreadCount(1);
}

SerialFileWriter::~SerialFileWriter()
{
    m_worker.waitForDone();
}

void SerialFileWriter::write(const QString &path, const QByteArray &bytes)
{
    m_worker.start([path, bytes] { writeNow(path, bytes); });
}

void SerialFileWriter::write(std::function<void()> writing)
{
    m_worker.start(std::move(writing));
}

void SerialFileWriter::waitForDone()
{
    m_worker.waitForDone();
}

bool SerialFileWriter::writeNow(const QString &path, const QByteArray &bytes)
{
    return StoreWrites::writeAtomically(path, bytes);
}

} // namespace rv
