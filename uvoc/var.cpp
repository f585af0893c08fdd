// Loads, stores and addresses of named variables.  A direct variable is
// reached through the instruction that names its place: a frame offset for
// locals and parameters, a data label for statics, the name for the rest.
#include "code.h"
#include "diag.h"
#include "gen.h"
#include "types.h"

namespace {

// The five operand forms of one access instruction.
struct access_forms {
  const char *frame_op;      // mnemonic of the frame form: letter, frame offset
  const char *label_offset;  // letter, data label, offset
  const char *label;         // letter, data label
  const char *name_offset;   // letter, name, offset
  const char *name;          // letter, name
};

const access_forms load_forms = {"lod", "\tldo%c\t&%d+%d\n", "\tldo%c\t&%d\n", "\tldo%c\t%s+%d\n",
                                 "\tldo%c\t%s\n"};
const access_forms store_forms = {"str", "\tsro%c\t&%d+%d\n", "\tsro%c\t&%d\n", "\tsro%c\t%s+%d\n",
                                  "\tsro%c\t%s\n"};

bool in_frame(const sym_entry *s) { return s->sclass == sc_local || s->sclass == sc_parameter; }

// Frame offsets are 16-bit: the sum wraps as the target's would.
int frame_offset(const expr_node *v) { return static_cast<int16_t>(v->sym->offset + v->offset); }

void gen_access(expr_node *n, const access_forms &forms) {
  expr_node *v = n->left;
  const sym_entry *s = v->sym;
  int k = v->offset;
  if (in_frame(s)) {
    emit_typed_op_operand(forms.frame_op, n->letter, frame_offset(v));
  } else if (s->sclass == sc_static) {
    if (k != 0)
      out_code(forms.label_offset, n->letter, s->offset, k);
    else
      out_code(forms.label, n->letter, s->offset);
  } else if (k != 0) {
    out_code(forms.name_offset, n->letter, s->name, k);
  } else {
    out_code(forms.name, n->letter, s->name);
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
      out_code("\tldca\t%s\n", s->name);
    return;
  }
  if (s->sclass == sc_static) {
    if (k != 0)
      out_code("\tlao\t&%d+%d\n", s->offset, k);
    else
      out_code("\tlao\t&%d\n", s->offset);
  } else if (k != 0) {
    out_code("\tlao\t%s+%d\n", s->name, k);
  } else {
    out_code("\tlao\t%s\n", s->name);
  }
}

void gen_load(expr_node *n) { gen_access(n, load_forms); }

void gen_store(expr_node *n) { gen_access(n, store_forms); }
