// What every stage of the compiler shares: the records that cross from one
// stage to another, the revisions its internal errors name, and the mark of
// the operations the rule actions call.  Each stage declares its own
// routines in its own header.
#ifndef UVOC_UVOC_H
#define UVOC_UVOC_H

#include <cstdint>

// An internal error names its routine, one of these four modules with its
// revision, and a line: the texts internal errors have always given,
// whichever file the routine lives in now.
const char CODE_REVISION[] = "$Revision: 1.24 $";  // code generation
const char DECL_REVISION[] = "$Revision: 1.17 $";  // declarations
const char EXPR_REVISION[] = "$Revision: 1.14 $";  // operator checking
const char MISC_REVISION[] = "$Revision: 1.9 $";   // type letters, sizes, folding, operator names

// The operations the grammar's rule actions call are marked so and stay
// out of line, though most have that one caller: inlined into the switch
// of the actions, which the parse driver's loop holds, their work would
// make every reduction save the registers that only their own rules need.
// Measured on a compile of the benchmark's program: without the marks, 2%
// more time and 5% more instructions for those of the expressions
// (expr.h), 2% and 4% for those of the declarations, function heads and
// labels (decl.h, symtab.h, func.h, labels.h).
#define RULE_OPERATION __attribute__((noinline))

// ---------------------------------------------------------------- types
// A type reference: one of the four basic codes, an entry of glo_types or
// loc_types, or null (the head of a prototype list).  The basic codes are
// the addresses of four reserved entries that are never in a table, so a
// type_ref fits wherever the records keep a 32-bit reference.
struct type_entry;
typedef type_entry *type_ref;

enum type_kind : int16_t {
  kind_pointer = 0,
  kind_array = 1,
  kind_function = 2,
  kind_reference = 3,
  kind_struct = 4,
};

struct proto_entry;
struct struct_rec;

struct type_entry {
  int16_t kind;     // type_kind
  type_ref father;  // pointed-to, element, return or referred type; null for a struct
  // The third slot: which member is meaningful depends on kind.
  int16_t dim;          // array: element count (0 = not known)
  proto_entry *params;  // function: head of its prototype list
  struct_rec *srec;     // struct/union: its record
};

extern type_entry basic_types[5];  // [1..4] are the basic codes; [0] unused
#define type_void (&basic_types[1])
#define type_char (&basic_types[2])
#define type_int (&basic_types[3])
#define type_ellipsis (&basic_types[4])

// ------------------------------------------------------------- symbols
enum storage_class : int16_t {
  sc_global = 0,
  sc_static = 1,
  sc_extern = 2,
  sc_intern = 3,
  sc_local = 4,
  sc_parameter = 5,
  sc_typedef = 6,
  sc_dummy = 7,
};

struct name_entry;  // a name of the name table (names.h)

struct sym_entry {
  name_entry *name;  // saved by save_glo_name or save_loc_name; null for an unnamed parameter
  int16_t sclass;    // storage_class
  type_ref type;
  int16_t offset;    // frame offset, data label, or count of valued returns
  int16_t has_body;  // 1 once a body was seen for this function
  int16_t refs;      // uses in expressions
};

// -------------------------------------------------------------- structs
struct member_rec {
  name_entry *name;
  type_ref type;
  int16_t offset;
  member_rec *next;
};

// The kind of a struct_rec, and the value the parser gives the keywords.
enum struct_kind : int16_t {
  SU_STRUCT = 4,
  SU_UNION = 5,
};

struct struct_rec {
  int16_t kind;      // struct_kind
  name_entry *name;  // tag, or null when untagged
  member_rec *members;
  int16_t size;
};

// ----------------------------------------------------------- prototypes
struct proto_entry {
  int16_t word;  // always 0
  type_ref type;
  proto_entry *next;
};

// ---------------------------------------------------------- declarators
enum decl_kind : int16_t {
  dn_ident = 1,
  dn_abstract = 2,
  dn_pointer = 3,
  dn_function = 4,
  dn_array = 5,
  dn_reference = 6,
  dn_operator = 7,
};

struct pool_list;

struct decl_node {
  int16_t kind;       // decl_kind
  decl_node *child;   // pointer, function, array, reference
  name_entry *name;   // dn_ident: the name; dn_operator: the operator's printable name
  pool_list *params;  // dn_function: parameter cells, or null for empty parentheses
  int32_t dim;        // dn_array: dimension value (0 when none)
};

// ------------------------------------------------------ expression nodes
enum op_code : int16_t {
  OP_ADD = 0,
  OP_VAR = 1,
  OP_AND = 2,
  OP_ASSIGN = 3,
  OP_ASSIGNOP = 4,
  OP_PASSIGNOP = 5,
  OP_PTOC = 6,
  OP_PTOI = 7,
  OP_PTOV = 8,
  OP_COMPL = 9,
  OP_COMPARE = 10,
  OP_COMMA = 11,
  OP_COND = 12,
  OP_CONST = 13,
  OP_CTOP = 14,
  OP_CTOI = 15,
  OP_CTOV = 16,
  OP_PDIFF = 17,
  OP_DIV = 18,
  OP_EQ = 19,  // comparison code only
  OP_CALL = 20,
  OP_GE = 21,  // comparison code only
  OP_GT = 22,  // comparison code only
  OP_MEMBER = 23,
  OP_IND = 24,
  OP_ITOP = 25,
  OP_ITOC = 26,
  OP_ITOV = 27,
  OP_ANDAND = 28,
  OP_LE = 29,  // comparison code only
  OP_LT = 30,  // comparison code only
  OP_LNOT = 31,
  OP_OROR = 32,
  OP_NEG = 33,
  OP_MOD = 34,
  OP_MUL = 35,
  OP_NE = 36,  // comparison code only
  OP_OR = 37,
  OP_UPLUS = 38,  // operator code only
  OP_POSTDEC = 39,
  OP_POSTINC = 40,
  OP_PREDEC = 41,
  OP_PREINC = 42,
  OP_REFVAR = 43,
  OP_PADD = 44,
  OP_PSUB = 45,
  OP_SHL = 46,
  OP_SHR = 47,
  OP_STRING = 48,
  OP_SUB = 49,
  OP_XOR = 50,
  // 51..60: the assignment operators, operator codes only
  OP_ADD_ASSIGN = 51,
  OP_SUB_ASSIGN = 52,
  OP_MUL_ASSIGN = 53,
  OP_DIV_ASSIGN = 54,
  OP_MOD_ASSIGN = 55,
  OP_SHL_ASSIGN = 56,
  OP_SHR_ASSIGN = 57,
  OP_OR_ASSIGN = 58,
  OP_AND_ASSIGN = 59,
  OP_SET = 60,
};

// The operator codes of the overloadable operators '&', '*' and '.': the
// table of operator names has no text for them, so their functions are
// all named "???".  They name no operation of a node.
const int16_t OP_OPERATOR_AMP = 1;
const int16_t OP_OPERATOR_STAR = 24;
const int16_t OP_OPERATOR_DOT = 61;

struct pool_list;

// One node of an expression tree.  The pool counts it as 21 bytes whatever
// its layout here.  The small fields come first, packed without a gap, so
// that a new node's are written in one or two stores.
struct expr_node {
  int16_t op;      // op_code
  char letter;     // 'I', 'C', 'V', 'A', 'S'
  char unused;     // always 0: fills the gap in front of aux
  int16_t aux;     // comparison code, operator character, step, member offset
  int16_t offset;  // OP_VAR, OP_REFVAR: byte offset
  int32_t value;   // OP_CONST: the value; OP_STRING: the data label
  type_ref type;
  expr_node *left;   // operand node
  expr_node *right;  // second operand
  sym_entry *sym;    // OP_VAR, OP_REFVAR: the variable
  pool_list *args;   // OP_CALL: argument list
  expr_node *third;  // OP_COND only
};

// ---------------------------------------------------------- pool records
struct pool_tag {
  int16_t kind;
};

struct pool_link {
  int16_t kind;
  void *link;  // a pooled name, a type_ref, ...
};

struct pool_list {
  int16_t kind;
  void *item;  // expr_node*, type_ref, decl_node*, pool_list*, decl_spec*
  void *next;  // pool_list* in chains; a declarator or list in some records
};

// declaration_specifiers: pool_link {sclass, type_ref}
typedef pool_link decl_spec;

// The kinds of the records the declaration rules hand on:
// an initializer item for a braced list, {INIT_BRACES, first item inside
// the braces, next}; one for an expression, {INIT_EXPR, expr_node, next};
// a whole declaration, {DECLARATION, decl_spec, chain of init-declarator
// cells}.
const int16_t INIT_BRACES = 0;
const int16_t DECLARATION = 7;
const int16_t INIT_EXPR = 8;

// ------------------------------------------------------- value cells
// The value of a symbol on the parser's value stack, and of the token the
// scanner has just read (token_value, lex.h): a 16-bit number (an operator
// character, a constant's kind, a label, a storage class, ...), a
// constant's 32-bit value, and a reference (a name, a record, a node, a
// type_ref).  Which fields mean something depends on the symbol.
struct sem_value {
  int16_t code;
  int32_t num;
  void *ptr;
};

#endif
