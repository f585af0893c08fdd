// The type table (being written).
#include "types.h"

type_entry basic_types[5];
type_entry *glo_types;
type_entry *loc_types;
int glo_type_fill;
int loc_type_fill;
type_ref ptr_int;
type_ref ptr_char;
type_ref ptr_void;
type_ref char_array;

void init_type_tables(void) {}
void reset_loc_types(void) {}
type_ref new_glo_type(int16_t, type_ref) { return nullptr; }
type_ref new_loc_type(int16_t, type_ref) { return nullptr; }
type_ref ptr_to(type_ref) { return nullptr; }
int is_leaf_type(type_ref) { return 0; }
int is_void(type_ref) { return 0; }
int is_integral(type_ref) { return 0; }
int is_pointer(type_ref) { return 0; }
int is_object_pointer(type_ref) { return 0; }
int is_array(type_ref) { return 0; }
int is_function(type_ref) { return 0; }
int is_reference(type_ref) { return 0; }
int is_struct(type_ref) { return 0; }
int16_t calc_size(type_ref) { return 0; }
int same_type(type_ref, type_ref) { return 0; }
int same_params(proto_entry *, proto_entry *) { return 0; }
int same_members(member_rec *, member_rec *) { return 0; }
int arg_match(type_ref, type_ref) { return 0; }
void dump_type(type_ref) {}
void format_type_ref(type_ref, char text[TYPE_REF_TEXT]) { text[0] = '\0'; }
