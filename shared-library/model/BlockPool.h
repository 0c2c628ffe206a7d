#pragma once
// Memory for many objects of one size, cut from large blocks and reused as objects are deleted.
// A surface has half a million points and a million faces: malloc hands the points out one by one
// at several times the cost, and fresh memory for the faces costs the kernel as much again as
// reading them. What deleted objects held stays in the pool for the next ones; the blocks are
// given back only when the program ends.
#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

class BlockPool {
public:
    BlockPool(std::size_t objectSize, std::size_t objectsPerBlock);
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    // Room for one object of the pool's size, from any thread.
    void* Allocate();
    // Gives back what Allocate handed out.
    void Release(void* object);

private:
    struct FreeObject {
        FreeObject* next;
    };

    // Held for a few instructions, and nearly always by the one thread that reads surfaces: a
    // flag costs less than a mutex there.
    class Lock {
    public:
        explicit Lock(std::atomic_flag& flag);
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;
        ~Lock() { flag_.clear(std::memory_order_release); }

    private:
        std::atomic_flag& flag_;
    };

    std::atomic_flag busy_;
    std::size_t objectSize_;
    std::size_t objectsPerBlock_;
    FreeObject* free_ = nullptr;
    char* next_ = nullptr;
    char* end_ = nullptr;
    std::vector<std::unique_ptr<char[]>> blocks_;
};
