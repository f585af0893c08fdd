// Static data: the label and data lines of every object with static
// storage, written while its declaration is parsed.  After the parse, the
// external definitions and the -s listing of the file-scope symbols.
#include "data.h"

#include <cstdio>
#include <cstring>

#include "code.h"
#include "diag.h"
#include "lex.h"
#include "limits.h"
#include "misc.h"
#include "names.h"
#include "symtab.h"
#include "types.h"

static pool_list *next_item(pool_list *item) { return static_cast<pool_list *>(item->next); }

static pool_list *inner_items(pool_list *braces) { return static_cast<pool_list *>(braces->item); }

static void too_many(void) { error_msg("too many initializers"); }

static void advance_data(int bytes) { data_offset = static_cast<uint16_t>(data_offset + bytes); }

// n zero bytes.
static void fill_zero(int bytes) {
  out_data("dC\tdup %d\n", static_cast<int16_t>(bytes));
  advance_data(bytes);
}

void emit_data(sym_entry *e, pool_list *init) {
  if (e->sclass == sc_extern) {
    if (!init) return;
    e->sclass = sc_global;  // the initializer makes this the definition
  }
  if (e->sclass == sc_global)
    out_data("p\t%s\n", name_text(e->name));
  else
    place_data_label(data_offset);
  e->offset = static_cast<int16_t>(data_offset);
  if (emit_init(name_text(e->name), e->type, init)) too_many();
}

// One char, int or pointer.  An expression that is not a constant has been
// reported as such already; it writes 0, the run fails anyway.
static pool_list *emit_scalar(const char *name, type_ref t, pool_list *item) {
  char letter = type_optype(t);
  pool_list *rest = nullptr;
  if (!item) {
    out_data("d%c\t0\n", letter);
  } else if (item->kind != INIT_EXPR) {
    if (emit_init(name, t, inner_items(item))) too_many();
    rest = next_item(item);
  } else {
    const expr_node *value = static_cast<const expr_node *>(item->item);
    if (value && value->op == OP_STRING)
      error_msg("cannot initialize by address of string");
    else
      out_data("d%c\t%ld\n", letter,
               static_cast<long>(value && value->op == OP_CONST ? value->value : 0));
    rest = next_item(item);
  }
  // Behind braces the inner call has counted the bytes already; counting
  // them again only spaces the label numbers, which are names.
  advance_data(calc_size(t));
  return rest;
}

pool_list *emit_init(const char *name, type_ref t, pool_list *item) {
  if (is_array(t)) return emit_array(name, t, item);
  if (is_struct(t)) return emit_struct(name, t, item);
  return emit_scalar(name, t, item);
}

// An aggregate without items is all zero bytes.
static bool zero_aggregate(type_ref t, pool_list *item) {
  if (item) return false;
  fill_zero(calc_size(t));
  return true;
}

// Where the elements of an aggregate come from: inside its braces, or, when
// the braces were left out, the enclosing list from item on.  *after is
// what follows the braces; braces tells whether there were any.
static pool_list *aggregate_elements(pool_list *item, pool_list **after, bool *braces) {
  *braces = item->kind != INIT_EXPR;
  if (!*braces) return item;
  *after = next_item(item);
  return inner_items(item);
}

// Items left inside the braces are too many; the aggregate then ends at the
// closing brace.
static pool_list *aggregate_result(bool braces, pool_list *rest, pool_list *after) {
  if (!braces) return rest;
  if (rest) too_many();
  return after;
}

// The string literal that the elements start with, looking into the first
// item of nested braces; null when they start with anything else.
static const expr_node *leading_string(pool_list *elements) {
  pool_list *item = elements;
  while (item && item->kind != INIT_EXPR) item = inner_items(item);
  if (!item) return nullptr;
  const expr_node *value = static_cast<const expr_node *>(item->item);
  return value && value->op == OP_STRING ? value : nullptr;
}

// Items behind the string inside braces around it are too many as well.
static void check_string_braces(pool_list *element) {
  while (element->kind != INIT_EXPR) {
    pool_list *inner = inner_items(element);
    if (next_item(inner)) too_many();
    element = inner;
  }
}

// A char array from a string literal, written here with its label's text so
// that flush_literals does not write it again.  Returns the elements still
// needed (negative when the literal is too long).
static int emit_string(const expr_node *literal, int n) {
  const char *text = take_literal(literal->value);
  // A literal is pending until its declaration is complete; should it be
  // gone, the array gets the empty text rather than another's bytes.
  if (!text) text = "";
  int length = static_cast<int>(strlen(text)) + 1;
  write_literal_data(text);
  if (n == 0) return length;
  if (length > n) too_many();
  return n - length;
}

pool_list *emit_array(const char *name, type_ref t, pool_list *item) {
  int n = t->dim;
  type_ref el = t->father;
  if (n == 0 && !item) {
    error_msg("'%s' : unknown size", name);
    return nullptr;
  }
  if (zero_aggregate(t, item)) return nullptr;
  pool_list *after = nullptr;
  bool braces;
  pool_list *elements = aggregate_elements(item, &after, &braces);
  int count;  // n > 0: elements still to be zeroed; n == 0: elements written
  const expr_node *literal = same_type(t, char_array) ? leading_string(elements) : nullptr;
  if (literal) {
    check_string_braces(elements);
    count = emit_string(literal, n);
    elements = next_item(elements);
  } else if (n > 0) {
    count = n;
    while (count > 0 && elements) {
      elements = emit_init(name, el, elements);
      --count;
    }
  } else {
    count = 0;
    while (elements) {
      pool_list *rest = emit_init(name, el, elements);
      // An element that takes no item (a struct without members, already
      // reported) would otherwise be counted for ever.
      if (rest == elements) break;
      elements = rest;
      ++count;
    }
  }
  if (n > 0 && count > 0) fill_zero(count * calc_size(el));
  if (n == 0) t->dim = static_cast<int16_t>(count);  // the object's size is now known
  return aggregate_result(braces, elements, after);
}

// A union takes its value from its first member only, as C does, so no
// more than the union's size is written; the bytes behind that member are
// zero.
pool_list *emit_struct(const char *name, type_ref t, pool_list *item) {
  struct_rec *r = t->srec;
  if (r->size == 0) {
    error_msg("'%s' uses undefined struct/union '%s'", name, shown_name(r->name));
    return item;
  }
  if (zero_aggregate(t, item)) return nullptr;
  pool_list *after = nullptr;
  bool braces;
  pool_list *elements = aggregate_elements(item, &after, &braces);
  for (member_rec *m = r->members; m; m = m->next) {
    elements = emit_init(name, m->type, elements);
    if (r->kind == SU_UNION) {
      // The member's size, not data_offset, tells the bytes written: the
      // counter runs ahead of them behind braces.
      int written = calc_size(m->type);
      if (written < r->size) fill_zero(r->size - written);
      break;
    }
  }
  return aggregate_result(braces, elements, after);
}

// ------------------------------------------------- listing and externals

void put_externs(void) {
  for (int i = 0; i < glo_sym_fill; ++i) {
    const sym_entry *e = &glo_syms[i];
    if (e->sclass == sc_extern && e->refs != 0 && e->name) out_data("e\t%s\n", e->name->text);
  }
}

const int GLO_SYMS_SEGMENT = 3;
const int SYM_ENTRY_BYTES = 16;  // an entry's size on the target, for offsets

void format_sym_ref(const sym_entry *e, char text[SYM_REF_TEXT]) {
  long i = e - glo_syms;
  if (i >= 0 && i < GLO_SYMS_SIZE)
    snprintf(text, SYM_REF_TEXT, "%04X:%04X", GLO_SYMS_SEGMENT,
             static_cast<unsigned>(i * SYM_ENTRY_BYTES) & 0xFFFF);
  else
    snprintf(text, SYM_REF_TEXT, "FFFF:FFFF");
}

// Indexed by sclass, each 9 characters wide.
static const char *const class_words[] = {
    "global   ", "static   ", "extern   ", "intern   ",
    "local    ", "parameter", "typedef  ", "dummy    ",
};
const int CLASS_WORD_COUNT = sizeof class_words / sizeof class_words[0];

void list_symbols(void) {
  for (int i = 0; i < glo_sym_fill; ++i) {
    const sym_entry *e = &glo_syms[i];
    char id[SYM_REF_TEXT], type[TYPE_REF_TEXT];
    format_sym_ref(e, id);
    format_type_ref(e->type, type);
    const char *word = e->sclass >= 0 && e->sclass < CLASS_WORD_COUNT ? class_words[e->sclass] : "";
    printf("\"%-10s\" [%s] class=%s  type=%s offset=%d\n", shown_name(e->name), id, word, type,
           e->offset);
    dump_type(e->type);
  }
}
