// The name table: each distinct text has one entry, found again by every
// later lookup of the same text, however many names the table holds.
#include "names.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "lex.h"

namespace {

TEST(NamesTest, OneEntryForEachText) {
  name_entry *count = intern_text("count");
  EXPECT_STREQ(count->text, "count");
  EXPECT_EQ(count->length, 5u);
  EXPECT_EQ(count->keyword, 0);
  EXPECT_EQ(intern_text("count"), count);
  uint32_t hash = 0;
  for (int i = 0; i < 5; ++i) hash = name_hash_step(hash, static_cast<unsigned char>("counter"[i]));
  EXPECT_EQ(intern_name("counter", 5, hash), count);  // the first five characters
  std::string copy = "count";
  EXPECT_EQ(intern_text(copy.c_str()), count);  // another copy of the text
}

TEST(NamesTest, TextsThatAreAlikeAreApart) {
  const char *texts[] = {"a",
                         "ab",
                         "abcdefg",
                         "abcdefgh",
                         "abcdefghi",
                         "abcdefgj",
                         "function_one",
                         "function_two",
                         "function_one_more",
                         "A",
                         "_",
                         "\x81\x40",
                         "x1",
                         "1x",
                         ""};
  std::vector<name_entry *> entries;
  for (const char *t : texts) entries.push_back(intern_text(t));
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_STREQ(entries[i]->text, texts[i]);
    EXPECT_EQ(entries[i]->length, strlen(texts[i]));
    for (size_t j = 0; j < i; ++j) EXPECT_NE(entries[i], entries[j]) << texts[i] << " " << texts[j];
    EXPECT_EQ(intern_text(texts[i]), entries[i]);
  }
}

// Far more names than the table's first hash index has chains: it grows,
// and every name keeps its entry.
TEST(NamesTest, ManyNamesKeepTheirEntries) {
  const int count = 20000;
  std::vector<name_entry *> entries;
  for (int i = 0; i < count; ++i) entries.push_back(intern_text(("v" + std::to_string(i)).c_str()));
  for (int i = 0; i < count; ++i) {
    std::string text = "v" + std::to_string(i);
    ASSERT_EQ(intern_text(text.c_str()), entries[i]) << text;
    ASSERT_EQ(std::string(entries[i]->text), text);
  }
}

TEST(NamesTest, TheKeywordsAreMarked) {
  enter_keywords();
  EXPECT_EQ(intern_text("int")->keyword, INT);
  EXPECT_EQ(intern_text("while")->keyword, WHILE);
  EXPECT_EQ(intern_text("union")->keyword, UNION);
  EXPECT_EQ(intern_text("Int")->keyword, 0);
  EXPECT_EQ(intern_text("integer")->keyword, 0);
  EXPECT_EQ(intern_text("in")->keyword, 0);
}

}  // namespace
