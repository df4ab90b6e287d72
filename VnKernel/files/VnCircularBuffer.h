#pragma once

#include <QIODevice>
#include <QMutex>
#include <QSemaphore>

#include <cstdint>
#include <exception>
#include <memory>

class QThread;

// A bounded byte ring between one producer thread and one consumer thread. A read blocks until
// it has all it asked for or the producer has closed the ring; a write blocks while the ring is
// full. `close` marks the end of the stream; `Abort` ends it for both sides, so that a thread
// blocked on either semaphore returns and later writes fail.
class VnCircularBuffer : public QIODevice
{
public:
    explicit VnCircularBuffer(uint32_t capacity, QObject* parent = nullptr);
    ~VnCircularBuffer() override;

    bool open(OpenMode mode) override;
    void close() override;
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;
    bool atEnd() const override;

    void Abort();
    bool IsAborted() const;

    // For the worker threads at either end of a ring: the text an exception leaves, and the join
    // that raises that text as VnUserException once the thread has finished.
    static QString WorkerErrorText(const std::exception_ptr& error);
    static bool JoinWorker(QThread& thread, const QString& error, int milliseconds);

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    // Released on the empty-to-filled step and by close/Abort; wake-ups, not byte counts.
    QSemaphore mDataAvailable;
    // Released on the full-to-free step and by Abort.
    QSemaphore mSpaceAvailable;
    mutable QMutex mLock;
    std::unique_ptr<char[]> mBuffer;
    const uint32_t mCapacity;
    uint32_t mReadCounter = 0;  // the read index: bytes consumed modulo the capacity
    uint32_t mUsed = 0;
    bool mOpen = false;
    bool mAborted = false;
};
