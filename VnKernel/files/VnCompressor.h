#pragma once

#include "files/VnCircularBuffer.h"

#include <QByteArray>
#include <QString>
#include <QThread>

#include <cstdint>

// Compresses the bytes of its ring as they arrive. An error is kept as text; Wait raises it on
// the caller's thread.
class VnCompressorThread : public QThread
{
public:
    explicit VnCompressorThread(VnCircularBuffer* input);

    // Joins the thread (milliseconds, -1 for no time-out); raises VnUserException with the
    // thread's error once it has finished with one.
    bool Wait(int milliseconds = -1);

    // Results, valid after the thread has finished.
    QByteArray data;
    uint32_t method = 0;
    uint32_t crc = 0xFFFFFFFF;
    uint32_t size = 0;
    QString error;

protected:
    void run() override;

private:
    VnCircularBuffer* mInput;
};

// A device whose bytes are deflated on a worker thread while they are written: `close` ends the
// stream, waits for the worker and raises its error; the results are then in Thread(). Destroyed
// without `close` (the writer failed), it stops and joins the worker. When the worker fails, later
// writes fail instead of blocking.
class VnCompressor : public VnCircularBuffer
{
public:
    static constexpr uint32_t kCapacity = 32768;

    explicit VnCompressor(QObject* parent = nullptr);
    ~VnCompressor() override;

    void close() override;
    VnCompressorThread& Thread() { return mThread; }

private:
    VnCompressorThread mThread;
};
