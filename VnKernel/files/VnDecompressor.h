#pragma once

#include "files/VnCircularBuffer.h"

#include <QString>
#include <QThread>

class VnContainerEntry;

// Decrypts and inflates a container entry into its ring. The ring is closed on every way out, so
// a reader never waits for bytes that will not come; an error is kept as text for Wait.
class VnDecompressorThread : public QThread
{
public:
    VnDecompressorThread(VnCircularBuffer* output, VnContainerEntry* entry);

    // Joins the thread (milliseconds, -1 for no time-out); raises VnUserException with the
    // thread's error once it has finished with one.
    bool Wait(int milliseconds = -1);

    QString error;

protected:
    void run() override;

private:
    VnCircularBuffer* mOutput;
    VnContainerEntry* mEntry;
};

// A device from which an entry's uncompressed bytes are read while a worker thread makes them.
// `close` by the reader ends its interest: a worker still writing stops, is joined, and its error
// (if it failed before) is raised. Destroyed without `close`, it stops and joins the worker.
class VnDecompressor : public VnCircularBuffer
{
public:
    static constexpr uint32_t kCapacity = 32768;

    explicit VnDecompressor(VnContainerEntry* entry, uint32_t capacity = kCapacity, QObject* parent = nullptr);
    ~VnDecompressor() override;

    void close() override;
    VnDecompressorThread& Thread() { return mThread; }

private:
    VnDecompressorThread mThread;
};
