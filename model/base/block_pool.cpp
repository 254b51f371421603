#include "model/base/block_pool.h"

#include <pthread.h>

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

// A free block links to the next of its chain. The first block of a chain that waits in the shared
// slabs also links to the next such chain and holds the length of its own.
union Block {
  struct {
    Block* next;
    Block* nextChain;
    size_t length;
  } link;
  alignas(std::max_align_t) std::byte bytes[kBlockSize];
};
static_assert(sizeof(Block) == kBlockSize);

// Free blocks, linked through their own memory.
struct Chain {
  Block* head = nullptr;
  size_t length = 0;

  void push(Block* block) {
    block->link.next = head;
    head = block;
    ++length;
  }
  Block* pop() {
    Block* block = head;
    head = block->link.next;
    --length;
    return block;
  }
};

// Freeing a block takes no memory of its own: the chains that wait here are linked through their
// blocks too. Only carving a block out of a new slab allocates, as a record is made.
class Slabs {
 public:
  Chain takeBatch() {
    const std::lock_guard lock(mutex_);
    if (waiting_) return popChain();
    Chain batch;
    try {
      while (batch.length < kBatch) batch.push(carve());
    } catch (const std::bad_alloc&) {
      // What was carved already is enough for now.
      if (!batch.head) throw;
    }
    return batch;
  }

  void giveBatch(const Chain& batch) noexcept {
    if (!batch.head) return;
    const std::lock_guard lock(mutex_);
    pushChain(batch);
  }

  // For a thread that has no cache.
  Block* takeOne() {
    const std::lock_guard lock(mutex_);
    if (!waiting_) return carve();
    Chain chain = popChain();
    Block* block = chain.pop();
    if (chain.head) pushChain(chain);
    return block;
  }
  void giveBackOne(Block* block) noexcept {
    const std::lock_guard lock(mutex_);
    Chain chain;
    if (waiting_ && waiting_->link.length < kBatch) chain = popChain();
    chain.push(block);
    pushChain(chain);
  }

 private:
  void pushChain(const Chain& chain) noexcept {
    chain.head->link.nextChain = waiting_;
    chain.head->link.length = chain.length;
    waiting_ = chain.head;
  }
  Chain popChain() noexcept {
    const Chain chain{waiting_, waiting_->link.length};
    waiting_ = waiting_->link.nextChain;
    return chain;
  }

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
  Block* waiting_ = nullptr;
};

// Never destroyed, since records may be freed while the process ends.
Slabs& slabs() {
  static Slabs& slabs = *new Slabs;
  return slabs;
}

// The blocks at hand of one thread: those it takes from, and those it has freed since.
struct Cache {
  Chain taking;
  Chain returning;
};

// A thread gets its cache as it first makes a record, so that freeing one, on any thread, finds a
// cache there or none, and never has to make one. Reading the key allocates nothing, unlike the
// first touch of a thread-local variable in a library that was loaded at run time. A thread
// without a cache, or whose cache has ended with it, takes and frees through the shared slabs.
class Caches {
 public:
  Caches() {
    if (pthread_key_create(&key_, &Caches::end) == 0) hasKey_ = true;
  }

  Cache* ofThisThread() const noexcept {
    return hasKey_ ? static_cast<Cache*>(pthread_getspecific(key_)) : nullptr;
  }

  // Null when memory is too short for one.
  Cache* makeForThisThread() const noexcept {
    if (!hasKey_) return nullptr;
    auto cache = std::unique_ptr<Cache>(new (std::nothrow) Cache);
    if (!cache || pthread_setspecific(key_, cache.get()) != 0) return nullptr;
    return cache.release();
  }

 private:
  static void end(void* cache) {
    const std::unique_ptr<Cache> ended(static_cast<Cache*>(cache));
    slabs().giveBatch(ended->taking);
    slabs().giveBatch(ended->returning);
  }

  pthread_key_t key_{};
  bool hasKey_ = false;
};

// Never destroyed either, so that the key outlasts every thread.
const Caches& caches() {
  static const Caches& caches = *new Caches;
  return caches;
}

void* take() {
  Cache* cache = caches().ofThisThread();
  if (!cache) cache = caches().makeForThisThread();
  if (!cache) return slabs().takeOne();
  if (!cache->taking.head) {
    cache->taking =
        cache->returning.head ? std::exchange(cache->returning, {}) : slabs().takeBatch();
  }
  return cache->taking.pop();
}

void giveBack(void* block) noexcept {
  Cache* cache = caches().ofThisThread();
  if (!cache) return slabs().giveBackOne(static_cast<Block*>(block));
  cache->returning.push(static_cast<Block*>(block));
  if (cache->returning.length == kBatch) slabs().giveBatch(std::exchange(cache->returning, {}));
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
