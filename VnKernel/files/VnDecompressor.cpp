#include "files/VnDecompressor.h"

#include "files/VnContainerEntry.h"
#include "files/VnContainerReader.h"

VnDecompressorThread::VnDecompressorThread(VnCircularBuffer* output, VnContainerEntry* entry)
    : mOutput(output), mEntry(entry)
{
    setObjectName(QStringLiteral("VnDecompressorThread"));
}

bool VnDecompressorThread::Wait(int milliseconds)
{
    return VnCircularBuffer::JoinWorker(*this, error, milliseconds);
}

void VnDecompressorThread::run()
{
    try {
        const VnContainerSettings settings = mEntry->container->Settings();
        mEntry->DecompressTo(mOutput, settings.password);
    } catch (...) {
        // A failure caused by the reader leaving early is not an error of the part.
        if (!mOutput->IsAborted())
            error = VnCircularBuffer::WorkerErrorText(std::current_exception());
    }
    // The end of the stream on every way out, so that the reader does not wait for more.
    mOutput->close();
}

VnDecompressor::VnDecompressor(VnContainerEntry* entry, uint32_t capacity, QObject* parent)
    : VnCircularBuffer(capacity, parent), mThread(this, entry)
{
    mThread.start(QThread::InheritPriority);
}

VnDecompressor::~VnDecompressor()
{
    Abort();
    mThread.wait();
}

void VnDecompressor::close()
{
    if (QThread::currentThread() == &mThread) {
        VnCircularBuffer::close();
        return;
    }
    // The reader is done: a worker still writing stops instead of blocking on a full ring.
    Abort();
    mThread.Wait(-1);
}
