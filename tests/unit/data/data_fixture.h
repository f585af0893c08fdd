// Shared set-up of the static data and operator name tests: fresh tables,
// pool and data stream for each test, builders of the types and
// initializer items a test needs, and what was printed and written.
#ifndef TESTS_UNIT_DATA_FIXTURE_H
#define TESTS_UNIT_DATA_FIXTURE_H

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "uvoc.h"

class DataTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The data lines written since SetUp.
  std::string data();
  // The messages printed on standard output since SetUp.
  std::string messages();

  static type_ref pointer_to(type_ref t);
  static type_ref array_of(type_ref t, int dim);
  static type_ref reference_to(type_ref t);
  // A function returning ret with a prototype head and no entries yet.
  static type_ref function_of(type_ref ret);
  // struct or union (kind 4 or 5) tag with the members' names and types,
  // laid out as the struct tables lay them out.
  static type_ref record(int16_t kind, const char *tag, int count, const char *const names[],
                         const type_ref types[]);
  static sym_entry *global(const char *name, type_ref type, int16_t sclass);

  // Initializer items, linked through next by the caller or by list().
  static pool_list *value(int32_t v);
  static pool_list *braces(pool_list *first);
  static pool_list *list(std::initializer_list<pool_list *> items);
  // A string literal as the scanner leaves it: pending with its label, and
  // data_offset advanced past it.
  static pool_list *literal(const char *text);

  FILE *data_stream_ = nullptr;
  bool capturing_ = false;
  std::string printed_;
};

#endif
