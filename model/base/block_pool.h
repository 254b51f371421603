#pragma once

#include <cstddef>

namespace SnapshotLib::Base {

// The operators through which every record of the model is created and freed. A scene is millions
// of points and regions of one small size, and those come from blocks carved out of large slabs,
// where the general allocator would spend half as much again on its own bookkeeping, and a call on
// each. A freed block waits for the next record; the slabs are kept for the life of the process.
// Any thread may make and free records. Freeing one never allocates, so that a scene can be freed
// when memory has run out. The size given is that of the most derived class, so that
// records of other sizes go to the general allocator.
struct PooledRecord {
  static void* operator new(size_t size);
  static void operator delete(void* record, size_t size) noexcept;
};

}  // namespace SnapshotLib::Base
