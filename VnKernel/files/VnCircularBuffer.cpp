#include "files/VnCircularBuffer.h"

#include "base/VnException.h"

#include <QMutexLocker>
#include <QThread>

#include <climits>
#include <cstring>
#include <new>

VnCircularBuffer::VnCircularBuffer(uint32_t capacity, QObject* parent)
    : QIODevice(parent), mBuffer(new char[capacity]), mCapacity(capacity)
{
    open(QIODevice::ReadWrite);
}

VnCircularBuffer::~VnCircularBuffer() = default;

bool VnCircularBuffer::open(OpenMode mode)
{
    {
        QMutexLocker lock(&mLock);
        mOpen = true;
        mAborted = false;
        mReadCounter = 0;
        mUsed = 0;
    }
    // Unbuffered: the ring is the only buffer, and QIODevice's own is not safe across threads.
    return QIODevice::open(mode | QIODevice::Unbuffered);
}

void VnCircularBuffer::close()
{
    {
        QMutexLocker lock(&mLock);
        mOpen = false;
    }
    mDataAvailable.release();
}

void VnCircularBuffer::Abort()
{
    {
        QMutexLocker lock(&mLock);
        mOpen = false;
        mAborted = true;
    }
    mDataAvailable.release();
    mSpaceAvailable.release();
}

bool VnCircularBuffer::IsAborted() const
{
    QMutexLocker lock(&mLock);
    return mAborted;
}

qint64 VnCircularBuffer::bytesAvailable() const
{
    QMutexLocker lock(&mLock);
    return mUsed + QIODevice::bytesAvailable();
}

bool VnCircularBuffer::atEnd() const
{
    QMutexLocker lock(&mLock);
    return !mOpen && mUsed == 0;
}

qint64 VnCircularBuffer::readData(char* data, qint64 maxSize)
{
    QMutexLocker lock(&mLock);
    qint64 got = 0;
    while (got < maxSize) {
        const uint32_t n = static_cast<uint32_t>(qMin<qint64>(maxSize - got, mUsed));
        if (n > 0) {
            const bool wasFull = mUsed == mCapacity;
            const uint32_t at = mReadCounter % mCapacity;
            const uint32_t first = qMin(n, mCapacity - at);
            std::memcpy(data + got, mBuffer.get() + at, first);
            std::memcpy(data + got + first, mBuffer.get(), n - first);
            mReadCounter = (mReadCounter + n) % mCapacity;
            mUsed -= n;
            got += n;
            if (wasFull)
                mSpaceAvailable.release();
        } else if (!mOpen) {
            break;
        } else {
            lock.unlock();
            mDataAvailable.acquire();
            lock.relock();
        }
    }
    return got == 0 && maxSize > 0 ? -1 : got;
}

qint64 VnCircularBuffer::writeData(const char* data, qint64 size)
{
    QMutexLocker lock(&mLock);
    qint64 written = 0;
    while (written < size) {
        if (mAborted)
            return -1;
        const uint32_t n = static_cast<uint32_t>(qMin<qint64>(size - written, mCapacity - mUsed));
        if (n > 0) {
            const bool wasEmpty = mUsed == 0;
            const uint32_t at = (mReadCounter + mUsed) % mCapacity;
            const uint32_t first = qMin(n, mCapacity - at);
            std::memcpy(mBuffer.get() + at, data + written, first);
            std::memcpy(mBuffer.get(), data + written + first, n - first);
            mUsed += n;
            written += n;
            if (wasEmpty)
                mDataAvailable.release();
        } else {
            lock.unlock();
            mSpaceAvailable.acquire();
            lock.relock();
        }
    }
    return written;
}

QString VnCircularBuffer::WorkerErrorText(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const VnException& exception) {
        return exception.Message();
    } catch (const std::bad_alloc&) {
        return Vn::Kernel::ExceptionText("Not enough memory");
    } catch (...) {
        return Vn::Kernel::ExceptionText("System error: Unexpected error while compressing document part");
    }
}

bool VnCircularBuffer::JoinWorker(QThread& thread, const QString& error, int milliseconds)
{
    const bool finished = thread.wait(milliseconds < 0 ? ULONG_MAX : static_cast<unsigned long>(milliseconds));
    // The text is the worker's until it has finished.
    if (finished && !error.isEmpty())
        throw VnUserException(error);
    return finished;
}
