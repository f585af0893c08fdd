// The run's first memory (page.h).
#include "page.h"

#include <sys/mman.h>

#include "mem.h"

// The buffers and the tables take the huge page for a source of this many
// bytes or more.
const long HUGE_PAGE_SOURCE_SIZE = 1 << 16;

alignas(HUGE_PAGE_SIZE) first_page run_page;
static size_t table_room_fill;  // bytes of table_room given out

void prepare_first_page(long source_size) {
  // A small source touches few pages of the buffers and the tables: taking
  // them one by one costs less than zeroing a whole huge page.
  if (source_size < HUGE_PAGE_SOURCE_SIZE) return;
  // Only a request: where the system has no huge page to give, the page
  // is taken in small ones as before.
  madvise(&run_page, sizeof run_page, MADV_HUGEPAGE);
}

void *take_table_room(size_t size) {
  const size_t align = alignof(std::max_align_t);
  size_t taken = (size + align - 1) / align * align;
  if (taken > TABLE_ROOM_SIZE - table_room_fill) return must_calloc(1, size);
  void *room = run_page.table_room + table_room_fill;
  table_room_fill += taken;
  return room;
}
