// The node pool.  Each block is counted in the bytes the records take on
// the target (POOL_BLOCK_SIZE is the limit a program meets), while the
// records themselves live in host-sized chunks chained behind the block:
// the count decides "out of heap space", the chunks only hold the bytes.
#include "pool.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "diag.h"
#include "mem.h"

// Host storage of a block: chunks of at least this many bytes.
const size_t POOL_CHUNK_SIZE = 16384;
const size_t POOL_ALIGN = alignof(std::max_align_t);

struct pool_chunk {
  pool_chunk *next;
  size_t size;  // usable bytes behind the header
  size_t used;
};

struct pool_block {
  int counted;  // target bytes in use
  pool_chunk *first;
  pool_chunk *cur;
};

// Room for the header, so the bytes behind it keep the strictest alignment.
const size_t CHUNK_HEADER = (sizeof(pool_chunk) + POOL_ALIGN - 1) / POOL_ALIGN * POOL_ALIGN;

static pool_block main_block;
static pool_block *in_use;     // main_block or the open side block
static pool_block *open_side;  // the side block in use, not yet closed

static pool_chunk *new_chunk(size_t size) {
  pool_chunk *c = static_cast<pool_chunk *>(must_malloc(CHUNK_HEADER + size));
  c->next = nullptr;
  c->size = size;
  c->used = 0;
  return c;
}

static unsigned char *chunk_data(pool_chunk *c) {
  return reinterpret_cast<unsigned char *>(c) + CHUNK_HEADER;
}

static void empty_block(pool_block *b) {
  b->counted = 0;
  for (pool_chunk *c = b->first; c; c = c->next) c->used = 0;
  b->cur = b->first;
}

static void free_block(pool_block *b) {
  pool_chunk *c = b->first;
  while (c) {
    pool_chunk *next = c->next;
    free(c);
    c = next;
  }
  free(b);
}

// An unclosed side block was never handed to a statement (its head failed
// to parse), so nothing refers to it any more.
static void drop_open_side(void) {
  if (open_side) free_block(open_side);
  open_side = nullptr;
  in_use = &main_block;
}

// The chunk behind the one in use that has room for `real` bytes, made when
// the block has none.
static pool_chunk *next_chunk(size_t real) {
  pool_chunk *c = in_use->cur;
  while (c->used + real > c->size) {
    if (!c->next) c->next = new_chunk(real > POOL_CHUNK_SIZE ? real : POOL_CHUNK_SIZE);
    c = c->next;
    c->used = 0;
  }
  in_use->cur = c;
  return c;
}

// Takes `counted` target bytes and `real` host bytes from the block in use.
// The bytes are not cleared: the maker sets them.
static inline void *pool_alloc(int counted, size_t real) {
  if (in_use->counted + counted >= POOL_BLOCK_SIZE) fatal_msg("out of heap space");
  in_use->counted += counted;
  real = (real + POOL_ALIGN - 1) / POOL_ALIGN * POOL_ALIGN;
  pool_chunk *c = in_use->cur;
  if (c->used + real > c->size) c = next_chunk(real);
  void *p = chunk_data(c) + c->used;
  c->used += real;
  return p;
}

// A record with every field zero, for the maker to fill in: a plain store
// of each field where a call of memset would cost more.
template <class T>
static T *pool_new(int counted) {
  T *p = static_cast<T *>(pool_alloc(counted, sizeof(T)));
  *p = T{};
  return p;
}

void pool_init(void) {
  main_block.first = new_chunk(POOL_CHUNK_SIZE);
  empty_block(&main_block);
  in_use = &main_block;
  open_side = nullptr;
}

void pool_reset(void) {
  drop_open_side();
  empty_block(&main_block);
}

pool_block *pool_open_side(void) {
  drop_open_side();
  pool_block *b = static_cast<pool_block *>(must_malloc(sizeof(pool_block)));
  b->first = new_chunk(POOL_CHUNK_SIZE);
  empty_block(b);
  open_side = b;
  in_use = b;
  return b;
}

pool_block *pool_current_side(void) { return open_side; }

// The records of the block stay where they are: moving them would leave
// the kept expression pointing into freed storage, so only the chunks
// after the one in use are given back.
void *pool_trim(void *value) {
  pool_chunk *c = in_use->cur;
  pool_chunk *rest = c->next;
  c->next = nullptr;
  while (rest) {
    pool_chunk *next = rest->next;
    free(rest);
    rest = next;
  }
  return value;
}

// The main block was not touched while the side block was in use, so its
// next free position is still the one saved at the opening.
void pool_close_side(void) {
  open_side = nullptr;
  in_use = &main_block;
}

void pool_free_side(pool_block *block) {
  if (!block) return;
  if (block == open_side) {
    drop_open_side();
    return;
  }
  free_block(block);
}

int pool_used(void) { return in_use->counted; }

expr_node *new_node1(int16_t op, char letter, type_ref type, expr_node *left) {
  return new_node3(op, letter, type, left, nullptr, nullptr);
}

expr_node *new_node2(int16_t op, char letter, type_ref type, expr_node *left, expr_node *right) {
  return new_node3(op, letter, type, left, right, nullptr);
}

expr_node *new_node3(int16_t op, char letter, type_ref type, expr_node *left, expr_node *right,
                     expr_node *third) {
  expr_node *n = pool_new<expr_node>(NODE_SIZE);
  n->op = op;
  n->letter = letter;
  n->type = type;
  n->left = left;
  n->right = right;
  n->third = third;
  return n;
}

pool_tag *new_tag(int16_t kind) {
  pool_tag *t = pool_new<pool_tag>(TAG_SIZE);
  t->kind = kind;
  return t;
}

pool_link *new_link(int16_t kind, void *link) {
  pool_link *l = pool_new<pool_link>(LINK_SIZE);
  l->kind = kind;
  l->link = link;
  return l;
}

pool_list *new_list_item(int16_t kind, void *item, void *next) {
  pool_list *l = pool_new<pool_list>(LIST_SIZE);
  l->kind = kind;
  l->item = item;
  l->next = next;
  return l;
}

// A chain that an error rule left empty simply starts with the record.
pool_list *append_item(pool_list *chain, pool_list *item) {
  if (!chain) return item;
  pool_list *last = chain;
  while (last->next) last = static_cast<pool_list *>(last->next);
  last->next = item;
  return chain;
}

char *pool_strdup(const char *name) {
  size_t n = strlen(name) + 1;
  int counted = n >= static_cast<size_t>(POOL_BLOCK_SIZE) ? POOL_BLOCK_SIZE : static_cast<int>(n);
  char *p = static_cast<char *>(pool_alloc(counted, n));
  memcpy(p, name, n);
  return p;
}

static decl_node *new_dn(int counted, int16_t kind) {
  decl_node *d = pool_new<decl_node>(counted);
  d->kind = kind;
  return d;
}

decl_node *new_dn_tag(int16_t kind) { return new_dn(TAG_SIZE, kind); }

decl_node *new_dn_link(int16_t kind, decl_node *child) {
  decl_node *d = new_dn(LINK_SIZE, kind);
  d->child = child;
  return d;
}

decl_node *new_dn_name(int16_t kind, const char *text) {
  decl_node *d = new_dn(LINK_SIZE, kind);
  d->text = text;
  return d;
}

decl_node *new_dn_list(int16_t kind, decl_node *child, pool_list *params, int32_t dim) {
  decl_node *d = new_dn(LIST_SIZE, kind);
  d->child = child;
  d->params = params;
  d->dim = dim;
  return d;
}

struct operator_text {
  int16_t code;
  const char *text;
};

static const operator_text operator_names[] = {
    {0, "+"},
    {2, "&"},
    {9, "~"},
    {18, "/"},
    {19, "=="},
    {21, ">="},
    {22, ">"},
    {28, "&&"},
    {29, "<="},
    {30, "<"},
    {31, "!"},
    {32, "||"},
    {33, "unary minus"},
    {34, "%"},
    {35, "*"},
    {36, "!="},
    {37, "|"},
    {38, "unary plus"},
    {39, "--"},
    {40, "++"},
    {41, "--"},
    {42, "++"},
    {46, "<<"},
    {47, ">>"},
    {49, "-"},
    {50, "^"},
    {51, "+="},
    {52, "-="},
    {53, "*="},
    {54, "/="},
    {55, "%="},
    {56, "<<="},
    {57, ">>="},
    {58, "|="},
    {59, "&="},
    {60, "="},
};

const char *operator_name(int code) {
  for (const operator_text &o : operator_names)
    if (o.code == code) return o.text;
  return "???";
}
