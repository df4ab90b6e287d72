#include "base/VnBlockPool.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {

constexpr size_t kWord = sizeof(void*);
constexpr size_t kHeader = (sizeof(VnBlockPool::Chunk) + kWord - 1) / kWord * kWord;

inline VnBlockPool::Chunk*& ChunkOf(void* block)
{
    return reinterpret_cast<VnBlockPool::Chunk**>(block)[-1];
}

}  // namespace

VnBlockPool::VnBlockPool(size_t blockSize)
    : mBlockSize(std::max(kWord, (blockSize + kWord - 1) / kWord * kWord)),
      mBlocksPerChunk((ChunkSize - kHeader) / (mBlockSize + kWord))
{
}

VnBlockPool::~VnBlockPool()
{
    // Chunks still in use are left alone: their blocks may outlive the pool's owner.
}

size_t VnBlockPool::ChunkCount() const
{
    std::lock_guard<VnRecursiveMutex> lock(mMutex);
    return mChunkCount;
}

size_t VnBlockPool::BlocksInUse() const
{
    std::lock_guard<VnRecursiveMutex> lock(mMutex);
    size_t count = 0;
    for (Chunk* chunk = mFirst; chunk; chunk = chunk->next)
        count += chunk->inUse;
    return count;
}

void* VnBlockPool::AllocateLarge(size_t size)
{
    void* raw = std::malloc(size + kWord);
    if (!raw)
        throw std::bad_alloc();
    void* block = static_cast<char*>(raw) + kWord;
    ChunkOf(block) = nullptr;
    return block;
}

void VnBlockPool::FreeLarge(void* block) noexcept
{
    std::free(static_cast<char*>(block) - kWord);
}

void* VnBlockPool::AllocateLocked()
{
    Chunk* chunk = mFirst;
    if (!chunk || !chunk->freeList)
        chunk = NewChunk();
    void* block = chunk->freeList;
    chunk->freeList = *static_cast<void**>(block);
    ++chunk->inUse;
    if (!chunk->freeList && chunk->next) {
        Unlink(chunk);
        PushBack(chunk);
    }
    return block;
}

void VnBlockPool::FreeLocked(Chunk* chunk, void* block) noexcept
{
    const bool wasFull = chunk->freeList == nullptr;
    *static_cast<void**>(block) = chunk->freeList;
    chunk->freeList = block;
    if (--chunk->inUse == 0) {
        Unlink(chunk);
        --mChunkCount;
        std::free(chunk);
    } else if (wasFull && chunk != mFirst) {
        Unlink(chunk);
        PushFront(chunk);
    }
}

VnBlockPool::Chunk* VnBlockPool::NewChunk()
{
    auto* chunk = static_cast<Chunk*>(std::malloc(ChunkSize));
    if (!chunk)
        throw std::bad_alloc();
    chunk->pool = this;
    chunk->inUse = 0;
    chunk->freeList = nullptr;
    char* base = reinterpret_cast<char*>(chunk) + kHeader;
    const size_t stride = mBlockSize + kWord;
    // Thread the free list so blocks go out in address order.
    for (size_t i = mBlocksPerChunk; i-- > 0;) {
        void* block = base + i * stride + kWord;
        ChunkOf(block) = chunk;
        *static_cast<void**>(block) = chunk->freeList;
        chunk->freeList = block;
    }
    PushFront(chunk);
    ++mChunkCount;
    return chunk;
}

void VnBlockPool::Unlink(Chunk* chunk) noexcept
{
    *chunk->previousLink = chunk->next;
    if (chunk->next)
        chunk->next->previousLink = chunk->previousLink;
    else
        mLastLink = chunk->previousLink;
}

void VnBlockPool::PushFront(Chunk* chunk) noexcept
{
    chunk->next = mFirst;
    chunk->previousLink = &mFirst;
    if (mFirst)
        mFirst->previousLink = &chunk->next;
    else
        mLastLink = &chunk->next;
    mFirst = chunk;
}

void VnBlockPool::PushBack(Chunk* chunk) noexcept
{
    chunk->next = nullptr;
    chunk->previousLink = mLastLink;
    *mLastLink = chunk;
    mLastLink = &chunk->next;
}
