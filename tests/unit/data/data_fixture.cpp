/*
 * Gives each test fresh compiler tables, a temporary file that receives the emitted data lines,
 * and a capture of standard output. The builders make types, symbols and initializer items with
 * the compiler's own constructors, so they depend on SetUp having reset the tables first.
 * literal() and the emitting code share data_offset, so the order in which a test builds literals
 * and emits objects decides the label numbers it must expect.
 */
#include "data_fixture.h"

#include <cstring>

#include "code.h"
#include "compiler_state.h"
#include "diag.h"
#include "func.h"
#include "lex.h"
#include "names.h"
#include "pool.h"
#include "symtab.h"
#include "types.h"

void DataTest::SetUp() {
  restart_compiler_tables();
  reset_string_store();
  data_offset = 0;
  forget_data_labels();
  data_stream_ = tmpfile();
  ASSERT_NE(data_stream_, nullptr);
  out_file = data_stream_;
  // Text still buffered from before would otherwise land in this test's capture.
  fflush(stdout);
  testing::internal::CaptureStdout();
  capturing_ = true;
}

void DataTest::TearDown() {
  // Ends a capture the test left open, since the next SetUp starts its own.
  messages();
  flush_code_streams();  // nothing of this test is left for the next one
  out_file = nullptr;
  if (data_stream_) fclose(data_stream_);
}

std::string DataTest::data() {
  std::string text;
  // Reading runs to the end of the file, so lines written later are appended and a second call
  // returns old and new text together.
  flush_code_streams();
  rewind(data_stream_);
  int c;
  while ((c = getc(data_stream_)) != EOF) text += static_cast<char>(c);
  return text;
}

std::string DataTest::messages() {
  // The first call ends the capture; later calls return the same text, without anything printed in
  // between.
  if (capturing_) {
    fflush(stdout);
    printed_ = testing::internal::GetCapturedStdout();
    capturing_ = false;
  }
  return printed_;
}

type_ref DataTest::pointer_to(type_ref t) { return new_glo_type(kind_pointer, t); }

type_ref DataTest::array_of(type_ref t, int dim) {
  type_ref a = new_glo_type(kind_array, t);
  a->dim = static_cast<int16_t>(dim);
  return a;
}

type_ref DataTest::reference_to(type_ref t) { return new_glo_type(kind_reference, t); }

type_ref DataTest::function_of(type_ref ret) {
  type_ref f = new_glo_type(kind_function, ret);
  f->params = add_proto(nullptr, nullptr);
  return f;
}

type_ref DataTest::record(int16_t kind, const char *tag, int count, const char *const names[],
                          const type_ref types[]) {
  member_rec *first = nullptr, *last = nullptr;
  int16_t offset = 0, size = 0;
  for (int i = 0; i < count; ++i) {
    member_rec *m = new_glo_member(save_glo_name(intern_text(names[i])));
    m->type = types[i];
    // A char and an int as kind 4 get offsets 0 and 1 and size 5; otherwise both stay at 0 and the
    // larger size, 4, counts.
    m->offset = kind == 4 ? offset : 0;
    int16_t n = calc_size(types[i]);
    offset = static_cast<int16_t>(offset + n);
    if (n > size) size = n;
    if (last)
      last->next = m;
    else
      first = m;
    last = m;
  }
  return def_glo_struct(kind, save_glo_name(intern_text(tag)), first, kind == 4 ? offset : size);
}

sym_entry *DataTest::global(const char *name, type_ref type, int16_t sclass) {
  sym_entry *e = new_glo_sym(save_glo_name(intern_text(name)));
  e->sclass = sclass;
  e->type = type;
  return e;
}

pool_list *DataTest::value(int32_t v) {
  expr_node *n = new_node1(OP_CONST, 'I', type_int, nullptr);
  n->value = v;
  return new_list_item(8, n, nullptr);
}

pool_list *DataTest::braces(pool_list *first) { return new_list_item(0, first, nullptr); }

pool_list *DataTest::list(std::initializer_list<pool_list *> items) {
  pool_list *first = nullptr;
  for (pool_list *item : items) first = first ? append_item(first, item) : item;
  return first;
}

pool_list *DataTest::literal(const char *text) {
  char *stored = string_store + string_fill;
  size_t n = strlen(text) + 1;
  memcpy(stored, text, n);
  string_fill += static_cast<int>(n);
  // The label is the offset before the literal: "abc" at 0 gets label 0 and moves data_offset to
  // 4, terminator included.
  pending_literals[pending_count].label = data_offset;
  pending_literals[pending_count].taken = false;
  pending_literals[pending_count].text = stored;
  ++pending_count;
  expr_node *node = new_node1(OP_STRING, 'A', ptr_char, nullptr);
  node->value = data_offset;
  data_offset = static_cast<uint16_t>(data_offset + n);
  return new_list_item(8, node, nullptr);
}
