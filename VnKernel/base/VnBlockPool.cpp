#include "base/VnBlockPool.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <new>

namespace {

constexpr size_t kWord = sizeof(void*);
constexpr size_t kHeader = (sizeof(VnBlockPool::Chunk) + kWord - 1) / kWord * kWord;

inline VnBlockPool::Chunk*& ChunkOf(void* block)
{
    return reinterpret_cast<VnBlockPool::Chunk**>(block)[-1];
}

// The link of a free block, in a chunk's free list or a thread's cache.
inline void*& NextOf(void* block)
{
    return *static_cast<void**>(block);
}

std::atomic<uint64_t> gNextPoolId{1};

}  // namespace

VnBlockPool::VnBlockPool(size_t blockSize)
    : mId(gNextPoolId.fetch_add(1, std::memory_order_relaxed)),
      mBlockSize(std::max(kWord, (blockSize + kWord - 1) / kWord * kWord)),
      mBlocksPerChunk((ChunkSize - kHeader) / (mBlockSize + kWord))
{
}

VnBlockPool::~VnBlockPool()
{
    CacheSlot& slot = mThreadCache.table[mId % CacheSlots];
    if (slot.poolId == mId) {
        DrainSlot(slot, 0);
        slot.poolId = 0;
    }
    // Chunks still in use are left alone: their blocks must not be freed after this.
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

void VnBlockPool::ReleaseThreadCache() noexcept
{
    for (CacheSlot& slot : mThreadCache.table) {
        DrainSlot(slot, 0);
        slot.poolId = 0;
    }
}

void* VnBlockPool::AllocateLarge(size_t size)
{
    if (size > SIZE_MAX - kWord)
        throw std::bad_alloc();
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

// Returns blocks from the head of the slot until keep remain.
void VnBlockPool::DrainSlot(CacheSlot& slot, uint32_t keep) noexcept
{
    if (slot.count <= keep)
        return;
    void* block = slot.head;
    // A slot holds blocks of one pool only.
    VnBlockPool* pool = ChunkOf(block)->pool;
    std::lock_guard<VnRecursiveMutex> lock(pool->mMutex);
    for (; slot.count > keep; --slot.count) {
        void* next = NextOf(block);
        pool->FreeLocked(ChunkOf(block), block);
        block = next;
    }
    slot.head = block;
}

void VnBlockPool::RegisterThreadExit() noexcept
{
    struct ThreadExit
    {
        ~ThreadExit()
        {
            ReleaseThreadCache();
            mThreadCache.finished = true;
        }
    };
    static thread_local ThreadExit threadExit;
    (void)threadExit;
}

// This thread's slot for the pool, taken over from another pool if need be; none once the
// thread's cache has been drained at its exit.
VnBlockPool::CacheSlot* VnBlockPool::BindSlot() noexcept
{
    ThreadCache& cache = mThreadCache;
    if (cache.finished)
        return nullptr;
    CacheSlot& slot = cache.table[mId % CacheSlots];
    if (slot.poolId != mId) {
        DrainSlot(slot, 0);
        RegisterThreadExit();
        slot.poolId = mId;
    }
    return &slot;
}

void* VnBlockPool::AllocateSlow(size_t size)
{
    if (size > mBlockSize || mBlocksPerChunk == 0)
        return AllocateLarge(size);
    // The fast path found the slot empty or bound to another pool.
    CacheSlot* slot = BindSlot();
    std::lock_guard<VnRecursiveMutex> lock(mMutex);
    void* list = nullptr;
    if (!slot) {
        TakeLocked(list, 1);
        return list;
    }
    slot->count = static_cast<uint32_t>(TakeLocked(list, CacheBatch) - 1);
    slot->head = NextOf(list);
    return list;
}

void VnBlockPool::FreeSlow(void* block) noexcept
{
    CacheSlot* slot = BindSlot();
    if (!slot) {
        std::lock_guard<VnRecursiveMutex> lock(mMutex);
        FreeLocked(ChunkOf(block), block);
        return;
    }
    if (slot->count >= CacheCapacity)
        DrainSlot(*slot, CacheCapacity - CacheBatch);
    NextOf(block) = slot->head;
    slot->head = block;
    ++slot->count;
}

// Takes up to count blocks (at least one) from the first chunk with free blocks, as a list
// linked through the blocks' first words; returns how many.
size_t VnBlockPool::TakeLocked(void*& list, size_t count)
{
    Chunk* chunk = mFirst;
    if (!chunk || !chunk->freeList)
        chunk = NewChunk();
    void* last = chunk->freeList;
    size_t taken = 1;
    for (; taken < count && NextOf(last); ++taken)
        last = NextOf(last);
    list = chunk->freeList;
    chunk->freeList = NextOf(last);
    NextOf(last) = nullptr;
    chunk->inUse += static_cast<uint32_t>(taken);
    if (!chunk->freeList && chunk->next) {
        Unlink(chunk);
        PushBack(chunk);
    }
    return taken;
}

void VnBlockPool::FreeLocked(Chunk* chunk, void* block) noexcept
{
    const bool wasFull = chunk->freeList == nullptr;
    NextOf(block) = chunk->freeList;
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
        NextOf(block) = chunk->freeList;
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
