#include "base/VnBlockPool.h"
#include "base/VnPtr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <random>
#include <set>
#include <thread>
#include <vector>

namespace {

VnBlockPool* PoolOf(void* block)
{
    return reinterpret_cast<VnBlockPool::Chunk**>(block)[-1]->pool;
}

}  // namespace

TEST(VnBlockPool, BlocksSpanChunksAndAllChunksGoWhenAllBlocksReturn)
{
    for (size_t size : {16u, 24u, 32u}) {
        VnBlockPool pool(size);
        const size_t count = pool.BlocksPerChunk() * 5 + 3;
        std::vector<void*> blocks;
        for (size_t i = 0; i < count; ++i) {
            void* block = VnBlockPool::Allocate(pool, size);
            std::fill_n(static_cast<unsigned char*>(block), size, static_cast<unsigned char>(i));
            blocks.push_back(block);
        }
        EXPECT_EQ(std::set<void*>(blocks.begin(), blocks.end()).size(), count);
        // Blocks taken ahead into this thread's cache count as in use until they go back.
        VnBlockPool::ReleaseThreadCache();
        EXPECT_EQ(pool.ChunkCount(), 6u);
        EXPECT_EQ(pool.BlocksInUse(), count);
        for (size_t i = 0; i < count; ++i)
            EXPECT_EQ(static_cast<unsigned char*>(blocks[i])[size - 1], static_cast<unsigned char>(i));

        std::shuffle(blocks.begin(), blocks.end(), std::mt19937(7));
        for (size_t i = 0; i < count / 2; ++i)
            VnBlockPool::Chunk::Free(blocks[i]);
        // Freed blocks are reused before any new chunk is taken.
        const size_t chunks = pool.ChunkCount();
        for (size_t i = 0; i < count / 2; ++i)
            blocks[i] = VnBlockPool::Allocate(pool, size);
        EXPECT_EQ(pool.ChunkCount(), chunks);

        for (void* block : blocks)
            VnBlockPool::Chunk::Free(block);
        EXPECT_LE(pool.BlocksInUse(), 64u);  // at most one thread cache's worth
        VnBlockPool::ReleaseThreadCache();
        EXPECT_EQ(pool.ChunkCount(), 0u);
        EXPECT_EQ(pool.BlocksInUse(), 0u);
    }
}

TEST(VnBlockPool, ChunkLayout)
{
    VnBlockPool pool(24);
    // 4076 bytes less a 40-byte header, 32 bytes a block (chunk word and payload).
    EXPECT_EQ(pool.BlocksPerChunk(), (4076u - 40u) / 32u);
    void* block = VnBlockPool::Allocate(pool, 24);
    auto* chunk = reinterpret_cast<VnBlockPool::Chunk**>(block)[-1];
    ASSERT_NE(chunk, nullptr);
    EXPECT_EQ(chunk->pool, &pool);
    VnBlockPool::ReleaseThreadCache();
    EXPECT_EQ(chunk->inUse, 1u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % alignof(void*), 0u);
    VnBlockPool::Chunk::Free(block);
}

TEST(VnBlockPool, OversizeRequestsUseTheSystemAllocator)
{
    VnBlockPool pool(16);
    void* block = VnBlockPool::Allocate(pool, 100);
    std::fill_n(static_cast<char*>(block), 100, 'x');
    EXPECT_EQ(pool.ChunkCount(), 0u);
    VnBlockPool::Chunk::Free(block);
    VnBlockPool::Chunk::Free(nullptr);
    // The chunk word must not wrap the size round to a small request.
    EXPECT_THROW(VnBlockPool::Allocate(pool, SIZE_MAX), std::bad_alloc);
}

// More pools than a thread has cache slots, used in turn: each block must come from and go
// back to its own pool's chunks when pools displace each other in the cache.
TEST(VnBlockPool, PoolsSharingCacheSlots)
{
    std::vector<std::unique_ptr<VnBlockPool>> pools;
    for (size_t i = 0; i < 80; ++i)
        pools.push_back(std::make_unique<VnBlockPool>(16 + 8 * (i % 3)));
    std::vector<std::vector<void*>> held(pools.size());
    for (int round = 0; round < 300; ++round) {
        for (size_t i = 0; i < pools.size(); ++i) {
            void* block = VnBlockPool::Allocate(*pools[i], pools[i]->BlockSize());
            ASSERT_EQ(PoolOf(block), pools[i].get());
            *static_cast<size_t*>(block) = i;
            held[i].push_back(block);
            if (round % 3 == 2) {  // give back two of every three
                for (int k = 0; k < 2; ++k) {
                    EXPECT_EQ(*static_cast<size_t*>(held[i].back()), i);
                    VnBlockPool::Chunk::Free(held[i].back());
                    held[i].pop_back();
                }
            }
        }
    }
    for (size_t i = 0; i < pools.size(); ++i) {
        for (void* block : held[i]) {
            EXPECT_EQ(*static_cast<size_t*>(block), i);
            VnBlockPool::Chunk::Free(block);
        }
    }
    VnBlockPool::ReleaseThreadCache();
    for (auto& pool : pools) {
        EXPECT_EQ(pool->ChunkCount(), 0u);
        EXPECT_EQ(pool->BlocksInUse(), 0u);
    }
}

// A pool made where a destroyed one stood must not see the blocks the old one left in this
// thread's cache: the destructor returns them, and the new pool has a new identity.
TEST(VnBlockPool, PoolRemadeInPlace)
{
    std::optional<VnBlockPool> pool;
    const VnBlockPool* place = nullptr;
    for (int round = 0; round < 3; ++round) {
        pool.emplace(24);
        if (place) {
            ASSERT_EQ(&*pool, place);
        }
        place = &*pool;
        void* block = VnBlockPool::Allocate(*pool, 24);
        EXPECT_EQ(pool->ChunkCount(), 1u);
        EXPECT_GE(pool->BlocksInUse(), 1u);
        VnBlockPool::Chunk::Free(block);
        VnBlockPool::Chunk::Free(VnBlockPool::Allocate(*pool, 24));
        EXPECT_EQ(pool->ChunkCount(), 1u);  // held by this thread's cache
        pool.reset();
    }
}

TEST(VnBlockPool, ManyThreads)
{
    VnBlockPool pool(32);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&pool, t] {
            std::mt19937 random(static_cast<unsigned>(t));
            std::vector<void*> held;
            for (int i = 0; i < 20000; ++i) {
                if (held.empty() || random() % 3 != 0) {
                    void* block = VnBlockPool::Allocate(pool, 32);
                    *static_cast<int*>(block) = t;
                    held.push_back(block);
                } else {
                    const size_t at = random() % held.size();
                    EXPECT_EQ(*static_cast<int*>(held[at]), t);
                    VnBlockPool::Chunk::Free(held[at]);
                    held[at] = held.back();
                    held.pop_back();
                }
            }
            for (void* block : held)
                VnBlockPool::Chunk::Free(block);
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(pool.ChunkCount(), 0u);
}

// Each thread frees the blocks its neighbour allocated, while the neighbour frees others'.
TEST(VnBlockPool, BlocksFreedOnOtherThreads)
{
    constexpr int kThreads = 4;
    constexpr size_t kBlocks = 3000;
    VnBlockPool pool(24);
    std::vector<std::vector<void*>> made(kThreads);
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (size_t i = 0; i < kBlocks; ++i) {
                void* block = VnBlockPool::Allocate(pool, 24);
                *static_cast<int*>(block) = t;
                made[t].push_back(block);
            }
            ready.fetch_add(1);
            while (ready.load() < kThreads)
                std::this_thread::yield();
            const int from = (t + 1) % kThreads;
            for (void* block : made[from]) {
                EXPECT_EQ(*static_cast<int*>(block), from);
                VnBlockPool::Chunk::Free(block);
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(pool.ChunkCount(), 0u);
}

namespace {

struct FreedAtThreadExit
{
    ~FreedAtThreadExit() { VnBlockPool::Chunk::Free(block); }
    void* block = nullptr;
};

}  // namespace

// A block freed by a thread-local destructor that runs after the thread's cache was drained
// goes straight back to its chunk.
TEST(VnBlockPool, BlockFreedAfterThreadCacheIsGone)
{
    VnBlockPool pool(32);
    std::thread([&pool] {
        thread_local FreedAtThreadExit late;  // made before the cache is, so destroyed after it
        late.block = VnBlockPool::Allocate(pool, 32);
        VnBlockPool::Chunk::Free(VnBlockPool::Allocate(pool, 32));
    }).join();
    EXPECT_EQ(pool.ChunkCount(), 0u);
}

namespace {

struct Counted : VnShared, VnPooled<Counted>
{
    explicit Counted(int* deaths) : deaths(deaths) {}
    ~Counted() override { ++*deaths; }
    int* deaths;
};

}  // namespace

TEST(VnPtr, CountsAndSelfAssignment)
{
    int deaths = 0;
    {
        VnPtr<Counted> a(new Counted(&deaths));
        EXPECT_EQ(a->ReferenceCount(), 1u);
        VnPtr<Counted> b = a;
        EXPECT_EQ(a->ReferenceCount(), 2u);
        a = a;  // self-assignment keeps the object
        b = b.get();
        EXPECT_EQ(a->ReferenceCount(), 2u);
        b = nullptr;
        EXPECT_EQ(a->ReferenceCount(), 1u);
        VnConstPtr<Counted> c = a;
        VnPtr<Counted> moved = std::move(a);
        EXPECT_TRUE(a.isNull());
        EXPECT_EQ(moved->ReferenceCount(), 2u);
        EXPECT_EQ(deaths, 0);
    }
    EXPECT_EQ(deaths, 1);
    VnBlockPool::ReleaseThreadCache();
    EXPECT_EQ(Counted::Pool().ChunkCount(), 0u);
}

TEST(VnPtr, SharedAcrossThreads)
{
    int deaths = 0;
    VnPtr<Counted> shared(new Counted(&deaths));
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([shared] {
            for (int i = 0; i < 100000; ++i) {
                VnPtr<Counted> copy = shared;
                VnPtr<Counted> other;
                other = copy;
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(shared->ReferenceCount(), 1u);
    shared = nullptr;
    EXPECT_EQ(deaths, 1);
}

TEST(VnPtr, PermanentObjectsAreNeverCountedOrDeleted)
{
    int deaths = 0;
    auto* object = new Counted(&deaths);
    object->MakePermanent();
    {
        VnPtr<Counted> a(object);
        VnPtr<Counted> b = a;
        a = nullptr;
        b = nullptr;
    }
    EXPECT_TRUE(object->IsPermanent());
    EXPECT_EQ(deaths, 0);
    delete object;
    EXPECT_EQ(deaths, 1);
}
