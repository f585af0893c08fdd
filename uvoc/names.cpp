// The name table (names.h): a hash index over the names, each kept once.
//
// A name's hash is its bytes read as a number in base 31 (mod 2^32); the
// top bits of the hash times 2654435769 (2^32 over the golden ratio, which
// stirs every bit of the hash into the top ones) choose its chain among a
// power of two of them.  With the 2048 chains of the start, "count" has the
// hash 94851343 and goes to chain 1723, "int" (104431) to chain 1858, "x"
// (120) to chain 336.  A lookup walks the one chain and compares the hash,
// then the length, then the bytes: reading "count" a second time finds its
// entry after one comparison of each.  When the entries come to outnumber
// the chains, the chains double and every entry moves to its chain in the
// larger index, so a chain stays about one entry long.
#include "names.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "mem.h"
#include "page.h"

const uint32_t CHAIN_MIX = 2654435769u;
const int FIRST_CHAIN_BITS = 11;
const unsigned FIRST_CHAINS = 1u << FIRST_CHAIN_BITS;
static_assert(FIRST_CHAINS * sizeof(name_entry *) <= NAME_INDEX_ROOM_SIZE,
              "the first chains fit their room in the page");

// The first chains lie in the run's first page; the larger ones that
// follow come from the heap.
static name_entry **chains = reinterpret_cast<name_entry **>(run_page.name_index_room);
static int chain_bits = FIRST_CHAIN_BITS;
static unsigned entry_count;

// The entries and their texts are taken from blocks of this size, one
// after the other, and kept for the whole run.
const size_t NAME_BLOCK_SIZE = 16384;
static unsigned char *block_free;  // the next free byte of the block in use
static size_t block_left;          // bytes left there

static name_entry **chain_of(name_entry **index, int bits, uint32_t hash) {
  return &index[(hash * CHAIN_MIX) >> (32 - bits)];
}

// Room for `size` bytes, aligned for an entry.
static void *take_room(size_t size) {
  const size_t align = alignof(name_entry);
  size = (size + align - 1) / align * align;
  if (size > block_left) {
    size_t block = size > NAME_BLOCK_SIZE ? size : NAME_BLOCK_SIZE;
    block_free = static_cast<unsigned char *>(take_table_room(block));
    block_left = block;
  }
  void *room = block_free;
  block_free += size;
  block_left -= size;
  return room;
}

static void double_chains(void) {
  int bits = chain_bits + 1;
  name_entry **index = static_cast<name_entry **>(must_calloc(size_t{1} << bits, sizeof *index));
  for (unsigned i = 0; i < 1u << chain_bits; ++i) {
    for (name_entry *e = chains[i], *next; e; e = next) {
      next = e->next;
      name_entry **chain = chain_of(index, bits, e->hash);
      e->next = *chain;
      *chain = e;
    }
  }
  if (chain_bits != FIRST_CHAIN_BITS) free(chains);
  chains = index;
  chain_bits = bits;
}

// Out of line: a name is new once and looked up again many times, and the
// lookup then saves no registers for the making (measured on a compile of
// the benchmark's program: 1 to 3% of its time, 3% of its instructions).
__attribute__((noinline)) static name_entry *add_name(name_entry **chain, const char *text,
                                                      size_t length, uint32_t hash) {
  name_entry *e = static_cast<name_entry *>(take_room(sizeof(name_entry) + length + 1));
  char *copy = reinterpret_cast<char *>(e + 1);
  memcpy(copy, text, length);
  copy[length] = '\0';
  e->text = copy;
  e->length = static_cast<unsigned>(length);
  e->hash = hash;
  e->keyword = 0;
  e->first_glo_sym = -1;
  e->first_loc_sym = -1;
  e->next = *chain;
  *chain = e;
  if (++entry_count > 1u << chain_bits) double_chains();
  return e;
}

// Names are short: a loop compares them sooner than a call would.
static bool same_bytes(const char *a, const char *b, size_t length) {
  for (size_t i = 0; i < length; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

name_entry *intern_name(const char *text, size_t length, uint32_t hash) {
  name_entry **chain = chain_of(chains, chain_bits, hash);
  for (name_entry *e = *chain; e; e = e->next)
    if (e->hash == hash && e->length == length && same_bytes(e->text, text, length)) return e;
  return add_name(chain, text, length, hash);
}

name_entry *intern_text(const char *text) {
  uint32_t hash = 0;
  size_t length = 0;
  for (; text[length]; ++length)
    hash = name_hash_step(hash, static_cast<unsigned char>(text[length]));
  return intern_name(text, length, hash);
}
