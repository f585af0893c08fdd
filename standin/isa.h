// The stand-in machine's instruction encoding and run-time routine table,
// shared by the assembler uvas (text to bytes) and the machine uvm (bytes to
// effects, and back to text for its trace).  Every instruction is one opcode
// byte followed by its operand bytes, little-endian.
#ifndef UVO_STANDIN_ISA_H
#define UVO_STANDIN_ISA_H

#include <cstdint>

// What follows an opcode.
enum operand_kind : uint8_t {
  OPND_NONE,     // nothing
  OPND_CONST,    // a 32-bit constant
  OPND_FRAME,    // a 16-bit signed frame or byte offset
  OPND_SIZE,     // a 16-bit signed size
  OPND_DATA,     // a 32-bit address: &n, &n+k, name, name+k
  OPND_LABEL,    // a 32-bit code address: @n
  OPND_PROC,     // a 32-bit code address: a function name
  OPND_ROUTINE,  // a 16-bit run-time routine number: a routine name
};

// Bytes an operand takes in the code.
int operand_bytes(operand_kind kind);

// The little-endian number in the bytes bytes (0 to 4) at p: an operand,
// a field of a module's head, a word of the machine's memory.
inline uint32_t little_endian(const uint8_t *p, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= (uint32_t)p[i] << (8 * i);
  return v;
}

// An operand's value as its bytes give it, widened: the 16-bit offsets and
// sizes are signed, a routine number is not.
inline uint32_t widened_operand(operand_kind kind, uint32_t v) {
  return kind == OPND_FRAME || kind == OPND_SIZE ? (uint32_t)(int32_t)(int16_t)v : v;
}

// Every opcode, named by its mnemonic and letter.
enum opcode : uint8_t {
  OP_LDC_I = 0x01,
  OP_LDC_C = 0x02,
  OP_LDC_A = 0x03,
  OP_LDA = 0x04,
  OP_LAO = 0x05,
  OP_LDCA = 0x06,
  OP_LDC_V = 0x07,
  OP_LOD_I = 0x08,
  OP_LOD_C = 0x09,
  OP_LOD_A = 0x0A,
  OP_LOD_S = 0x0B,
  OP_LDO_I = 0x0C,
  OP_LDO_C = 0x0D,
  OP_LDO_A = 0x0E,
  OP_LDO_S = 0x0F,
  OP_MST = 0x10,
  OP_CUP = 0x11,
  OP_CUI = 0x13,
  OP_ENT = 0x14,
  OP_RET_V = 0x15,
  OP_RET_I = 0x16,
  OP_RET_C = 0x17,
  OP_RET_A = 0x18,
  OP_RET_S = 0x19,
  OP_STR_I = 0x1C,
  OP_STR_C = 0x1D,
  OP_STR_A = 0x1E,
  OP_STR_S = 0x1F,
  OP_SRO_I = 0x20,
  OP_SRO_C = 0x21,
  OP_SRO_A = 0x22,
  OP_SRO_S = 0x23,
  OP_IND_I = 0x24,
  OP_IND_C = 0x25,
  OP_IND_A = 0x26,
  OP_IND_S = 0x27,
  OP_STO_I = 0x28,
  OP_STO_C = 0x29,
  OP_STO_A = 0x2A,
  OP_STO_S = 0x2B,
  OP_DUP_I = 0x2C,
  OP_DUP_C = 0x2D,
  OP_DUP_A = 0x2E,
  OP_DUP_S = 0x2F,
  OP_PUR_I = 0x30,
  OP_PUR_C = 0x31,
  OP_PUR_A = 0x32,
  OP_PUR_S = 0x33,
  OP_INC_I = 0x34,
  OP_INC_C = 0x35,
  OP_INC_A = 0x36,
  OP_DEC_I = 0x38,
  OP_DEC_C = 0x39,
  OP_DEC_A = 0x3A,
  OP_INX_I = 0x3C,
  OP_INX_C = 0x3D,
  OP_INX_A = 0x3E,
  OP_INX_S = 0x3F,
  OP_EQU_I = 0x40,
  OP_EQU_C = 0x41,
  OP_EQU_A = 0x42,
  OP_NEQ_I = 0x44,
  OP_NEQ_C = 0x45,
  OP_NEQ_A = 0x46,
  OP_GRT_I = 0x48,
  OP_GRT_C = 0x49,
  OP_GRT_A = 0x4A,
  OP_LEQ_I = 0x4C,
  OP_LEQ_C = 0x4D,
  OP_LEQ_A = 0x4E,
  OP_GEQ_I = 0x50,
  OP_GEQ_C = 0x51,
  OP_GEQ_A = 0x52,
  OP_LES_I = 0x54,
  OP_LES_C = 0x55,
  OP_LES_A = 0x56,
  OP_HALT = 0x58,
  OP_TST_I = 0x59,
  OP_ADR_I = 0x5A,
  OP_ADR_C = 0x5B,
  OP_CHR_I = 0x5C,
  OP_CHR_A = 0x5D,
  OP_ORD_C = 0x5E,
  OP_ORD_A = 0x5F,
  OP_ADD = 0x60,
  OP_SUB_I = 0x61,
  OP_MUL = 0x62,
  OP_DIV = 0x63,
  OP_MOD = 0x64,
  OP_AND = 0x65,
  OP_IOR = 0x66,
  OP_XOR = 0x67,
  OP_SHL = 0x68,
  OP_SHR = 0x69,
  OP_NGI = 0x6A,
  OP_NOT = 0x6B,
  OP_IXA = 0x6C,
  OP_SUB_A = 0x6D,
  OP_UJP = 0x70,
  OP_TJP = 0x71,
  OP_FJP = 0x72,
  OP_CSP_I = 0x78,
  OP_CSP_C = 0x79,
  OP_CSP_V = 0x7A,
  OP_CSP_A = 0x7B,
  OP_CSP_S = 0x7C,
};

// The loader writes the two bytes around main's address at image offset
// 128: a call, and the stop that ends the run with the top value as status.
static_assert(OP_CUP == 0x11 && OP_HALT == 0x58, "the start sequence");

// One row of the encoding.  letter is the type letter glued to the mnemonic
// ('I', 'C', 'V', 'A', 'S'), 0 for mnemonics written without one, and '*'
// for the calls, which accept every letter and do not encode it: what a
// call leaves is decided by the callee's ret.
struct op_info {
  const char *name;
  char letter;
  opcode code;
  operand_kind operand;
};

extern const op_info op_table[];
extern const int op_count;

// The row for a mnemonic and its letter (0 when it has none), or null.
const op_info *find_op(const char *name, char letter);
// The row for an opcode, or null when the byte is no instruction.
const op_info *decode_op(uint8_t code);

// Run-time routines reached by csp; the number is what the code holds, so
// a new routine takes the next number and no number changes.
enum routine_number {
  RT_RECVL = 1,
  RT_PUTCHAR,
  RT_GETCHAR,
  RT_PUTS,
  RT_PRINTF,
  RT_EXIT,
  RT_SPRINTF,
  RT_STRLEN,
  RT_STRCPY,
  RT_STRNCPY,
  RT_STRCAT,
  RT_STRNCAT,
  RT_STRCMP,
  RT_STRNCMP,
  RT_STRCHR,
  RT_STRRCHR,
  RT_STRSTR,
  RT_MEMSET,
  RT_MEMCPY,
  RT_MEMMOVE,
  RT_MEMCMP,
  RT_MALLOC,
  RT_CALLOC,
  RT_REALLOC,
  RT_FREE,
  RT_ATOI,
  RT_ABS,
  RT_RAND,
  RT_SRAND,
  RT_ISDIGIT,
  RT_ISALPHA,
  RT_ISALNUM,
  RT_ISSPACE,
  RT_ISUPPER,
  RT_ISLOWER,
  RT_TOUPPER,
  RT_TOLOWER,
};
struct routine_info {
  const char *name;
  int number;
  int args;  // the fewest arguments a call must give it
};
extern const routine_info routine_table[];
extern const int routine_count;

// The number of a routine name, or 0 when there is none.
int find_routine(const char *name);
// The row of a routine number, or null.
const routine_info *routine_row(int number);
// The name of a routine number, or null.
const char *routine_name(int number);

#endif
