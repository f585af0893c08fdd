// Shared set-up of the expression tests: fresh tables and pool for each
// test, builders for the types and symbols a test needs, and the messages
// the operations print.
#ifndef TESTS_UNIT_EXPR_FIXTURE_H
#define TESTS_UNIT_EXPR_FIXTURE_H

#include <gtest/gtest.h>

#include <string>

#include "diag.h"
#include "expr.h"
#include "func.h"
#include "lex.h"
#include "misc.h"
#include "pool.h"
#include "symtab.h"
#include "types.h"

class ExprTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts collecting what the operations print on standard output.
  void capture();
  // What was printed since capture().
  std::string captured();

  static type_ref pointer_to(type_ref t);
  static type_ref array_of(type_ref t, int dim);
  // A function returning ret; params are the prototype entry types after
  // the head, ending at null (none: empty parentheses).
  static type_ref function_of(type_ref ret, type_ref p1 = nullptr, type_ref p2 = nullptr);
  static type_ref reference_to(type_ref t);
  static sym_entry *local(const char *name, type_ref type);
  static sym_entry *global(const char *name, type_ref type, int16_t sclass = sc_global);

  // struct s { int x; int m; char arr[3]; } and a local s of it, a local
  // pointer p to it.
  type_ref struct_s();

  bool capturing_ = false;
};

#endif
