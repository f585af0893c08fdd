// Shared set-up of the loader's unit tests.
#ifndef UVO_TESTS_UVL_TEST_H
#define UVO_TESTS_UVL_TEST_H

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "diag.h"
#include "loader.h"

// A fresh image and fresh tables, as at the start of a run.
inline void fresh_run(void) {
  src_line = 0;
  error_count = 0;
  init_image();
  init_tables();
  load_offset = MODULES_START;
  module_base = MODULES_START;
}

inline uint32_t word_at(uint32_t place) { return get_u32(image_buffer + place); }

// The loader prints its messages on standard output; a death test reads
// standard error.
#define EXPECT_FATAL(statement, message) \
  EXPECT_EXIT(                           \
      {                                  \
        dup2(2, 1);                      \
        statement;                       \
      },                                 \
      ::testing::ExitedWithCode(1), std::string("fatal error : ") + (message))

#endif
