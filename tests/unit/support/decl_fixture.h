// Shared set-up of the tests of the declaration stages, the node pool and
// the rule actions: fresh tables and pool for each test, builders of
// declarator chains as the parser makes them, and the lines and messages
// the routines print.
#ifndef TESTS_UNIT_SUPPORT_DECL_FIXTURE_H
#define TESTS_UNIT_SUPPORT_DECL_FIXTURE_H

#include <gtest/gtest.h>

#include <string>

#include "decl.h"
#include "diag.h"
#include "pool.h"
#include "symtab.h"
#include "types.h"

// Sends standard output to standard error, where a death test can see the
// fatal message.
void stdout_to_stderr(void);

// The statement ends the run with the fatal message text (no regular
// expression characters in it) and status 1.
#define EXPECT_FATAL(statement, text) \
  EXPECT_EXIT(                        \
      {                               \
        stdout_to_stderr();           \
        statement;                    \
      },                              \
      testing::ExitedWithCode(1), "^fatal error : " text "\n$")

class DeclTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Standard output printed since capture() (messages, dumps).
  void capture();
  std::string captured();
  // The code stream and the data stream written so far.
  std::string code();
  std::string data();

  // Declarator nodes, outermost first, as the rule actions build them.
  static decl_node *ident(const char *name);
  static decl_node *abstract();
  static decl_node *pointer(decl_node *child);
  static decl_node *reference(decl_node *child);
  static decl_node *array(decl_node *child, int dim);
  static decl_node *function(decl_node *child, pool_list *params);
  static decl_node *op(int code);
  // Parameter list cells: {0, parameter declaration {0, type, chain}}.
  static pool_list *params(type_ref t1, decl_node *d1, type_ref t2 = nullptr,
                           decl_node *d2 = nullptr);
  static pool_list *with_ellipsis(pool_list *list);
  // A declaration record {7, {class, type}, init-declarator cells}.
  static pool_list *declaration(int16_t sclass, type_ref t, decl_node *d,
                                pool_list *init = nullptr);

  static type_ref array_of(type_ref t, int dim);
  static type_ref function_of(type_ref ret, type_ref p1 = nullptr, type_ref p2 = nullptr);
  // A struct with the given members (name, type), laid out by struct_body.
  static type_ref struct_of(const char *tag, const char *n1, type_ref t1, const char *n2 = nullptr,
                            type_ref t2 = nullptr, const char *n3 = nullptr, type_ref t3 = nullptr,
                            int16_t kind = SU_STRUCT);

 private:
  bool capturing_ = false;
};

#endif
