#pragma once
#include <QByteArray>
#include <QString>
#include <QThreadPool>
#include <functional>

namespace rv {

// Whole-file atomic writes (QSaveFile: the temporary file sits beside its target) on one worker
// thread, in the order they were handed in, so the last content handed in is what stays on disk.
// Failures are dropped: the file keeps its previous content. Destroying the writer waits for the
// writes already handed in.
class SerialFileWriter
{
public:
    SerialFileWriter();
    ~SerialFileWriter();

    SerialFileWriter(const SerialFileWriter &) = delete;
    SerialFileWriter &operator=(const SerialFileWriter &) = delete;

    void write(const QString &path, const QByteArray &bytes);
    // A write whose bytes are made on the worker as well (sealing, encoding), in the same order.
    void write(std::function<void()> writing);
    void waitForDone();

    // The same write on the calling thread; false when nothing was written.
    static bool writeNow(const QString &path, const QByteArray &bytes);

private:
    QThreadPool m_worker;
};

} // namespace rv
