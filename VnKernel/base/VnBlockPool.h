#pragma once

#include <cstddef>
#include <cstdint>
#include "base/VnRecursiveMutex.h"

#include <mutex>

// A thread-safe pool of fixed-size blocks for small kernel objects. Blocks come from chunks of
// 4076 bytes; the word before each block points to its chunk, so a block is freed without
// knowing its pool. A chunk whose last block returns is released.
class VnBlockPool
{
public:
    static constexpr size_t ChunkSize = 4076;

    struct Chunk
    {
        Chunk* next;
        Chunk** previousLink;  // the field that points at this chunk
        VnBlockPool* pool;
        void* freeList;
        uint32_t inUse;

        // Returns a block from Allocate to its chunk, under the chunk's pool lock.
        static void Free(void* block) noexcept
        {
            if (!block)
                return;
            Chunk* chunk = reinterpret_cast<Chunk**>(block)[-1];
            if (!chunk)
                return FreeLarge(block);
            VnBlockPool* pool = chunk->pool;
            std::lock_guard<VnRecursiveMutex> lock(pool->mMutex);
            if (chunk->inUse > 1 && chunk->freeList) {  // stays in use and keeps its place
                *static_cast<void**>(block) = chunk->freeList;
                chunk->freeList = block;
                --chunk->inUse;
                return;
            }
            pool->FreeLocked(chunk, block);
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
        if (size > pool.mBlockSize || pool.mBlocksPerChunk == 0)
            return AllocateLarge(size);
        std::lock_guard<VnRecursiveMutex> lock(pool.mMutex);
        Chunk* chunk = pool.mFirst;
        if (chunk && chunk->freeList && chunk->next) {
            void* block = chunk->freeList;
            void* next = *static_cast<void**>(block);
            if (next) {  // the chunk stays partly free and first: nothing to relink
                chunk->freeList = next;
                ++chunk->inUse;
                return block;
            }
        }
        return pool.AllocateLocked();
    }

    size_t BlockSize() const { return mBlockSize; }
    size_t BlocksPerChunk() const { return mBlocksPerChunk; }
    size_t ChunkCount() const;
    size_t BlocksInUse() const;

private:
    static void* AllocateLarge(size_t size);
    static void FreeLarge(void* block) noexcept;
    void* AllocateLocked();
    void FreeLocked(Chunk* chunk, void* block) noexcept;
    Chunk* NewChunk();
    void Unlink(Chunk* chunk) noexcept;
    void PushFront(Chunk* chunk) noexcept;
    void PushBack(Chunk* chunk) noexcept;

    mutable VnRecursiveMutex mMutex;
    size_t mBlockSize;       // payload bytes, a multiple of the pointer size
    size_t mBlocksPerChunk;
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
