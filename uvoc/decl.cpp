// Declaration processing: struct and union specifiers, the five walks that
// turn a declarator chain and a base type into a symbol, a parameter, a
// member or a bare type, and the two drivers of whole declarations.
#include "decl.h"

#include <cstdio>

#include "data.h"
#include "diag.h"
#include "limits.h"
#include "names.h"
#include "opname.h"
#include "options.h"
#include "symtab.h"
#include "types.h"

// Where a walk makes its types and how it treats the nodes that differ.
enum walk_kind { walk_glo, walk_loc, walk_param, walk_membr, walk_abst };

static type_ref new_walk_type(walk_kind w, int16_t kind, type_ref father) {
  switch (w) {
    case walk_glo:
    case walk_param:
      return new_glo_type(kind, father);
    case walk_membr:
      return func_level == 0 ? new_glo_type(kind, father) : new_loc_type(kind, father);
    default:
      return new_loc_type(kind, father);
  }
}

static int16_t node_kind(decl_node *d) { return d ? d->kind : 0; }

// The bracket forms that may stand without a size in each walk.
static int array_allowed(walk_kind w, decl_node *d) {
  if (static_cast<int16_t>(d->dim) != 0) return 1;
  int16_t child = node_kind(d->child);
  switch (w) {
    case walk_glo:
    case walk_loc:
      return child == dn_ident;
    case walk_abst:
      return child == dn_abstract;
    case walk_membr:
      return 1;  // reported as an unknown size, and kept
    default:
      return 0;  // a parameter's own empty brackets were made a pointer
  }
}

// An array of dim elements of elem is refused when its size would not fit
// the target's 16-bit sizes; an element whose size is not known yet (a
// struct not yet defined) cannot be measured.
static int array_too_large(type_ref elem, int32_t dim) {
  if (dim > MAX_TYPE_SIZE) return 1;
  type_ref leaf = elem;
  while (is_array(leaf)) leaf = leaf->father;
  if (is_struct(leaf) && !leaf->srec->members) return 0;
  return static_cast<int32_t>(calc_size(elem)) * dim > MAX_TYPE_SIZE;
}

// Wraps *t once per node from the outside in, up to the node that ends the
// chain (left in *d).  0 after an error that drops the declarator.
static int walk_chain(walk_kind w, type_ref *t, decl_node **d, proto_entry **last_params) {
  for (;;) {
    decl_node *n = *d;
    switch (node_kind(n)) {
      case dn_pointer:
        *t = new_walk_type(w, kind_pointer, *t);
        break;
      case dn_function: {
        if (is_array(*t)) {
          error_msg("function returns array");
          return 0;
        }
        type_ref f = new_walk_type(w, kind_function, *t);
        // Only the list next to the declared name holds that function's
        // parameters; the lists of function pointers inside a parameter or
        // in the return type must not take frame slots of their own.
        int keep = w != walk_param &&
                   (node_kind(n->child) == dn_ident || node_kind(n->child) == dn_operator);
        int fill = loc_sym_fill;
        f->params = build_params(n->params);
        if (!keep) loc_sym_fill = fill;
        *last_params = f->params;
        *t = f;
        break;
      }
      case dn_array: {
        if (is_function(*t)) {
          error_msg("array element type cannot be function");
          return 0;
        }
        if (is_void(*t)) {
          error_msg("array element type cannot be void");
          return 0;
        }
        if (n->dim < 0) {
          error_msg("negative subscript");
          return 0;
        }
        if (array_too_large(*t, n->dim)) {
          error_msg("array larger than %d bytes", MAX_TYPE_SIZE);
          return 0;
        }
        int16_t child = node_kind(n->child);
        int16_t dim = static_cast<int16_t>(n->dim);
        if (w == walk_param && dim == 0 && (child == dn_ident || child == dn_abstract)) {
          *t = new_glo_type(kind_pointer, *t);
          break;
        }
        if (!array_allowed(w, n)) {
          error_msg("missing subscript");
          return 0;
        }
        if (w == walk_membr && dim == 0) error_msg("member : unknown size");
        *t = new_walk_type(w, kind_array, *t);
        (*t)->dim = dim;
        break;
      }
      case dn_reference: {
        int16_t child = node_kind(n->child);
        if (w == walk_param || w == walk_abst) {
          if (child == dn_abstract || (w == walk_param && child == dn_ident)) {
            *t = new_walk_type(w, kind_reference, *t);
            break;
          }
          error_msg("cannot reference");
          return 0;
        }
        error_msg("cannot declare reference in standard position");
        return 0;
      }
      default:
        return 1;
    }
    *d = n->child;
  }
}

static void void_object(const name_entry *name, type_ref *t) {
  error_msg("'%s' : has type void", name->text);
  *t = type_int;
}

static void not_implemented(void) { error_msg("sorry, not implemented"); }

static void redefinition(const name_entry *name) { error_msg("'%s' : redefinition", name->text); }

static void check_overload(type_ref t) {
  if (!is_function(t)) error_msg("invalid operator overload definition");
}

// An array parameter is passed as a pointer to its element.
static type_ref param_type(type_ref t) {
  return is_array(t) ? new_glo_type(kind_pointer, t->father) : t;
}

sym_entry *glo_decl(type_ref t, decl_node *d, int16_t sclass) {
  proto_entry *last = nullptr;
  if (!walk_chain(walk_glo, &t, &d, &last)) return nullptr;
  if (node_kind(d) == dn_operator) {
    not_implemented();
    sym_entry *e = new_glo_sym(nullptr);
    e->sclass = sc_extern;
    check_overload(t);
    note_global_type(t);
    e->type = t;
    name_glo_sym(e, save_glo_name(intern_text(make_func_name(d->name->text, last))));
    return e;
  }
  if (node_kind(d) != dn_ident) internal_error("glo_decl", "decl", DECL_REVISION, 123);
  name_entry *name = save_glo_name(d->name);
  if (sclass != sc_typedef && is_void(t)) void_object(name, &t);
  // A function declared without a class and without a body is external,
  // also when it is declared again.
  int16_t cls = sclass == sc_global && is_function(t) ? static_cast<int16_t>(sc_extern) : sclass;
  sym_entry *e = find_glo_sym(name);
  if (!e) {
    e = new_glo_sym(name);
    e->sclass = cls;
    note_global_type(t);
    e->type = t;
    return e;
  }
  if (!same_type(t, e->type)) {
    redefinition(name);
    note_global_type(t);
    e->type = t;
  } else if (is_function(e->type)) {
    chkDeclare(last, e->type->params);
  }
  if (e->sclass == sc_extern) e->sclass = cls;
  return e;
}

void chkDeclare(proto_entry *actual, proto_entry *proto) {
  // The lists are equal here: same_type has compared them already.
  if (!d_flag) return;
  printf("-- chkDeclare\n");
  printf("actual type\n");
  dump_params(actual);
  printf("--\n");
  printf("proto type\n");
  dump_params(proto);
  printf("--\n");
}

// An operator declarator names nothing in a body or a parameter list; it
// is reported and dropped.
static int operator_dropped(decl_node *d) {
  if (node_kind(d) != dn_operator) return 0;
  not_implemented();
  return 1;
}

sym_entry *loc_decl(type_ref t, decl_node *d, int16_t sclass) {
  proto_entry *last = nullptr;
  if (!walk_chain(walk_loc, &t, &d, &last) || operator_dropped(d)) return nullptr;
  if (node_kind(d) != dn_ident) internal_error("loc_decl", "decl", DECL_REVISION, 213);
  name_entry *name = save_loc_name(d->name);
  if (find_loc_sym(name)) {
    redefinition(name);
    return nullptr;
  }
  if (sclass != sc_typedef) {
    if (is_function(t))
      warning_msg("'%s' : function declared locally", name->text);
    else if (is_void(t))
      void_object(name, &t);
  }
  sym_entry *e = new_loc_sym(name);
  e->sclass = sclass;
  e->type = t;
  return e;
}

static int function_parameter(type_ref t) {
  if (!is_function(t)) return 0;
  error_msg("parameter cannot be function");
  return 1;
}

sym_entry *param_decl(type_ref t, decl_node *d) {
  proto_entry *last = nullptr;
  if (!walk_chain(walk_param, &t, &d, &last) || operator_dropped(d)) return nullptr;
  switch (node_kind(d)) {
    case dn_ident: {
      name_entry *name = save_loc_name(d->name);
      if (find_loc_sym(name)) {
        error_msg("parameter '%s' is declared twice.", name->text);
        return nullptr;
      }
      if (function_parameter(t)) return nullptr;
      if (is_void(t)) void_object(name, &t);
      sym_entry *e = new_loc_sym(name);
      e->sclass = sc_parameter;
      e->type = param_type(t);
      return e;
    }
    case dn_abstract: {
      // A void type stays void: the list of the single word void.
      if (function_parameter(t)) return nullptr;
      sym_entry *e = new_loc_sym(nullptr);
      e->sclass = sc_parameter;
      e->type = param_type(t);
      e->refs = 1;
      return e;
    }
    case 0:
      return nullptr;
    default:
      internal_error("param_decl", "decl", DECL_REVISION, 387);
  }
}

member_rec *membr_decl(type_ref t, decl_node *d, int16_t offset) {
  proto_entry *last = nullptr;
  if (!walk_chain(walk_membr, &t, &d, &last)) return nullptr;
  int16_t kind = node_kind(d);
  if (kind == dn_operator) not_implemented();
  if (kind != dn_ident && kind != dn_operator)
    internal_error("membr_decl", "decl", DECL_REVISION, 518);
  name_entry *name = save_scope_name(d->name);
  member_rec *m = func_level == 0 ? new_glo_member(name) : new_loc_member(name);
  if (kind == dn_operator) check_overload(t);
  // A void member would have no data to write or load.
  if (kind == dn_ident && is_void(t)) void_object(name, &t);
  if (func_level == 0) note_global_type(t);
  m->type = t;
  m->offset = offset;
  return m;
}

type_ref abst_decl(type_ref t, decl_node *d) {
  proto_entry *last = nullptr;
  if (!walk_chain(walk_abst, &t, &d, &last)) return nullptr;
  if (node_kind(d) != dn_abstract) internal_error("abst_decl", "decl", DECL_REVISION, 294);
  return t;
}

proto_entry *build_params(pool_list *params) {
  proto_entry *head = add_proto(nullptr, nullptr);
  for (pool_list *cell = params; cell; cell = static_cast<pool_list *>(cell->next)) {
    if (cell->item == type_ellipsis) {
      add_proto(head, type_ellipsis);
      continue;
    }
    pool_list *pd = static_cast<pool_list *>(cell->item);
    if (!pd) continue;
    sym_entry *e = param_decl(static_cast<type_ref>(pd->item), static_cast<decl_node *>(pd->next));
    if (e) {
      note_global_type(e->type);
      add_proto(head, e->type);
    }
  }
  return head;
}

static decl_spec *spec_of(pool_list *decl) { return static_cast<decl_spec *>(decl->item); }

static pool_list *next_cell(pool_list *cell) { return static_cast<pool_list *>(cell->next); }

void glo_declaration(pool_list *decl) {
  decl_spec *spec = spec_of(decl);
  int16_t sclass = spec->kind == sc_dummy ? static_cast<int16_t>(sc_global) : spec->kind;
  type_ref t = static_cast<type_ref>(spec->link);
  for (pool_list *cell = static_cast<pool_list *>(decl->next); cell; cell = next_cell(cell)) {
    pool_list *id = static_cast<pool_list *>(cell->item);
    pool_list *init = static_cast<pool_list *>(id->next);
    sym_entry *e = glo_decl(t, static_cast<decl_node *>(id->item), sclass);
    if (!e || is_function(e->type)) continue;
    if (e->sclass == sc_local) {
      error_msg("'%s' has bad storage class", name_text(e->name));
      e->sclass = sc_global;
    }
    if (spec->kind == sc_extern && !init) continue;
    if (e->sclass == sc_global || e->sclass == sc_static || e->sclass == sc_extern)
      emit_data(e, init);
  }
  reset_locals();
}

void loc_declaration(pool_list *decl) {
  decl_spec *spec = spec_of(decl);
  int16_t sclass = spec->kind == sc_dummy ? static_cast<int16_t>(sc_local) : spec->kind;
  type_ref t = static_cast<type_ref>(spec->link);
  for (pool_list *cell = static_cast<pool_list *>(decl->next); cell; cell = next_cell(cell)) {
    pool_list *id = static_cast<pool_list *>(cell->item);
    pool_list *init = static_cast<pool_list *>(id->next);
    decl_node *d = static_cast<decl_node *>(id->item);
    sym_entry *e = sclass == sc_extern ? glo_decl(t, d, sc_extern) : loc_decl(t, d, sclass);
    if (!e || is_function(e->type)) continue;
    // An extern declaration that finds a file-scope static names that
    // object: its data is written once, at its own declaration.
    if (e->sclass == sc_static && sclass != sc_extern)
      emit_data(e, init);
    else if (init && (e->sclass == sc_extern || e->sclass == sc_static))
      error_msg("'%s' : cannot initialize extern block-scoped variables", name_text(e->name));
    else if (init)
      error_msg("'%s' has initializer : sorry not supported", name_text(e->name));
  }
}

// ------------------------------------------------ struct and union specifiers

type_ref struct_body(pool_link *head, pool_list *decls) {
  int16_t kind = head->kind;
  name_entry *tag = static_cast<name_entry *>(head->link);
  if (tag) save_scope_name(tag);
  int16_t offset = 0, largest = 0;
  member_rec *first = nullptr, *last = nullptr;
  for (pool_list *cell = decls; cell; cell = static_cast<pool_list *>(cell->next)) {
    pool_list *sd = static_cast<pool_list *>(cell->item);
    type_ref base = static_cast<type_ref>(sd->item);
    for (pool_list *dc = static_cast<pool_list *>(sd->next); dc;
         dc = static_cast<pool_list *>(dc->next)) {
      member_rec *m = membr_decl(base, static_cast<decl_node *>(dc->item), offset);
      if (!m) continue;
      if (is_function(m->type)) {
        error_msg("function cannot be struct/union member");
        m->type = type_int;
      }
      int16_t size = calc_size(m->type);
      // Every member fits on its own; one that would take the struct past
      // the target's 16-bit sizes is left out.
      if (kind == SU_STRUCT && offset + size > MAX_TYPE_SIZE) {
        error_msg("struct/union '%s' : larger than %d bytes", shown_name(tag), MAX_TYPE_SIZE);
        continue;
      }
      if (last)
        last->next = m;
      else
        first = m;
      last = m;
      if (kind == SU_STRUCT)
        offset = static_cast<int16_t>(offset + size);
      else if (size > largest)
        largest = size;
    }
  }
  return def_scope_struct(kind, tag, first, kind == SU_STRUCT ? offset : largest);
}

type_ref struct_ref(pool_link *head) {
  name_entry *tag = static_cast<name_entry *>(head->link);
  type_ref t = find_struct(tag);
  if (t) {
    if (t->srec->kind != head->kind) error_msg("enum/struct/union type redefinition");
    return t;
  }
  return def_scope_struct(head->kind, save_scope_name(tag), nullptr, 0);
}
