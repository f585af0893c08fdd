// The heap of stdlib.h: HEAP_SIZE bytes of the machine's memory above the
// stack (machine.h), handed out first fit, lowest address first, in blocks
// of a multiple of HEAP_ALIGN bytes.
//
// The allocator's books are kept here on the host, not in the program's
// memory: a program that writes past the end of a block cannot damage
// them, so every bad free is found and named, and a block takes exactly
// the bytes asked for, rounded up to HEAP_ALIGN.  So malloc(8) twice on a
// fresh heap gives 196608 and 196616.
//
// Failure to find room returns the null address; a free or realloc of an
// address that is not a live block stops the run.
#include <cstdint>
#include <cstring>
#include <iterator>
#include <map>
#include <set>

#include "machine.h"
#include "runtime.h"

constexpr uint32_t HEAP_ALIGN = 4;
constexpr uint32_t HEAP_END = HEAP_BASE + HEAP_SIZE;

static std::map<uint32_t, uint32_t> blocks;                            // start -> size, in use
static std::map<uint32_t, uint32_t> holes = {{HEAP_BASE, HEAP_SIZE}};  // start -> size, free
// Starts of freed blocks that no block has covered since, so that a second
// free of one is told apart from a free of an address that was never a
// block's start.
static std::set<uint32_t> freed;

// The bytes a request takes: at least one HEAP_ALIGN unit, so that even
// malloc(0) gives a block of its own; 0 when it cannot fit at all.
static uint32_t block_size(uint64_t request) {
  if (request > HEAP_SIZE) return 0;
  uint64_t size = (request + HEAP_ALIGN - 1) / HEAP_ALIGN * HEAP_ALIGN;
  return size ? (uint32_t)size : HEAP_ALIGN;
}

// Takes size bytes from the start of a hole for a block; returns their
// start.  No freed start among them can be freed again.
static uint32_t cover(std::map<uint32_t, uint32_t>::iterator hole, uint32_t size) {
  uint32_t start = hole->first, room = hole->second;
  holes.erase(hole);
  if (room > size) holes[start + size] = room - size;
  freed.erase(freed.lower_bound(start), freed.lower_bound(start + size));
  return start;
}

// The first hole that holds size bytes becomes a block; 0 when none does.
static uint32_t allocate(uint32_t size) {
  if (!size) return 0;
  for (auto hole = holes.begin(); hole != holes.end(); ++hole) {
    if (hole->second < size) continue;
    uint32_t start = cover(hole, size);
    blocks[start] = size;
    return start;
  }
  return 0;
}

// Gives size bytes from start back to the holes, joined with the holes
// beside them.
static void give_back(uint32_t start, uint32_t size) {
  auto next = holes.lower_bound(start);
  if (next != holes.end() && start + size == next->first) {
    size += next->second;
    next = holes.erase(next);
  }
  if (next != holes.begin()) {
    auto before = std::prev(next);
    if (before->first + before->second == start) {
      before->second += size;
      return;
    }
  }
  holes[start] = size;
}

// The live block that starts at p; any other address stops the run.
static std::map<uint32_t, uint32_t>::iterator live_block(uint32_t p) {
  if (p < HEAP_BASE || p >= HEAP_END) {
    machine_fault("%s given the address %u outside the heap", current_routine, p);
  }
  auto block = blocks.find(p);
  if (block != blocks.end()) return block;
  if (freed.count(p)) {
    machine_fault("%s given the block at %u, which is already free", current_routine, p);
  }
  machine_fault("%s given the address %u, which starts no block", current_routine, p);
}

static void release(std::map<uint32_t, uint32_t>::iterator block) {
  uint32_t start = block->first, size = block->second;
  blocks.erase(block);
  freed.insert(start);
  give_back(start, size);
}

// malloc(n): a block of n bytes (n taken as unsigned), or null.  The
// bytes hold what the heap held before: zero on a fresh heap.
uint32_t rt_malloc(void) { return allocate(block_size(arg(0))); }

// calloc(count, size): a block of count * size zero bytes, or null, also
// when the product does not fit in 32 bits.
uint32_t rt_calloc(void) {
  uint64_t request = (uint64_t)arg(0) * arg(1);
  uint32_t p = allocate(block_size(request));
  if (p) memset(memory + p, 0, blocks[p]);
  return p;
}

// realloc(p, n): p's block made n bytes long, its bytes kept up to the
// smaller size.  It grows in place when the bytes behind it are free, and
// moves otherwise; on failure it returns null and p stays as it was.
// realloc(null, n) is malloc(n); realloc(p, 0) frees p and returns null.
uint32_t rt_realloc(void) {
  uint32_t p = arg(0), request = arg(1);
  if (!p) return allocate(block_size(request));
  auto block = live_block(p);
  if (!request) {
    release(block);
    return 0;
  }
  uint32_t size = block_size(request), old = block->second;
  if (!size) return 0;
  if (size <= old) {
    block->second = size;
    if (size < old) give_back(p + size, old - size);
    return p;
  }
  auto behind = holes.find(p + old);
  if (behind != holes.end() && behind->second >= size - old) {
    cover(behind, size - old);
    block->second = size;
    return p;
  }
  uint32_t q = allocate(size);
  if (!q) return 0;
  memcpy(memory + q, memory + p, old);
  release(block);  // still p's: inserting the new block moved no other entry
  return q;
}

// free(p): p's block back to the heap; free(null) does nothing.
uint32_t rt_free(void) {
  uint32_t p = arg(0);
  if (p) release(live_block(p));
  return 0;
}
