#include "model/base/block_pool.h"

#include <memory>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

namespace SnapshotLib::Base {
namespace {

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer then sees each record as an allocation of its own, and so finds a record
// that is used after it was freed, or freed twice.
constexpr bool kUsesPool = false;
#else
constexpr bool kUsesPool = true;
#endif

constexpr size_t kBlockSize = 32;
constexpr size_t kBlocksPerSlab = 32 * 1024;
// Blocks move between a thread and the shared slabs this many at a time, under one lock.
constexpr size_t kBatch = 256;

union Block {
  Block* next;
  alignas(std::max_align_t) std::byte bytes[kBlockSize];
};
static_assert(sizeof(Block) == kBlockSize);

// Free blocks, linked through their own memory.
struct Chain {
  Block* head = nullptr;
  size_t length = 0;

  void push(Block* block) {
    block->next = head;
    head = block;
    ++length;
  }
  Block* pop() {
    Block* block = head;
    head = block->next;
    --length;
    return block;
  }
};

class Slabs {
 public:
  Chain takeBatch() {
    const std::lock_guard lock(mutex_);
    if (!batches_.empty()) {
      const Chain batch = batches_.back();
      batches_.pop_back();
      return batch;
    }
    Chain batch;
    while (batch.length < kBatch) batch.push(carve());
    return batch;
  }

  void giveBatch(const Chain& batch) {
    if (!batch.head) return;
    const std::lock_guard lock(mutex_);
    batches_.push_back(batch);
  }

  // For a thread whose cache is gone.
  Block* takeOne() {
    const std::lock_guard lock(mutex_);
    if (batches_.empty()) return carve();
    Chain& batch = batches_.back();
    Block* block = batch.pop();
    if (!batch.head) batches_.pop_back();
    return block;
  }
  void giveBackOne(Block* block) {
    const std::lock_guard lock(mutex_);
    if (batches_.empty() || batches_.back().length >= kBatch) batches_.emplace_back();
    batches_.back().push(block);
  }

 private:
  Block* carve() {
    if (carved_ == kBlocksPerSlab) {
      slabs_.push_back(std::make_unique_for_overwrite<Block[]>(kBlocksPerSlab));
      carved_ = 0;
    }
    return &slabs_.back()[carved_++];
  }

  std::mutex mutex_;
  std::vector<std::unique_ptr<Block[]>> slabs_;
  size_t carved_ = kBlocksPerSlab;
  std::vector<Chain> batches_;
};

// Never destroyed, since records may be freed while the process ends.
Slabs& slabs() {
  static Slabs& slabs = *new Slabs;
  return slabs;
}

// Records may still be freed after the cache of their thread has ended, as the process ends.
thread_local bool isCacheGone = false;

// The blocks at hand of one thread: those it takes from, and those it has freed since.
struct Cache {
  Chain taking;
  Chain returning;

  ~Cache() {
    slabs().giveBatch(taking);
    slabs().giveBatch(returning);
    isCacheGone = true;
  }
};

thread_local Cache cache;

void* take() {
  if (isCacheGone) return slabs().takeOne();
  if (!cache.taking.head) {
    cache.taking = cache.returning.head ? std::exchange(cache.returning, {}) : slabs().takeBatch();
  }
  return cache.taking.pop();
}

void giveBack(void* block) noexcept {
  if (isCacheGone) return slabs().giveBackOne(static_cast<Block*>(block));
  cache.returning.push(static_cast<Block*>(block));
  if (cache.returning.length == kBatch) slabs().giveBatch(std::exchange(cache.returning, {}));
}

}  // namespace

void* PooledRecord::operator new(size_t size) {
  return kUsesPool && size == kBlockSize ? take() : ::operator new(size);
}

void PooledRecord::operator delete(void* record, size_t size) noexcept {
  if (!record) return;
  if (kUsesPool && size == kBlockSize) {
    giveBack(record);
  } else {
    ::operator delete(record, size);
  }
}

}  // namespace SnapshotLib::Base
