// The stand-in encoding table: one code per row, every instruction the
// compiler writes has a row, and the start sequence's two bytes mean what
// the loader puts there.
#include "isa.h"

#include <gtest/gtest.h>

#include <cstring>

// The code byte indexes seen, so a code used by two rows is caught at the second one. decode_op
// must return the address of the table row itself; an equal copy would fail.
TEST(Isa, CodesAreUniqueAndDecodeToTheirRow) {
  bool seen[256] = {};
  for (int i = 0; i < op_count; ++i) {
    uint8_t code = op_table[i].code;
    EXPECT_FALSE(seen[code]) << "code " << int(code) << " twice";
    seen[code] = true;
    EXPECT_EQ(decode_op(code), &op_table[i]);
  }
  // Neither value may be given to a row, so a zero byte or an all-ones byte in the code decodes to
  // no instruction.
  EXPECT_EQ(decode_op(0x00), nullptr);
  EXPECT_EQ(decode_op(0xFF), nullptr);
}

// The lookups start from raw codes because the loader writes these bytes itself. Renumbering cup
// or halt in the table, or changing the width of the call's operand, fails here.
TEST(Isa, StartSequence) {
  const op_info *call = decode_op(0x11);
  ASSERT_NE(call, nullptr);
  EXPECT_STREQ(call->name, "cup");
  EXPECT_EQ(call->operand, OPND_PROC);
  EXPECT_EQ(operand_bytes(call->operand), 4);
  const op_info *halt = decode_op(0x58);
  ASSERT_NE(halt, nullptr);
  EXPECT_STREQ(halt->name, "halt");
  // The stop is the loader's alone: no text can ask for it.
  EXPECT_EQ(find_op("halt", 0), nullptr);
}

// Every mnemonic and letter the compiler writes, as it writes them.
TEST(Isa, EveryCompilerInstructionHasARow) {
  static const struct {
    const char *name;
    char letter;
    operand_kind operand;
  } written[] = {
      {"ldc", 'I', OPND_CONST},   {"ldc", 'C', OPND_CONST},   {"ldc", 'A', OPND_CONST},
      {"ldc", 'V', OPND_CONST},   {"lda", 0, OPND_FRAME},     {"lao", 0, OPND_DATA},
      {"ldca", 0, OPND_PROC},     {"lod", 'I', OPND_FRAME},   {"lod", 'C', OPND_FRAME},
      {"lod", 'A', OPND_FRAME},   {"ldo", 'I', OPND_DATA},    {"ldo", 'C', OPND_DATA},
      {"ldo", 'A', OPND_DATA},    {"str", 'I', OPND_FRAME},   {"str", 'C', OPND_FRAME},
      {"str", 'A', OPND_FRAME},   {"sro", 'I', OPND_DATA},    {"sro", 'C', OPND_DATA},
      {"sro", 'A', OPND_DATA},    {"ind", 'I', OPND_FRAME},   {"ind", 'C', OPND_FRAME},
      {"ind", 'A', OPND_FRAME},   {"sto", 'I', OPND_NONE},    {"sto", 'C', OPND_NONE},
      {"sto", 'A', OPND_NONE},    {"dup", 'I', OPND_NONE},    {"dup", 'A', OPND_NONE},
      {"pur", 'I', OPND_NONE},    {"pur", 'C', OPND_NONE},    {"pur", 'A', OPND_NONE},
      {"inc", 'I', OPND_CONST},   {"inc", 'C', OPND_CONST},   {"inc", 'A', OPND_CONST},
      {"dec", 'I', OPND_CONST},   {"dec", 'C', OPND_CONST},   {"dec", 'A', OPND_CONST},
      {"ixa", 0, OPND_SIZE},      {"inx", 'I', OPND_SIZE},    {"inx", 'C', OPND_SIZE},
      {"sub", 'A', OPND_SIZE},    {"sub", 'I', OPND_NONE},    {"ngi", 0, OPND_NONE},
      {"not", 0, OPND_NONE},      {"add", 0, OPND_NONE},      {"mul", 0, OPND_NONE},
      {"div", 0, OPND_NONE},      {"mod", 0, OPND_NONE},      {"and", 0, OPND_NONE},
      {"ior", 0, OPND_NONE},      {"xor", 0, OPND_NONE},      {"shl", 0, OPND_NONE},
      {"shr", 0, OPND_NONE},      {"equ", 'I', OPND_NONE},    {"equ", 'A', OPND_NONE},
      {"neq", 'I', OPND_NONE},    {"neq", 'A', OPND_NONE},    {"grt", 'I', OPND_NONE},
      {"leq", 'I', OPND_NONE},    {"geq", 'I', OPND_NONE},    {"les", 'I', OPND_NONE},
      {"les", 'A', OPND_NONE},    {"tst", 'I', OPND_CONST},   {"adr", 'I', OPND_NONE},
      {"adr", 'C', OPND_NONE},    {"chr", 'I', OPND_NONE},    {"chr", 'A', OPND_NONE},
      {"ord", 'C', OPND_NONE},    {"ord", 'A', OPND_NONE},    {"mst", 0, OPND_NONE},
      {"cup", 'I', OPND_PROC},    {"cup", 'V', OPND_PROC},    {"cup", 'A', OPND_PROC},
      {"csp", 'I', OPND_ROUTINE}, {"csp", 'V', OPND_ROUTINE}, {"cui", 'I', OPND_NONE},
      {"cui", 'C', OPND_NONE},    {"ujp", 0, OPND_LABEL},     {"tjp", 0, OPND_LABEL},
      {"fjp", 0, OPND_LABEL},     {"ent", 0, OPND_SIZE},      {"ret", 'I', OPND_NONE},
      {"ret", 'C', OPND_NONE},    {"ret", 'A', OPND_NONE},    {"ret", 'V', OPND_NONE},
  };
  for (const auto &w : written) {
    const op_info *op = find_op(w.name, w.letter);
    ASSERT_NE(op, nullptr) << w.name << (w.letter ? w.letter : ' ');
    EXPECT_EQ(op->operand, w.operand) << w.name << w.letter;
  }
}

TEST(Isa, LettersOutsideARowAreRefused) {
  static const struct {
    const char *name;
    char letter;
  } refused[] = {
      {"ldc", 'S'}, {"lod", 'V'}, {"tst", 'C'}, {"adr", 'A'}, {"chr", 'C'}, {"ord", 'I'},
      {"cup", 'X'}, {"cup", 0},   {"add", 'I'}, {"sub", 0},   {"lda", 'I'},
  };
  for (const auto &r : refused) {
    EXPECT_EQ(find_op(r.name, r.letter), nullptr) << r.name << r.letter;
  }
}

// Comparing row pointers shows that the letter of a cup is lost once it is encoded. Two null
// results would also compare equal; that cup with 'I' has a row is checked in
// EveryCompilerInstructionHasARow.
TEST(Isa, CallsTakeEveryLetterWithoutEncodingIt) {
  const op_info *cup = find_op("cup", 'I');
  for (char letter : {'C', 'V', 'A', 'S'}) EXPECT_EQ(find_op("cup", letter), cup);
  // A routine call keeps its letter: the routine's result is pushed or not.
  EXPECT_NE(find_op("csp", 'I'), find_op("csp", 'V'));
}

// The compiler's instruction list above fixes the operand kind of each instruction, and this test
// fixes the width of each kind. Together they give ldc 'I' four operand bytes and lod 'I' two.
TEST(Isa, OperandBytes) {
  EXPECT_EQ(operand_bytes(OPND_NONE), 0);
  EXPECT_EQ(operand_bytes(OPND_CONST), 4);
  EXPECT_EQ(operand_bytes(OPND_FRAME), 2);
  EXPECT_EQ(operand_bytes(OPND_SIZE), 2);
  EXPECT_EQ(operand_bytes(OPND_DATA), 4);
  EXPECT_EQ(operand_bytes(OPND_LABEL), 4);
  EXPECT_EQ(operand_bytes(OPND_PROC), 4);
  EXPECT_EQ(operand_bytes(OPND_ROUTINE), 2);
}

TEST(Isa, Routines) {
  EXPECT_EQ(find_routine("recvl"), RT_RECVL);
  EXPECT_EQ(find_routine("printf"), RT_PRINTF);
  EXPECT_EQ(find_routine("Printf"), 0);
  EXPECT_STREQ(routine_name(RT_EXIT), "exit");
  EXPECT_EQ(routine_name(0), nullptr);
  for (int i = 0; i < routine_count; ++i) {
    EXPECT_EQ(find_routine(routine_table[i].name), routine_table[i].number);
    EXPECT_EQ(routine_row(routine_table[i].number), &routine_table[i]);
  }
}

// Assembled code holds the numbers, so the first routines keep theirs.
TEST(Isa, RoutineNumbersStay) {
  static const struct {
    const char *name;
    int number, args;
  } kept[] = {
      {"recvl", 1, 2}, {"putchar", 2, 1}, {"getchar", 3, 0},
      {"puts", 4, 1},  {"printf", 5, 1},  {"exit", 6, 1},
  };
  for (const auto &k : kept) {
    const routine_info *row = routine_row(k.number);
    ASSERT_NE(row, nullptr) << k.name;
    EXPECT_STREQ(row->name, k.name);
    EXPECT_EQ(row->args, k.args) << k.name;
  }
}
