#include "files/VnCompressor.h"

#include "files/VnEntryCompressor.h"

VnCompressorThread::VnCompressorThread(VnCircularBuffer* input) : mInput(input)
{
    setObjectName(QStringLiteral("VnCompressorThread"));
}

bool VnCompressorThread::Wait(int milliseconds)
{
    return VnCircularBuffer::JoinWorker(*this, error, milliseconds);
}

void VnCompressorThread::run()
{
    try {
        VnEntryCompressor compressor;
        VnEntryCompressor::Result result = compressor.CompressDevice(mInput);
        data = std::move(result.data);
        method = result.method;
        crc = result.crc;
        size = result.size;
    } catch (...) {
        error = VnCircularBuffer::WorkerErrorText(std::current_exception());
        // Nobody drains the ring now: the writer's next write fails instead of blocking.
        mInput->Abort();
    }
}

VnCompressor::VnCompressor(QObject* parent) : VnCircularBuffer(kCapacity, parent), mThread(this)
{
    mThread.start(QThread::InheritPriority);
}

VnCompressor::~VnCompressor()
{
    // A writer that gave up without close: end the input so the worker finishes, then join it.
    Abort();
    mThread.wait();
}

void VnCompressor::close()
{
    VnCircularBuffer::close();
    mThread.Wait(-1);
}
