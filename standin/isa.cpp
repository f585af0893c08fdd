// The encoding table.  standin/README.md shows the same table for readers;
// a change here belongs there too.
#include "isa.h"

#include <cstring>

// clang-format off
const op_info op_table[] = {
    {"ldc", 'I', OP_LDC_I, OPND_CONST},  {"ldc", 'C', OP_LDC_C, OPND_CONST},  {"ldc", 'A', OP_LDC_A, OPND_CONST},
    {"ldc", 'V', OP_LDC_V, OPND_CONST},
    {"lda", 0, OP_LDA, OPND_FRAME},
    {"lao", 0, OP_LAO, OPND_DATA},
    {"ldca", 0, OP_LDCA, OPND_PROC},
    {"lod", 'I', OP_LOD_I, OPND_FRAME},  {"lod", 'C', OP_LOD_C, OPND_FRAME},
    {"lod", 'A', OP_LOD_A, OPND_FRAME},  {"lod", 'S', OP_LOD_S, OPND_FRAME},
    {"ldo", 'I', OP_LDO_I, OPND_DATA},   {"ldo", 'C', OP_LDO_C, OPND_DATA},
    {"ldo", 'A', OP_LDO_A, OPND_DATA},   {"ldo", 'S', OP_LDO_S, OPND_DATA},
    {"mst", 0, OP_MST, OPND_NONE},
    {"cup", '*', OP_CUP, OPND_PROC},
    {"cui", '*', OP_CUI, OPND_NONE},
    {"ent", 0, OP_ENT, OPND_SIZE},
    {"ret", 'V', OP_RET_V, OPND_NONE},   {"ret", 'I', OP_RET_I, OPND_NONE},   {"ret", 'C', OP_RET_C, OPND_NONE},
    {"ret", 'A', OP_RET_A, OPND_NONE},   {"ret", 'S', OP_RET_S, OPND_NONE},
    {"str", 'I', OP_STR_I, OPND_FRAME},  {"str", 'C', OP_STR_C, OPND_FRAME},
    {"str", 'A', OP_STR_A, OPND_FRAME},  {"str", 'S', OP_STR_S, OPND_FRAME},
    {"sro", 'I', OP_SRO_I, OPND_DATA},   {"sro", 'C', OP_SRO_C, OPND_DATA},
    {"sro", 'A', OP_SRO_A, OPND_DATA},   {"sro", 'S', OP_SRO_S, OPND_DATA},
    {"ind", 'I', OP_IND_I, OPND_FRAME},  {"ind", 'C', OP_IND_C, OPND_FRAME},
    {"ind", 'A', OP_IND_A, OPND_FRAME},  {"ind", 'S', OP_IND_S, OPND_FRAME},
    {"sto", 'I', OP_STO_I, OPND_NONE},   {"sto", 'C', OP_STO_C, OPND_NONE},
    {"sto", 'A', OP_STO_A, OPND_NONE},   {"sto", 'S', OP_STO_S, OPND_NONE},
    {"dup", 'I', OP_DUP_I, OPND_NONE},   {"dup", 'C', OP_DUP_C, OPND_NONE},
    {"dup", 'A', OP_DUP_A, OPND_NONE},   {"dup", 'S', OP_DUP_S, OPND_NONE},
    {"pur", 'I', OP_PUR_I, OPND_NONE},   {"pur", 'C', OP_PUR_C, OPND_NONE},
    {"pur", 'A', OP_PUR_A, OPND_NONE},   {"pur", 'S', OP_PUR_S, OPND_NONE},
    {"inc", 'I', OP_INC_I, OPND_CONST},  {"inc", 'C', OP_INC_C, OPND_CONST},  {"inc", 'A', OP_INC_A, OPND_CONST},
    {"dec", 'I', OP_DEC_I, OPND_CONST},  {"dec", 'C', OP_DEC_C, OPND_CONST},  {"dec", 'A', OP_DEC_A, OPND_CONST},
    {"inx", 'I', OP_INX_I, OPND_SIZE},   {"inx", 'C', OP_INX_C, OPND_SIZE},
    {"inx", 'A', OP_INX_A, OPND_SIZE},   {"inx", 'S', OP_INX_S, OPND_SIZE},
    {"equ", 'I', OP_EQU_I, OPND_NONE},   {"equ", 'C', OP_EQU_C, OPND_NONE},   {"equ", 'A', OP_EQU_A, OPND_NONE},
    {"neq", 'I', OP_NEQ_I, OPND_NONE},   {"neq", 'C', OP_NEQ_C, OPND_NONE},   {"neq", 'A', OP_NEQ_A, OPND_NONE},
    {"grt", 'I', OP_GRT_I, OPND_NONE},   {"grt", 'C', OP_GRT_C, OPND_NONE},   {"grt", 'A', OP_GRT_A, OPND_NONE},
    {"leq", 'I', OP_LEQ_I, OPND_NONE},   {"leq", 'C', OP_LEQ_C, OPND_NONE},   {"leq", 'A', OP_LEQ_A, OPND_NONE},
    {"geq", 'I', OP_GEQ_I, OPND_NONE},   {"geq", 'C', OP_GEQ_C, OPND_NONE},   {"geq", 'A', OP_GEQ_A, OPND_NONE},
    {"les", 'I', OP_LES_I, OPND_NONE},   {"les", 'C', OP_LES_C, OPND_NONE},   {"les", 'A', OP_LES_A, OPND_NONE},
    {"halt", 0, OP_HALT, OPND_NONE},
    {"tst", 'I', OP_TST_I, OPND_CONST},
    {"adr", 'I', OP_ADR_I, OPND_NONE},   {"adr", 'C', OP_ADR_C, OPND_NONE},
    {"chr", 'I', OP_CHR_I, OPND_NONE},   {"chr", 'A', OP_CHR_A, OPND_NONE},
    {"ord", 'C', OP_ORD_C, OPND_NONE},   {"ord", 'A', OP_ORD_A, OPND_NONE},
    {"add", 0, OP_ADD, OPND_NONE},     {"sub", 'I', OP_SUB_I, OPND_NONE},   {"mul", 0, OP_MUL, OPND_NONE},
    {"div", 0, OP_DIV, OPND_NONE},     {"mod", 0, OP_MOD, OPND_NONE},     {"and", 0, OP_AND, OPND_NONE},
    {"ior", 0, OP_IOR, OPND_NONE},     {"xor", 0, OP_XOR, OPND_NONE},     {"shl", 0, OP_SHL, OPND_NONE},
    {"shr", 0, OP_SHR, OPND_NONE},
    {"ngi", 0, OP_NGI, OPND_NONE},     {"not", 0, OP_NOT, OPND_NONE},
    {"ixa", 0, OP_IXA, OPND_SIZE},     {"sub", 'A', OP_SUB_A, OPND_SIZE},
    {"ujp", 0, OP_UJP, OPND_LABEL},    {"tjp", 0, OP_TJP, OPND_LABEL},    {"fjp", 0, OP_FJP, OPND_LABEL},
    {"csp", 'I', OP_CSP_I, OPND_ROUTINE}, {"csp", 'C', OP_CSP_C, OPND_ROUTINE}, {"csp", 'V', OP_CSP_V, OPND_ROUTINE},
    {"csp", 'A', OP_CSP_A, OPND_ROUTINE}, {"csp", 'S', OP_CSP_S, OPND_ROUTINE},
};
// clang-format on
const int op_count = sizeof op_table / sizeof op_table[0];

// Letters a call may carry; each is checked by the assembler, none encoded.
static const char call_letters[] = "ICVAS";

// The width follows from the operand kind alone, so an instruction takes 1 + operand_bytes(kind)
// bytes: cup, with OPND_PROC, takes 5 and lod, with OPND_FRAME, takes 3. Changing a width changes
// the layout of the code, so whatever writes operands and whatever steps over them must agree on
// it.
int operand_bytes(operand_kind kind) {
  switch (kind) {
    case OPND_NONE:
      return 0;
    case OPND_FRAME:
    case OPND_SIZE:
    case OPND_ROUTINE:
      return 2;
    // A constant takes four bytes whatever the type letter, so ldc with 'C' is as long as ldc with
    // 'I'.
    case OPND_CONST:
    case OPND_DATA:
    case OPND_LABEL:
    case OPND_PROC:
      return 4;
  }
  // Reached only for a value that is none of the enumerators. The switch has no default, which
  // lets a compiler warn when a new kind is not handled.
  return 0;
}

// Takes the first row that fits both name and letter, since the name alone does not settle it: sub
// with 'I' gives OP_SUB_I without an operand, sub with 'A' gives OP_SUB_A with a 16-bit size.
const op_info *find_op(const char *name, char letter) {
  for (int i = 0; i < op_count; ++i) {
    const op_info *op = &op_table[i];
    // The stop is written by the loader only; no source may ask for it.
    if (op->code == OP_HALT || strcmp(op->name, name) != 0) continue;
    // A letter of 0 matches only rows that hold 0, so add without a letter is found while add with
    // 'I' runs on to the null at the end.
    if (op->letter == letter) return op;
    // The letter is tested before strchr because strchr also finds the terminating NUL, and a cup
    // written without a letter would then be accepted. 'I' and 'V' both lead to the one cup row;
    // 'X' leads to none.
    if (op->letter == '*' && letter && strchr(call_letters, letter)) return op;
  }
  return nullptr;
}

// Searches by opcode and, unlike find_op, does return the halt row. Opcodes must stay unique in
// the table, or the later of two equal rows could never be decoded. Unassigned values such as 0x07
// and 0x12 give null.
const op_info *decode_op(uint8_t code) {
  for (int i = 0; i < op_count; ++i) {
    if (op_table[i].code == code) return &op_table[i];
  }
  return nullptr;
}

// clang-format off
const routine_info routine_table[] = {
    // recvl's arguments end with a null address, so it needs two.
    {"recvl", RT_RECVL, 2},     {"putchar", RT_PUTCHAR, 1}, {"getchar", RT_GETCHAR, 0},
    {"puts", RT_PUTS, 1},       {"printf", RT_PRINTF, 1},   {"exit", RT_EXIT, 1},
    {"sprintf", RT_SPRINTF, 2},
    {"strlen", RT_STRLEN, 1},   {"strcpy", RT_STRCPY, 2},   {"strncpy", RT_STRNCPY, 3},
    {"strcat", RT_STRCAT, 2},   {"strncat", RT_STRNCAT, 3}, {"strcmp", RT_STRCMP, 2},
    {"strncmp", RT_STRNCMP, 3}, {"strchr", RT_STRCHR, 2},   {"strrchr", RT_STRRCHR, 2},
    {"strstr", RT_STRSTR, 2},   {"memset", RT_MEMSET, 3},   {"memcpy", RT_MEMCPY, 3},
    {"memmove", RT_MEMMOVE, 3}, {"memcmp", RT_MEMCMP, 3},
    {"malloc", RT_MALLOC, 1},   {"calloc", RT_CALLOC, 2},   {"realloc", RT_REALLOC, 2},
    {"free", RT_FREE, 1},       {"atoi", RT_ATOI, 1},       {"abs", RT_ABS, 1},
    {"rand", RT_RAND, 0},       {"srand", RT_SRAND, 1},
    {"isdigit", RT_ISDIGIT, 1}, {"isalpha", RT_ISALPHA, 1}, {"isalnum", RT_ISALNUM, 1},
    {"isspace", RT_ISSPACE, 1}, {"isupper", RT_ISUPPER, 1}, {"islower", RT_ISLOWER, 1},
    {"toupper", RT_TOUPPER, 1}, {"tolower", RT_TOLOWER, 1},
};
// clang-format on
const int routine_count = sizeof routine_table / sizeof routine_table[0];

// The match is exact and case-sensitive: "puts" gives 4, "Puts" gives 0. Zero can mean "not found"
// because the routine numbers start at 1.
int find_routine(const char *name) {
  for (int i = 0; i < routine_count; ++i) {
    if (strcmp(routine_table[i].name, name) == 0) return routine_table[i].number;
  }
  return 0;
}

const routine_info *routine_row(int number) {
  for (int i = 0; i < routine_count; ++i) {
    if (routine_table[i].number == number) return &routine_table[i];
  }
  return nullptr;
}

const char *routine_name(int number) {
  const routine_info *row = routine_row(number);
  return row ? row->name : nullptr;
}
