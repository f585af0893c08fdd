// Struct and union tables (being written).
#include "decl.h"

struct_rec *glo_structs;
struct_rec *loc_structs;
member_rec *glo_members;
member_rec *loc_members;
int glo_struct_fill, loc_struct_fill, glo_member_fill, loc_member_fill;

type_ref find_glo_struct(const char *) { return nullptr; }
type_ref find_loc_struct(const char *) { return nullptr; }
type_ref find_struct(const char *) { return nullptr; }
type_ref def_glo_struct(int16_t, char *, member_rec *, int16_t) { return nullptr; }
type_ref def_loc_struct(int16_t, char *, member_rec *, int16_t) { return nullptr; }
member_rec *new_glo_member(char *) { return nullptr; }
member_rec *new_loc_member(char *) { return nullptr; }
type_ref struct_body(pool_link *, pool_list *) { return nullptr; }
type_ref struct_ref(pool_link *) { return nullptr; }
