// The node pool.  Each block is counted in the bytes the records take on
// the target (POOL_BLOCK_SIZE is the limit a program meets), while the
// records themselves live in host-sized chunks chained behind the block:
// the count decides "out of heap space", the chunks only hold the bytes.
#include "pool.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "diag.h"
#include "limits.h"
#include "mem.h"
#include "names.h"
#include "page.h"

// Host storage of a block: chunks of at least this many bytes.
const size_t POOL_CHUNK_SIZE = 16384;
const size_t POOL_ALIGN = alignof(std::max_align_t);

// Host bytes of a record: its size, rounded up to the alignment.
constexpr size_t host_size(size_t size) {
  return (size + POOL_ALIGN - 1) / POOL_ALIGN * POOL_ALIGN;
}

// The chunk in use always keeps room for the largest fixed-size record, so
// a maker writes its record straight into the free bytes and only then
// takes them (see place and take below): the common case calls nothing.
constexpr size_t max_size(size_t a, size_t b) { return a > b ? a : b; }
const size_t RECORD_ROOM =
    host_size(max_size(max_size(sizeof(expr_node), sizeof(decl_node)),
                       max_size(sizeof(pool_list), max_size(sizeof(pool_link), sizeof(pool_tag)))));

struct pool_chunk {
  pool_chunk *next;
  size_t size;  // usable bytes behind the header, never fewer than POOL_CHUNK_SIZE
};

// The limits are kept in the form a record tests them: the target bytes
// still free (one subtraction) and the last position that keeps the room
// (one addition), each then one compare.
struct pool_block {
  int left;              // target bytes not yet in use: POOL_BLOCK_SIZE less those in use
  unsigned char *free;   // the first free byte of cur
  unsigned char *limit;  // the end of cur less RECORD_ROOM: free stays at or below it
  pool_chunk *first;
  pool_chunk *cur;
};

// Room for the header, so the bytes behind it keep the strictest alignment.
const size_t CHUNK_HEADER = host_size(sizeof(pool_chunk));

// The block in use is kept here itself, not behind a pointer, so that a
// record is taken with one load fewer.  While a side block is in use, the
// main block waits in saved_main; the side block's own record keeps only
// its first chunk for the release (its chunks are chained from there).
static pool_block in_use;      // the main block or the open side block
static pool_block saved_main;  // the main block while a side block is in use
static pool_block *open_side;  // the side block in use, not yet closed

// A chunk for `size` bytes of records in `memory`, which has room for its
// header too.
static pool_chunk *chunk_in(void *memory, size_t size) {
  pool_chunk *c = static_cast<pool_chunk *>(memory);
  c->next = nullptr;
  c->size = size;
  return c;
}

// Chunks of the common size that were given back wait here to be used
// again: they come from the tables' room while it lasts, which is never
// given back, and a run's chunks stay as many as it had in use at once.
static pool_chunk *spare_chunks;

static pool_chunk *new_chunk(size_t size) {
  if (size != POOL_CHUNK_SIZE) return chunk_in(must_malloc(CHUNK_HEADER + size), size);
  pool_chunk *c = spare_chunks;
  if (c == nullptr) return chunk_in(take_table_room(CHUNK_HEADER + size), size);
  spare_chunks = c->next;
  c->next = nullptr;
  return c;
}

static void enter_chunk(pool_block *b, pool_chunk *c) {
  b->cur = c;
  b->free = reinterpret_cast<unsigned char *>(c) + CHUNK_HEADER;
  b->limit = b->free + c->size - RECORD_ROOM;
}

static void empty_block(pool_block *b) {
  b->left = POOL_BLOCK_SIZE;
  enter_chunk(b, b->first);
}

static void free_chunks(pool_chunk *c) {
  while (c) {
    pool_chunk *next = c->next;
    if (c->size == POOL_CHUNK_SIZE) {
      c->next = spare_chunks;
      spare_chunks = c;
    } else {
      free(c);
    }
    c = next;
  }
}

// Out of line: side blocks are few, and pool_reset, run after every
// statement, then needs no frame for the loop.
__attribute__((noinline)) static void free_block(pool_block *b) {
  free_chunks(b->first);
  free(b);
}

// An unclosed side block was never handed to a statement (its head failed
// to parse), so nothing refers to it any more.
static void drop_open_side(void) {
  if (open_side) {
    free_block(open_side);
    in_use = saved_main;
  }
  open_side = nullptr;
}

// Moves the block in use on to the next chunk that holds `real` bytes, made
// when the block has none.  The bytes left in the chunk before stay unused
// until the block is emptied.
static void next_chunk(size_t real) {
  pool_chunk *c = in_use.cur;
  do {
    if (!c->next) c->next = new_chunk(real > POOL_CHUNK_SIZE ? real : POOL_CHUNK_SIZE);
    c = c->next;
  } while (c->size < real);
  enter_chunk(&in_use, c);
}

// Counts `counted` target bytes against the block in use.
static void count_bytes(int counted) {
  if (in_use.left - counted <= 0) fatal_msg("out of heap space");
  in_use.left -= counted;
}

// Where the next record of type T goes: the room the chunk in use keeps.
// The bytes are not cleared: the maker sets every field.
template <class T>
static T *place(void) {
  return reinterpret_cast<T *>(in_use.free);
}

// The rare case of take: the block is full, or the chunk has no room left
// for the next record.  Out of line, so that take needs no registers saved;
// with its branch hint below, this is worth 1 to 3% of the time of a
// compile of the benchmark's program (measured by wall clock).
__attribute__((noinline)) static void *take_rare(void *record, int counted, size_t real) {
  count_bytes(counted);
  in_use.free += real;
  if (in_use.free > in_use.limit) next_chunk(RECORD_ROOM);
  return record;
}

// Takes the bytes of the record just written at place(), counting
// `counted` target bytes; returns the record.
template <class T>
static T *take(T *record, int counted) {
  pool_block *b = &in_use;
  const size_t real = host_size(sizeof(T));
  // Both tests in one branch: it is taken about once per chunk.
  // The room kept behind free holds the record, so free + real is in the chunk.
  int left = b->left - counted;
  unsigned char *next = b->free + real;
  if (__builtin_expect((left <= 0) | (next > b->limit), 0))
    return static_cast<T *>(take_rare(record, counted, real));
  b->left = left;
  b->free = next;
  return record;
}

void pool_init(void) {
  in_use.first = new_chunk(POOL_CHUNK_SIZE);
  empty_block(&in_use);
  open_side = nullptr;
}

void pool_reset(void) {
  drop_open_side();
  empty_block(&in_use);
}

pool_block *pool_open_side(void) {
  drop_open_side();
  pool_block *b = static_cast<pool_block *>(must_malloc(sizeof(pool_block)));
  b->first = new_chunk(POOL_CHUNK_SIZE);
  empty_block(b);
  saved_main = in_use;
  in_use = *b;
  open_side = b;
  return b;
}

pool_block *pool_current_side(void) { return open_side; }

// The records of the block stay where they are: moving them would leave
// the kept expression pointing into freed storage, so only the chunks
// after the one in use are given back.
void *pool_trim(void *value) {
  pool_chunk *c = in_use.cur;
  free_chunks(c->next);
  c->next = nullptr;
  return value;
}

// The main block was not touched while the side block was in use, so its
// next free position is still the one saved at the opening.
void pool_close_side(void) {
  if (open_side) in_use = saved_main;
  open_side = nullptr;
}

void pool_free_side(pool_block *block) {
  if (!block) return;
  if (block == open_side) {
    drop_open_side();
    return;
  }
  free_block(block);
}

int pool_used(void) { return POOL_BLOCK_SIZE - in_use.left; }

expr_node *new_node1(int16_t op, char letter, type_ref type, expr_node *left) {
  return new_node3(op, letter, type, left, nullptr, nullptr);
}

expr_node *new_node2(int16_t op, char letter, type_ref type, expr_node *left, expr_node *right) {
  return new_node3(op, letter, type, left, right, nullptr);
}

expr_node *new_node3(int16_t op, char letter, type_ref type, expr_node *left, expr_node *right,
                     expr_node *third) {
  expr_node *n = place<expr_node>();
  *n = expr_node{op, letter, 0, 0, 0, 0, type, left, right, nullptr, nullptr, third};
  return take(n, NODE_SIZE);
}

pool_tag *new_tag(int16_t kind) {
  pool_tag *t = place<pool_tag>();
  *t = pool_tag{kind};
  return take(t, TAG_SIZE);
}

pool_link *new_link(int16_t kind, void *link) {
  pool_link *l = place<pool_link>();
  *l = pool_link{kind, link};
  return take(l, LINK_SIZE);
}

pool_list *new_list_item(int16_t kind, void *item, void *next) {
  pool_list *l = place<pool_list>();
  *l = pool_list{kind, item, next};
  return take(l, LIST_SIZE);
}

// A chain that an error rule left empty simply starts with the record.
pool_list *append_item(pool_list *chain, pool_list *item) {
  if (!chain) return item;
  pool_list *last = chain;
  while (last->next) last = static_cast<pool_list *>(last->next);
  last->next = item;
  return chain;
}

// A name in the pool is its name table entry itself: the block counts the
// bytes its copy takes on the target, with its NUL.
name_entry *pool_name(name_entry *name) {
  count_bytes(static_cast<int>(name->length) + 1);
  return name;
}

static decl_node *new_dn(int counted, int16_t kind, decl_node *child, name_entry *name,
                         pool_list *params, int32_t dim) {
  decl_node *d = place<decl_node>();
  *d = decl_node{kind, child, name, params, dim};
  return take(d, counted);
}

decl_node *new_dn_tag(int16_t kind) { return new_dn(TAG_SIZE, kind, nullptr, nullptr, nullptr, 0); }

decl_node *new_dn_link(int16_t kind, decl_node *child) {
  return new_dn(LINK_SIZE, kind, child, nullptr, nullptr, 0);
}

decl_node *new_dn_name(int16_t kind, name_entry *name) {
  return new_dn(LINK_SIZE, kind, nullptr, name, nullptr, 0);
}

decl_node *new_dn_list(int16_t kind, decl_node *child, pool_list *params, int32_t dim) {
  return new_dn(LIST_SIZE, kind, child, nullptr, params, dim);
}
