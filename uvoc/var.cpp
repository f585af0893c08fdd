// Loads, stores and addresses of named variables.  A direct variable is
// reached through the instruction that names its place: a frame offset for
// locals and parameters, a data label for statics, the name for the rest.
#include "code.h"
#include "diag.h"
#include "gen.h"
#include "names.h"
#include "types.h"

namespace {

bool in_frame(const sym_entry *s) { return s->sclass == sc_local || s->sclass == sc_parameter; }

// Frame offsets are 16-bit: the sum wraps as the target's would.
int frame_offset(const expr_node *v) { return static_cast<int16_t>(v->sym->offset + v->offset); }

// A load or a store: by frame offset "lod" or "str", by data label or name
// "ldo" or "sro".
void gen_access(expr_node *n, bool store) {
  expr_node *v = n->left;
  const sym_entry *s = v->sym;
  int k = v->offset;
  if (in_frame(s)) {
    emit_typed_op_operand(store ? "str" : "lod", n->letter, frame_offset(v));
  } else if (s->sclass == sc_static) {
    emit_typed_data_op(store ? "sro" : "ldo", n->letter, s->offset, k);
  } else {
    emit_typed_symbol_op(store ? "sro" : "ldo", n->letter, name_text(s->name), k);
  }
}

}  // namespace

void gen_address(expr_node *v) {
  const sym_entry *s = v->sym;
  int k = v->offset;
  if (in_frame(s)) {
    emit_op_operand("lda", frame_offset(v));
    return;
  }
  if (is_function(s->type)) {
    // Run-time routines are reached only by their own call instruction.
    if (s->sclass == sc_intern)
      error_msg("cannot take address of intern funciton");
    else
      emit_symbol_op("ldca", name_text(s->name), 0);
    return;
  }
  if (s->sclass == sc_static)
    emit_data_op("lao", s->offset, k);
  else
    emit_symbol_op("lao", name_text(s->name), k);
}

void gen_load(expr_node *n) { gen_access(n, false); }

void gen_store(expr_node *n) { gen_access(n, true); }
