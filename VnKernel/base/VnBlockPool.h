#pragma once

#include "base/VnRecursiveMutex.h"

#include <cstddef>
#include <cstdint>

// A thread-safe pool of fixed-size blocks for small kernel objects. Blocks come from chunks of
// 4076 bytes; the word before each block points to its chunk, so a block is freed without
// knowing its pool. A chunk whose last block returns is released.
//
// Each thread keeps a small cache of free blocks per pool, used without locking; it is refilled
// from and drained to the chunks in batches under the pool's lock. Blocks in a cache still count
// as in use by their chunk, so a chunk is released once its blocks are freed and the caches
// holding them are drained: at thread exit, by ReleaseThreadCache, and by the pool's destructor
// for the destroying thread. A pool may be destroyed only when no other thread caches its blocks.
class VnBlockPool
{
    struct CacheSlot;

public:
    static constexpr size_t ChunkSize = 4076;

    struct Chunk
    {
        Chunk* next;
        Chunk** previousLink;  // the field that points at this chunk
        VnBlockPool* pool;
        void* freeList;
        uint32_t inUse;  // blocks handed out or held in a thread's cache

        // Returns a block from Allocate: to this thread's cache, or to its chunk under the
        // chunk's pool lock.
        static void Free(void* block) noexcept
        {
            if (!block)
                return;
            Chunk* chunk = reinterpret_cast<Chunk**>(block)[-1];
            if (!chunk)
                return FreeLarge(block);
            VnBlockPool* pool = chunk->pool;
            CacheSlot& slot = mThreadCache.table[pool->mId % CacheSlots];
            if (slot.poolId == pool->mId && slot.count < CacheCapacity) {
                *static_cast<void**>(block) = slot.head;
                slot.head = block;
                ++slot.count;
                return;
            }
            pool->FreeSlow(block);
        }
    };

    explicit VnBlockPool(size_t blockSize);
    VnBlockPool(const VnBlockPool&) = delete;
    VnBlockPool& operator=(const VnBlockPool&) = delete;
    ~VnBlockPool();

    // A block of at least size bytes; a size above the pool's block size is served by the
    // system allocator (and still freed by Chunk::Free). Throws std::bad_alloc.
    static void* Allocate(VnBlockPool& pool, size_t size)
    {
        if (size <= pool.mBlockSize) {
            CacheSlot& slot = mThreadCache.table[pool.mId % CacheSlots];
            if (slot.poolId == pool.mId && slot.head) {
                void* block = slot.head;
                slot.head = *static_cast<void**>(block);
                --slot.count;
                return block;
            }
        }
        return pool.AllocateSlow(size);
    }

    // Returns the blocks cached by the calling thread, for every pool, to their chunks.
    static void ReleaseThreadCache() noexcept;

    size_t BlockSize() const { return mBlockSize; }
    size_t BlocksPerChunk() const { return mBlocksPerChunk; }
    // Blocks held in thread caches count as in use and keep their chunks.
    size_t ChunkCount() const;
    size_t BlocksInUse() const;

private:
    static constexpr size_t CacheSlots = 32;     // a power of two: pools share slots by id
    static constexpr uint32_t CacheCapacity = 64;  // blocks per slot
    static constexpr uint32_t CacheBatch = 32;     // blocks moved per refill or drain

    // Free blocks of one pool, linked through their first word.
    struct CacheSlot
    {
        uint64_t poolId;  // 0: unbound
        void* head;
        uint32_t count;
    };

    // Trivial, so it stays usable while the thread's destructors run.
    struct ThreadCache
    {
        CacheSlot table[CacheSlots];
        bool finished;  // drained at thread exit: later frees go straight to the chunks
    };

    static inline thread_local ThreadCache mThreadCache{};

    static void* AllocateLarge(size_t size);
    static void FreeLarge(void* block) noexcept;
    static void DrainSlot(CacheSlot& slot, uint32_t keep) noexcept;
    static void RegisterThreadExit() noexcept;
    CacheSlot* BindSlot() noexcept;
    void* AllocateSlow(size_t size);
    void FreeSlow(void* block) noexcept;
    size_t TakeLocked(void*& list, size_t count);
    void FreeLocked(Chunk* chunk, void* block) noexcept;
    Chunk* NewChunk();
    void Unlink(Chunk* chunk) noexcept;
    void PushFront(Chunk* chunk) noexcept;
    void PushBack(Chunk* chunk) noexcept;

    mutable VnRecursiveMutex mMutex;
    const uint64_t mId;  // never reused, so a cache slot left by a destroyed pool matches no other
    const size_t mBlockSize;  // payload bytes, a multiple of the pointer size
    const size_t mBlocksPerChunk;
    // Chunks with free blocks come first, full chunks last.
    Chunk* mFirst = nullptr;
    Chunk** mLastLink = &mFirst;
    size_t mChunkCount = 0;
};

using FixedBlockPool = VnBlockPool;

// Gives a class (and its subclasses of the same size) a function-static pool of its own.
template <class Derived>
class VnPooled
{
public:
    static void* operator new(size_t size) { return VnBlockPool::Allocate(Pool(), size); }
    static void operator delete(void* block) noexcept { VnBlockPool::Chunk::Free(block); }

    static VnBlockPool& Pool()
    {
        // Never destroyed: blocks may be freed during static destruction.
        static VnBlockPool* pool = new VnBlockPool(sizeof(Derived));
        return *pool;
    }
};
