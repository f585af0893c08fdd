// The source reader and the token scanner: text goes in through a file,
// tokens come out with their codes and values, messages on standard output.
#include "lex.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "code.h"
#include "diag.h"
#include "limits.h"
#include "names.h"
#include "symtab.h"

namespace {

// The language's keywords, each with the token the scanner gives it.
struct keyword {
  const char *word;
  int code;
};
const keyword keywords[] = {
    {"if", IF},
    {"else", ELSE},
    {"while", WHILE},
    {"for", FOR},
    {"foreach", FOREACH},
    {"do", DO},
    {"wait", WAIT},
    {"switch", SWITCH},
    {"break", BREAK},
    {"continue", CONTINUE},
    {"return", RETURN},
    {"goto", GOTO},
    {"case", CASE},
    {"default", DEFAULT},
    {"timeout", TIMEOUT},
    {"auto", AUTO},
    {"static", STATIC},
    {"extern", EXTERN},
    {"intern", INTERN},
    {"typedef", TYPEDEF},
    {"operator", OPERATOR},
    {"void", VOID},
    {"char", CHAR},
    {"int", INT},
    {"sizeof", SIZEOF},
    {"struct", STRUCT},
    {"union", UNION},
};

// The tokens of the input as readable words: a name for each token class,
// its word 0 as a character (or a number where it is no printable one), the
// number of a CONSTANT with its kind, the text of an IDENTIFIER.
std::string describe(int code) {
  static const char *const classes[] = {"addop",   "shiftop",  "mulop",    "compop",
                                        "eqop",    "assignop", "incdecop", "unop",
                                        "strucop", "logor",    "logand"};
  char buf[64];
  int w = token_value.code;
  if (code == 0) return "end";
  if (code == IDENTIFIER)
    return std::string("id ") + static_cast<name_entry *>(token_value.ptr)->text;
  if (code == CONSTANT) {
    snprintf(buf, sizeof buf, "const%d %ld", w, static_cast<long>(token_value.num));
    return buf;
  }
  if (code >= IF && code <= UNION) {
    for (const keyword &k : keywords)
      if (k.code == code) return k.word;
    return "?";
  }
  std::string what = code >= addop && code <= logand ? classes[code - addop] : "char";
  if (code < 256 && code != w) return "mismatch";
  // compop's 40 and 41 read as numbers, not as parentheses.
  bool as_char = w >= 33 && w <= 126 && !(code == compop && (w == 40 || w == 41));
  if (as_char) {
    snprintf(buf, sizeof buf, " %c", w);
  } else {
    snprintf(buf, sizeof buf, " %d", w);
  }
  return what + buf;
}

class LexTest : public ::testing::Test {
 protected:
  void SetUp() override {
    out_file = tmpfile();
    ASSERT_NE(out_file, nullptr);
    set_src_file_name("t.u");
    error_count = 0;
    enter_keywords();
  }
  void TearDown() override {
    if (src_stream) fclose(src_stream);
    src_stream = nullptr;
    flush_code_streams();  // nothing of this test is left for the next one
    fclose(out_file);
    out_file = nullptr;
    error_count = 0;
  }

  // Starts reading `text` as the source, with an empty store.
  void feed(const std::string &text) {
    if (src_stream) fclose(src_stream);
    src_stream = tmpfile();
    ASSERT_NE(src_stream, nullptr);
    fwrite(text.data(), 1, text.size(), src_stream);
    rewind(src_stream);
    restart_reader();
    pushback_char = 0;
    src_line = 1;
    data_offset = 0;
    forget_data_labels();
    reset_string_store();
  }

  // Every token up to the end of the input (the "end" itself not listed).
  std::vector<std::string> tokens(const std::string &text) {
    feed(text);
    std::vector<std::string> got;
    for (int n = 0; n < 1000; ++n) {
      int code = get_token();
      if (code == 0) break;
      got.push_back(describe(code));
    }
    return got;
  }

  // The tokens and, separately, what was printed while scanning them.
  std::vector<std::string> tokens_printing(const std::string &text, std::string *printed) {
    fflush(stdout);
    testing::internal::CaptureStdout();
    std::vector<std::string> got = tokens(text);
    fflush(stdout);
    *printed = testing::internal::GetCapturedStdout();
    return got;
  }

  static std::string data_written() {
    flush_code_streams();
    std::string got;
    rewind(out_file);
    int c;
    while ((c = getc(out_file)) != EOF) got += static_cast<char>(c);
    return got;
  }
};

using V = std::vector<std::string>;

// Runs `text` through the scanner in a child whose standard output goes
// where the death test looks for the message.
#define EXPECT_FATAL(text, message)           \
  EXPECT_EXIT(                                \
      {                                       \
        dup2(fileno(stderr), fileno(stdout)); \
        tokens(text);                         \
      },                                      \
      ::testing::ExitedWithCode(1), message)

// ------------------------------------------------------------------ reader

TEST_F(LexTest, NextCharCountsLinesAndUngetGivesThemBack) {
  feed("a\nb");
  EXPECT_EQ(next_char(), 'a');
  EXPECT_EQ(src_line, 1);
  EXPECT_EQ(next_char(), '\n');
  EXPECT_EQ(src_line, 2);
  unget_char('\n');
  EXPECT_EQ(src_line, 1);
  EXPECT_EQ(pushback_char, '\n');
  EXPECT_EQ(next_char(), '\n');
  EXPECT_EQ(src_line, 2);
  EXPECT_EQ(pushback_char, 0);
  EXPECT_EQ(next_char(), 'b');
  EXPECT_EQ(next_char(), -1);
  EXPECT_EQ(next_char(), -1);
  unget_char(-1);
  EXPECT_EQ(next_char(), -1);
  EXPECT_EQ(next_char(), -1);
}

TEST_F(LexTest, BytesFromTheUpperHalfArePositive) {
  feed("\xE9\xFF");
  EXPECT_EQ(next_char(), 0xE9);
  EXPECT_EQ(next_char(), 0xFF);
  EXPECT_EQ(next_char(), -1);
}

TEST_F(LexTest, DosTextMode) {
  // A CR before a LF goes; a lone CR is a character (and a token) of its own.
  EXPECT_EQ(tokens("a\r\nb"), (V{"id a", "id b"}));
  EXPECT_EQ(src_line, 2);
  EXPECT_EQ(tokens("a\rb"), (V{"id a", "char 13", "id b"}));
  EXPECT_EQ(tokens("a\r\r\nb"), (V{"id a", "char 13", "id b"}));
  // Ctrl-Z ends the input, for good.
  EXPECT_EQ(tokens("a\x1A b"), (V{"id a"}));
  EXPECT_EQ(get_token(), 0);
  EXPECT_EQ(next_char(), -1);
}

TEST_F(LexTest, LinesAreCounted) {
  EXPECT_EQ(tokens("\n\n\nx"), (V{"id x"}));
  EXPECT_EQ(src_line, 4);
  // The character after a name is given back: a newline there is counted
  // only once it is read for good.
  feed("x\ny");
  get_token();
  EXPECT_EQ(src_line, 1);
  get_token();
  EXPECT_EQ(src_line, 2);
}

// --------------------------------------------------------- line control

TEST_F(LexTest, ShortAndLongLineDirectivesNameFileAndLine) {
  for (const char *text : {"# 100 \"other.u\"\n'a b", "#line 100 \"other.u\"\n'a b",
                           "#\tline\t100\t\"other.u\"\n'a b"}) {
    set_src_file_name("t.u");
    std::string printed;
    EXPECT_EQ(tokens_printing(text, &printed), (V{"const1 97", "id b"})) << text;
    EXPECT_EQ(printed, "other.u(100) : error : missing quote\n") << text;
    EXPECT_STREQ(src_file_name, "other.u");
    EXPECT_EQ(src_line, 100);
  }
}

TEST_F(LexTest, DirectiveWithoutNameChangesOnlyTheLine) {
  for (const char *text : {"# 7\nx", "#line 7\nx", "# 7   \nx", "#line 7\t\nx"}) {
    EXPECT_EQ(tokens(text), (V{"id x"})) << text;
    EXPECT_EQ(src_line, 7) << text;
    EXPECT_STREQ(src_file_name, "t.u");
  }
}

TEST_F(LexTest, LineZeroGivesMessagesWithoutPrefix) {
  std::string printed;
  EXPECT_EQ(tokens_printing("# 0 \"z.u\"\n'a b", &printed), (V{"const1 97", "id b"}));
  EXPECT_EQ(src_line, 0);
  EXPECT_EQ(printed, "error : missing quote\n");
  // The line after it is line 1 again.
  EXPECT_EQ(tokens_printing("# 0\nx\n'a b", &printed), (V{"id x", "const1 97", "id b"}));
  EXPECT_EQ(printed, "z.u(1) : error : missing quote\n");
}

TEST_F(LexTest, DoubledBackslashInDirectiveNameShowsAsOne) {
  std::string printed;
  tokens_printing("# 5 \"C:\\\\src\\\\prog.u\"\n'a b", &printed);
  EXPECT_STREQ(src_file_name, "C:\\src\\prog.u");
  EXPECT_EQ(printed, "C:\\src\\prog.u(5) : error : missing quote\n");
}

TEST_F(LexTest, DirectiveNameIsNotALiteral) {
  EXPECT_EQ(tokens("# 3 \"f.u\"\n\"s\""), (V{"const3 0"}));
  EXPECT_EQ(pending_count, 1);
  EXPECT_STREQ(pending_literals[0].text, "s");
  flush_literals();
  EXPECT_EQ(data_written(), "l\t&0\ndC\t's',0\n");
}

TEST_F(LexTest, LongDirectiveNameIsKeptWhole) {
  std::string name = "/a/very/long/path/" + std::string(100, 'd') + "/file.u";
  tokens("# 9 \"" + name + "\"\nx");
  EXPECT_EQ(std::string(src_file_name), name);
  EXPECT_EQ(src_line, 9);
}

TEST_F(LexTest, FlagsAfterTheNameAreProgramText) {
  EXPECT_EQ(tokens("# 3 \"f.u\" 2\nx"), (V{"const2 2", "id x"}));
  EXPECT_EQ(src_line, 3);
}

TEST_F(LexTest, DirectiveInTheMiddleOfALine) {
  feed("a # 50\nb");
  EXPECT_EQ(get_token(), IDENTIFIER);
  EXPECT_EQ(src_line, 1);
  EXPECT_EQ(get_token(), IDENTIFIER);
  EXPECT_STREQ(static_cast<name_entry *>(token_value.ptr)->text, "b");
  EXPECT_EQ(src_line, 50);
}

// Lines are counted in 32 bits: no number turns negative past 32767 or
// wraps past 65535, whether counted or given by a directive.
TEST_F(LexTest, LineNumbersPastSixteenBits) {
  tokens("# 70000\nx");
  EXPECT_EQ(src_line, 70000);
  tokens("# 32767\n\nx");
  EXPECT_EQ(src_line, 32768);
  tokens(std::string(40000, '\n') + "x");
  EXPECT_EQ(src_line, 40001);
  // A directive may give any number: the count wraps as its 32 bits do,
  // never overflowing.
  tokens("# 2147483647\n\nx");
  EXPECT_EQ(src_line, INT_MIN);
  tokens("# 4294967297\nx");
  EXPECT_EQ(src_line, 1);
}

TEST_F(LexTest, PragmasAndLoneHashGiveNothing) {
  std::string printed;
  for (const char *text :
       {"#pragma once more\nx", "#p anything\nx", "#\nx", "# \t\nx", "#pragma\nx"}) {
    EXPECT_EQ(tokens_printing(text, &printed), (V{"id x"})) << text;
    EXPECT_EQ(printed, "") << text;
    EXPECT_EQ(src_line, 2) << text;
  }
  // A pragma may end with the input.
  EXPECT_EQ(tokens_printing("x #pragma y", &printed), (V{"id x"}));
  EXPECT_EQ(printed, "");
}

TEST_F(LexTest, BadLine) {
  std::string printed;
  // The character after the word is consumed; the rest of the line is text.
  EXPECT_EQ(tokens_printing("#line x y\nz", &printed), (V{"id y", "id z"}));
  EXPECT_EQ(printed, "t.u(1) : error : bad #line\n");
  EXPECT_EQ(src_line, 2);
  EXPECT_EQ(error_count, 1);
}

TEST_F(LexTest, BadCommand) {
  std::string printed;
  EXPECT_EQ(tokens_printing("#define X 1\nz", &printed), (V{"id X", "const2 1", "id z"}));
  EXPECT_EQ(printed, "t.u(1) : error : bad # command\n");
  EXPECT_EQ(tokens_printing("#pragmas\n", &printed), (V{}));
  EXPECT_EQ(printed, "t.u(1) : error : bad # command\n");
}

TEST_F(LexTest, DirectiveNameWithoutClosingQuote) {
  std::string printed;
  EXPECT_EQ(tokens_printing("# 9 \"abc\nx", &printed), (V{"id x"}));
  EXPECT_EQ(printed, "t.u(8) : error : missing quote\n");
  EXPECT_STREQ(src_file_name, "abc");
  EXPECT_EQ(src_line, 9);
}

// ----------------------------------------------------------------- tokens

TEST_F(LexTest, LongestMatch) {
  EXPECT_EQ(tokens("a+++b"), (V{"id a", "incdecop +", "addop +", "id b"}));
  EXPECT_EQ(tokens("x<<=2"), (V{"id x", "assignop <", "const2 2"}));
  EXPECT_EQ(tokens("p->q"), (V{"id p", "strucop -", "id q"}));
  EXPECT_EQ(tokens("a-->b"), (V{"id a", "incdecop -", "compop >", "id b"}));
  EXPECT_EQ(tokens("a>>=>="), (V{"id a", "assignop >", "compop 41"}));
  EXPECT_EQ(tokens("a&&&b"), (V{"id a", "logand &", "char &", "id b"}));
  EXPECT_EQ(tokens("a|||b"), (V{"id a", "logor |", "char |", "id b"}));
  EXPECT_EQ(tokens("a===b"), (V{"id a", "eqop =", "char =", "id b"}));
  EXPECT_EQ(tokens("a//b"), (V{"id a", "mulop /", "mulop /", "id b"}));
  EXPECT_EQ(tokens(". . ."), (V{"char .", "char .", "char ."}));
}

TEST_F(LexTest, EveryOperatorWithItsWordZero) {
  struct {
    const char *text;
    const char *want;
  } cases[] = {
      {"+", "addop +"},      {"-", "addop -"},     {"/", "mulop /"},     {"%", "mulop %"},
      {"<<", "shiftop <"},   {">>", "shiftop >"},  {"<", "compop <"},    {">", "compop >"},
      {"<=", "compop 40"},   {">=", "compop 41"},  {"==", "eqop ="},     {"!=", "eqop !"},
      {"!", "unop !"},       {"~", "unop ~"},      {"++", "incdecop +"}, {"--", "incdecop -"},
      {"->", "strucop -"},   {"&&", "logand &"},   {"||", "logor |"},    {"+=", "assignop +"},
      {"-=", "assignop -"},  {"*=", "assignop *"}, {"/=", "assignop /"}, {"%=", "assignop %"},
      {"&=", "assignop &"},  {"|=", "assignop |"}, {"^=", "assignop ^"}, {"<<=", "assignop <"},
      {">>=", "assignop >"}, {"=", "char ="},      {"*", "char *"},      {"&", "char &"},
      {"|", "char |"},       {"^", "char ^"},      {"?", "char ?"},      {":", "char :"},
      {".", "char ."},       {";", "char ;"},      {",", "char ,"},      {"(", "char ("},
      {")", "char )"},       {"[", "char ["},      {"]", "char ]"},      {"{", "char {"},
      {"}", "char }"},
  };
  for (const auto &c : cases) {
    // The letter behind the operator is read ahead and given back.
    EXPECT_EQ(tokens(std::string(c.text) + "a"), (V{c.want, "id a"})) << c.text;
    EXPECT_EQ(tokens(c.text), (V{c.want})) << c.text;
  }
  feed("<=>=");
  EXPECT_EQ(get_token(), compop);
  EXPECT_EQ(token_value.code, 40);
  EXPECT_EQ(get_token(), compop);
  EXPECT_EQ(token_value.code, 41);
}

TEST_F(LexTest, UnknownCharactersAreTokensOfTheirOwn) {
  EXPECT_EQ(tokens("@ $ ` \\ \x01 \x7F \xFF \f"), (V{"char @", "char $", "char `", "char \\",
                                                     "char 1", "char 127", "char 255", "char 12"}));
  // A NUL byte reads as the end of the input.
  feed(std::string("a \0 b", 5));
  EXPECT_EQ(get_token(), IDENTIFIER);
  EXPECT_EQ(get_token(), 0);
}

TEST_F(LexTest, NulReadAheadIsLost) {
  // A character read ahead and given back waits in the pushback slot, where
  // 0 means empty: a NUL read ahead is gone, and the scan goes on behind it.
  EXPECT_EQ(tokens(std::string("a\0b", 3)), (V{"id a", "id b"}));
  EXPECT_EQ(tokens(std::string("12\0 3", 5)), (V{"const2 12", "const2 3"}));
  EXPECT_EQ(tokens(std::string("+\0+", 3)), (V{"addop +", "addop +"}));
  EXPECT_EQ(tokens(std::string("x<\0=", 4)), (V{"id x", "compop <", "char ="}));
  // Only the NUL read ahead goes; the next one is the end of the input.
  feed(std::string("0\0\0x", 4));
  EXPECT_EQ(get_token(), CONSTANT);
  EXPECT_EQ(get_token(), 0);
  EXPECT_EQ(get_token(), IDENTIFIER);
  feed(std::string("/\0\0x", 4));
  EXPECT_EQ(get_token(), mulop);
  EXPECT_EQ(get_token(), 0);
  EXPECT_EQ(get_token(), IDENTIFIER);
}

// The source is read SRC_BLOCK_SIZE bytes at a time: what stands across the
// edge of two blocks reads as it does anywhere else.
TEST_F(LexTest, AcrossTheEdgeOfABlock) {
  std::string name40 = std::string(20, 'n') + std::string(20, 'm');
  const struct {
    std::string text;
    V want;
    int lines;  // newlines in the text
    const char *printed;
  } cases[] = {
      {"name_x", {"id name_x", "id z"}, 0, ""},
      {"a\r\nb", {"id a", "id b", "id z"}, 1, ""},
      {"a\rb", {"id a", "char 13", "id b", "id z"}, 0, ""},
      {"0x1f", {"const2 31", "id z"}, 0, ""},
      {"x<<=2", {"id x", "assignop <", "const2 2", "id z"}, 0, ""},
      {"/* c */", {"id z"}, 0, ""},
      {"\"st\"", {"const3 0", "id z"}, 0, ""},
      {"\n    \n        x", {"id x", "id z"}, 2, ""},
      {name40, {"id " + name40.substr(0, 32), "id z"}, 0, "t.u(1) : error : identifier too long\n"},
  };
  for (const auto &c : cases) {
    for (int at = SRC_BLOCK_SIZE - 9; at <= SRC_BLOCK_SIZE + 1; ++at) {
      std::string printed;
      std::string text = std::string(at, ' ') + c.text + " z";
      EXPECT_EQ(tokens_printing(text, &printed), c.want) << c.text << " at " << at;
      EXPECT_EQ(printed, c.printed) << c.text << " at " << at;
      EXPECT_EQ(src_line, 1 + c.lines) << c.text << " at " << at;
    }
  }
  // A Ctrl-Z in a later block ends the input there.
  EXPECT_EQ(tokens(std::string(SRC_BLOCK_SIZE + 3, ' ') + "a\x1A b"), (V{"id a"}));
  EXPECT_EQ(get_token(), 0);
}

TEST_F(LexTest, LinesAreCountedOverManyBlocks) {
  const int lines = 20000;  // of 8 bytes: more than two blocks, and src_line keeps the count
  std::string text;
  for (int i = 0; i < lines; ++i) text += "  word \n";
  feed(text);
  int names = 0;
  while (get_token() == IDENTIFIER) ++names;
  EXPECT_EQ(names, lines);
  EXPECT_EQ(src_line, lines + 1);
}

TEST_F(LexTest, EveryKeywordIsItsToken) {
  for (const keyword &k : keywords) {
    feed(k.word);
    token_value.code = 77;
    token_value.num = 77;
    EXPECT_EQ(get_token(), k.code) << k.word;
    EXPECT_EQ(token_value.code, 77) << k.word;  // a keyword leaves the value alone
    EXPECT_EQ(token_value.num, 77) << k.word;
    // Written in capitals, or run into a letter, it is a name.
    std::string word = k.word, upper = word;
    for (char &c : upper) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(tokens(upper + " " + word + "s"), (V{"id " + upper, "id " + word + "s"}));
  }
  EXPECT_EQ(tokens("ifx Int _if if_ whilee wai"),
            (V{"id ifx", "id Int", "id _if", "id if_", "id whilee", "id wai"}));
  // A keyword of eight characters begins longer names; a short name read
  // after a long one is no more than itself.
  EXPECT_EQ(tokens("continues operator_ continu operato"),
            (V{"id continues", "id operator_", "id continu", "id operato"}));
  EXPECT_EQ(tokens("struct_member st do"), (V{"id struct_member", "id st", "do"}));
}

// An IDENTIFIER's value is its name's entry in the name table: the same for
// every use of the name, and kept whatever is scanned after it (a later
// name, or a directive whose word is a name).
TEST_F(LexTest, IdentifierValueIsItsName) {
  feed("  _abc_9 x _abc_9\n#line 5\n#pragma p\n=");
  EXPECT_EQ(get_token(), IDENTIFIER);
  name_entry *first = static_cast<name_entry *>(token_value.ptr);
  EXPECT_STREQ(first->text, "_abc_9");
  EXPECT_EQ(first->length, 6u);
  EXPECT_EQ(get_token(), IDENTIFIER);
  name_entry *x = static_cast<name_entry *>(token_value.ptr);
  EXPECT_STREQ(x->text, "x");
  EXPECT_STREQ(first->text, "_abc_9");
  EXPECT_EQ(get_token(), IDENTIFIER);
  EXPECT_EQ(token_value.ptr, first);
  EXPECT_EQ(get_token(), '=');
  EXPECT_STREQ(first->text, "_abc_9");
  EXPECT_STREQ(x->text, "x");
  EXPECT_EQ(src_line, 6);
}

TEST_F(LexTest, TypedefNames) {
  init_tables();  // once only: the tables are made for the whole run
  sym_entry *word = new_glo_sym(save_glo_name(intern_text("word")));
  word->sclass = sc_typedef;
  word->type = type_int;
  sym_entry *kw = new_glo_sym(save_glo_name(intern_text("char")));
  kw->sclass = sc_typedef;
  kw->type = type_int;
  new_glo_sym(save_glo_name(intern_text("plain")))->sclass = sc_global;
  feed("word words char plain");
  EXPECT_EQ(get_token(), TYPEDEF_NAME);
  EXPECT_EQ(token_value.ptr, static_cast<void *>(type_int));
  EXPECT_EQ(get_token(), IDENTIFIER);
  EXPECT_EQ(get_token(), CHAR);  // a keyword is never a typedef name
  EXPECT_EQ(get_token(), IDENTIFIER);
  // A local of the same name hides the typedef.
  new_loc_sym(save_loc_name(intern_text("word")))->sclass = sc_local;
  feed("word");
  EXPECT_EQ(get_token(), IDENTIFIER);
  EXPECT_EQ(token_value.ptr, intern_text("word"));
  reset_locals();
  feed("word");
  EXPECT_EQ(get_token(), TYPEDEF_NAME);
  glo_sym_fill = 0;
}

TEST_F(LexTest, LongNames) {
  std::string name40 = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN";
  std::string first32 = name40.substr(0, 32);
  std::string printed;
  EXPECT_EQ(tokens_printing(name40 + " x", &printed), (V{"id " + first32, "id x"}));
  EXPECT_EQ(printed, "t.u(1) : error : identifier too long\n");
  EXPECT_EQ(error_count, 1);
  // 32 characters are fine, 33 are one too many.
  EXPECT_EQ(tokens_printing(first32, &printed), (V{"id " + first32}));
  EXPECT_EQ(printed, "");
  EXPECT_EQ(tokens_printing(first32 + "_", &printed), (V{"id " + first32}));
  EXPECT_EQ(printed, "t.u(1) : error : identifier too long\n");
}

TEST_F(LexTest, Numbers) {
  struct {
    const char *text;
    V want;
  } cases[] = {
      {"0x1F", {"const2 31"}},
      {"0X1f", {"const2 31"}},
      {"017", {"const2 15"}},
      {"09", {"const2 0", "const2 9"}},
      {"0", {"const2 0"}},
      {"4294967297", {"const2 1"}},
      {"4294967295", {"const2 -1"}},
      {"2147483648", {"const2 -2147483648"}},
      {"0x", {"const2 0"}},
      {"0xg", {"const2 0", "id g"}},
      {"0x1FFFFFFFF", {"const2 -1"}},
      {"123abc", {"const2 123", "id abc"}},
      {"0777", {"const2 511"}},
      {"12;", {"const2 12", "char ;"}},
  };
  for (const auto &c : cases) EXPECT_EQ(tokens(c.text), c.want) << c.text;
}

TEST_F(LexTest, CharacterConstants) {
  struct {
    const char *text;
    int value;
  } cases[] = {
      {"'a'", 97},      {"'\\101'", 65}, {"'\\x41'", 65}, {"'\\e'", 27},  {"'\\q'", 'q'},
      {"'\\777'", 255}, {"'\\n'", 10},   {"'\\t'", 9},    {"'\\b'", 8},   {"'\\r'", 13},
      {"'\\f'", 12},    {"'\\v'", 11},   {"'\\a'", 7},    {"'\\0'", 0},   {"'\\\\'", 92},
      {"'\\''", 39},    {"'\\\"'", 34},  {"'\\?'", 63},   {"'\\x'", 0},   {"'\\xfF'", 255},
      {"'\xE9'", 233},  {"'\"'", 34},    {"'\\1'", 1},    {"'\\12'", 10},
  };
  for (const auto &c : cases) {
    std::string printed;
    EXPECT_EQ(tokens_printing(c.text, &printed), (V{"const1 " + std::to_string(c.value)}))
        << c.text;
    EXPECT_EQ(printed, "") << c.text;
  }
}

TEST_F(LexTest, CharacterConstantWithoutClosingQuote) {
  std::string printed;
  // The character read instead of the quote is scanned again.
  EXPECT_EQ(tokens_printing("'a b", &printed), (V{"const1 97", "id b"}));
  EXPECT_EQ(printed, "t.u(1) : error : missing quote\n");
  EXPECT_EQ(tokens_printing("'ab'", &printed), (V{"const1 97", "id b", "const1 255"}));
  EXPECT_EQ(printed, "t.u(1) : error : missing quote\nt.u(1) : error : missing quote\n");
  EXPECT_EQ(error_count, 3);
}

// --------------------------------------------------------- string literals

TEST_F(LexTest, StringLiteralValueAndStore) {
  feed("\"ab\" \"\"");
  data_offset = 10;
  EXPECT_EQ(get_token(), CONSTANT);
  EXPECT_EQ(token_value.code, 3);
  EXPECT_EQ(token_value.num, 10);
  EXPECT_EQ(data_offset, 13);
  EXPECT_EQ(get_token(), CONSTANT);
  EXPECT_EQ(token_value.num, 13);
  EXPECT_EQ(data_offset, 14);
  EXPECT_EQ(string_fill, 4);
  EXPECT_EQ(pending_count, 2);
  EXPECT_EQ(pending_literals[0].text, string_store);
  EXPECT_EQ(pending_literals[1].text, string_store + 3);
  EXPECT_EQ(memcmp(string_store, "ab\0\0", 4), 0);
}

TEST_F(LexTest, LabelsAboveThirtyTwoThousandAreNegative) {
  feed("\"x\"");
  data_offset = 0x8000;
  get_token();
  EXPECT_EQ(token_value.num, -32768);
  flush_literals();
  EXPECT_EQ(data_written(), "l\t&-32768\ndC\t'x',0\n");
}

TEST_F(LexTest, EscapesInStrings) {
  feed("\"\\101\\x41\\e\\q\\777\\n\\\\\\\"\\1234\\x414\"");
  get_token();
  // \777 keeps its low 8 bits; \123 stops after three digits, \x41 after two.
  EXPECT_STREQ(string_store, "AA\x1bq\xff\n\\\"S4A4");
}

TEST_F(LexTest, StringContinuedWithBackslashNewline) {
  EXPECT_EQ(tokens("\"ab\\\ncd\" x"), (V{"const3 0", "id x"}));
  EXPECT_EQ(pending_count, 1);
  EXPECT_STREQ(pending_literals[0].text, "abcd");
  EXPECT_EQ(data_offset, 5);
  EXPECT_EQ(src_line, 2);
}

TEST_F(LexTest, StringWithoutClosingQuote) {
  std::string printed;
  EXPECT_EQ(tokens_printing("\"abc\nx", &printed), (V{"const3 0", "id x"}));
  EXPECT_EQ(printed, "t.u(1) : error : missing quote\n");
  EXPECT_STREQ(pending_literals[0].text, "abc");
  EXPECT_EQ(src_line, 2);
  EXPECT_EQ(tokens_printing("\"abc", &printed), (V{"const3 0"}));
  EXPECT_EQ(printed, "t.u(1) : error : missing quote\n");
  EXPECT_EQ(tokens_printing("\"abc\\", &printed), (V{"const3 0"}));
  EXPECT_EQ(printed, "t.u(1) : error : missing quote\n");
  EXPECT_STREQ(pending_literals[0].text, "abc");
}

TEST_F(LexTest, ShiftJisTrailBytesStayInStrings) {
  // 0x95 0x5C is one character whose second byte is the code of '\'; the
  // 'n' behind it is an ordinary letter.
  EXPECT_EQ(tokens("\"\x95\\n\" x"), (V{"const3 0", "id x"}));
  EXPECT_STREQ(pending_literals[0].text, "\x95\\n");
  EXPECT_EQ(data_offset, 4);
  flush_literals();
  EXPECT_EQ(data_written(), "l\t&0\ndC\t'\x95\\n',0\n");
  // A trail byte equal to the double quote does not end the literal.
  EXPECT_EQ(tokens("\"\x81\"a\" y"), (V{"const3 0", "id y"}));
  EXPECT_STREQ(pending_literals[0].text, "\x81\"a");
  // Lead bytes of both ranges; 0xA0-0xDF are single-byte characters.
  EXPECT_EQ(tokens("\"\x9F\\\xE0\\\xFC\\\xFD\\n\""), (V{"const3 0"}));
  EXPECT_STREQ(pending_literals[0].text, "\x9F\\\xE0\\\xFC\\\xFD\n");
  EXPECT_EQ(tokens("\"\xA0\\n\""), (V{"const3 0"}));
  EXPECT_STREQ(pending_literals[0].text, "\xA0\n");
}

TEST_F(LexTest, LeadByteAtTheEndOfTheInput) {
  std::string printed;
  EXPECT_EQ(tokens_printing("\"\x95", &printed), (V{"const3 0"}));
  EXPECT_EQ(printed, "t.u(1) : error : missing quote\n");
  EXPECT_STREQ(pending_literals[0].text, "\x95");
}

TEST_F(LexTest, EmbeddedNulWritesUpToIt) {
  EXPECT_EQ(tokens("\"ab\\0cd\""), (V{"const3 0"}));
  EXPECT_EQ(data_offset, 6);  // the full size in the store
  flush_literals();
  EXPECT_EQ(data_written(), "l\t&0\ndC\t'ab',0\n");
  EXPECT_EQ(data_offset, 9);  // and the written size
}

TEST_F(LexTest, TwoLiteralsOfOneStatement) {
  feed("s = \"ab\"; t = \"xyz\";");
  data_offset = 10;
  while (get_token() != 0) {
  }
  EXPECT_EQ(pending_count, 2);
  EXPECT_EQ(pending_literals[0].label, 10);
  EXPECT_EQ(pending_literals[1].label, 13);  // 10 + the size of "ab" with its NUL
  EXPECT_EQ(data_offset, 17);
  flush_literals();
  EXPECT_EQ(data_written(), "l\t&10\ndC\t'ab',0\nl\t&13\ndC\t'xyz',0\n");
  // Each literal advanced the counter twice by its size.
  EXPECT_EQ(data_offset, 24);
  EXPECT_EQ(pending_count, 0);
  EXPECT_EQ(string_fill, 0);
}

// 65535 is a label like any other: its literal is written, and taken only
// when an initializer asks for it.
TEST_F(LexTest, ALiteralAtLabel65535IsWritten) {
  feed("\"a\" \"b\"");
  data_offset = 65535;
  while (get_token() != 0) {
  }
  EXPECT_EQ(pending_literals[0].label, 65535);
  EXPECT_EQ(pending_literals[1].label, 1);
  EXPECT_EQ(take_literal(1), pending_literals[1].text);
  flush_literals();
  EXPECT_EQ(data_written(), "l\t&-1\ndC\t'a',0\n");
}

TEST_F(LexTest, TakenLiteralIsNotWrittenByTheFlush) {
  feed("\"one\" \"two\" \"one\"");
  while (get_token() != 0) {
  }
  // Labels 0, 4 and 8.
  EXPECT_EQ(take_literal(5), nullptr);
  char *text = take_literal(4);
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, "two");
  EXPECT_TRUE(pending_literals[1].taken);
  EXPECT_EQ(take_literal(4), nullptr);
  flush_literals();
  EXPECT_EQ(data_written(), "l\t&0\ndC\t'one',0\nl\t&8\ndC\t'one',0\n");
  EXPECT_EQ(take_literal(0), nullptr);  // the store is empty now
}

TEST_F(LexTest, StringItemForms) {
  struct {
    const char *text;
    const char *line;
  } cases[] = {
      {"", "dC\t0\n"},
      {"ab\n", "dC\t'ab',10,0\n"},
      {"it's", "dC\t'it',39,'s',0\n"},
      {"\n\n", "dC\t10,10,0\n"},
      {"'", "dC\t39,0\n"},
      {"''", "dC\t39,39,0\n"},
      {"'a'", "dC\t39,'a',39,0\n"},
      {"a\tb", "dC\t'a',9,'b',0\n"},
      {" ~", "dC\t' ~',0\n"},
      {"\x1f\x7f", "dC\t31,'\x7f',0\n"},
      {"\x80\xff", "dC\t'\x80\xff',0\n"},
      {"\"\\", "dC\t'\"\\',0\n"},
      {"%d", "dC\t'%d',0\n"},
  };
  for (const auto &c : cases) {
    rewind(out_file);
    ASSERT_EQ(ftruncate(fileno(out_file), 0), 0);
    data_offset = 100;
    write_literal_data(c.text);
    EXPECT_EQ(data_written(), c.line) << c.text;
    EXPECT_EQ(data_offset, static_cast<uint16_t>(100 + strlen(c.text) + 1)) << c.text;
  }
}

TEST_F(LexTest, LongLiteralIsOneLine) {
  std::string run(1000, 'a');
  write_literal_data(run.c_str());
  EXPECT_EQ(data_written(), "dC\t'" + run + "',0\n");
  rewind(out_file);
  ASSERT_EQ(ftruncate(fileno(out_file), 0), 0);
  std::string mixed, want = "dC\t";
  for (int i = 0; i < 500; ++i) {
    mixed += "'a";
    want += "39,'a',";
  }
  write_literal_data(mixed.c_str());
  EXPECT_EQ(data_written(), want + "0\n");
}

TEST_F(LexTest, StoreHoldsExactlyItsSize) {
  // 1023 characters and the NUL fill the store to the last byte.
  EXPECT_EQ(tokens("\"" + std::string(1023, 'x') + "\""), (V{"const3 0"}));
  EXPECT_EQ(string_fill, STRING_STORE_SIZE);
  EXPECT_EQ(data_offset, 1024);
  flush_literals();
  EXPECT_EQ(string_fill, 0);
  EXPECT_EQ(tokens("\"" + std::string(1000, 'x') + "\" \"" + std::string(22, 'y') + "\""),
            (V{"const3 0", "const3 1001"}));
  EXPECT_EQ(string_fill, STRING_STORE_SIZE);
}

TEST_F(LexTest, StoreOverflowIsFatal) {
  EXPECT_FATAL("\"" + std::string(1024, 'x') + "\"",
               "t.u\\(1\\) : fatal error : compiler limit : string buffer overflow\n");
  EXPECT_FATAL("\"" + std::string(1023, 'x') + "\" \"\"",
               "fatal error : compiler limit : string buffer overflow\n");
}

TEST_F(LexTest, SixtyFourLiteralsFitTheSixtyFifthIsFatal) {
  std::string text;
  for (int i = 0; i < PENDING_LITERALS_SIZE; ++i) text += "\"\" ";
  EXPECT_EQ(tokens(text).size(), 64u);
  EXPECT_EQ(pending_count, 64);
  EXPECT_FATAL(text + "\n\"\"",
               "t.u\\(2\\) : fatal error : compiler limit : too many string literals\n");
}

TEST_F(LexTest, FlushEmptiesTheStore) {
  feed("\"a\"");
  get_token();
  flush_literals();
  EXPECT_EQ(pending_count, 0);
  EXPECT_EQ(string_fill, 0);
  flush_literals();  // nothing pending: nothing written
  EXPECT_EQ(data_written(), "l\t&0\ndC\t'a',0\n");
  feed("\"a\" \"b\"");
  get_token();
  reset_string_store();  // dropped without being written
  get_token();
  flush_literals();
  EXPECT_EQ(data_written(), "l\t&0\ndC\t'a',0\nl\t&2\ndC\t'b',0\n");
}

// --------------------------------------------------------------- comments

TEST_F(LexTest, Comments) {
  struct {
    const char *text;
    V want;
  } cases[] = {
      {"/* a **/ b", {"id b"}},
      {"/***/ c", {"id c"}},
      {"/**/d", {"id d"}},
      {"/* * / */ e", {"id e"}},
      {"f/* /* */g", {"id f", "id g"}},  // comments do not nest
      {"/* \"*/ h", {"id h"}},
      {"/* ' */ i", {"id i"}},
      // A lead byte hides the star behind it.
      {"/*\x95*/ y */ x", {"id x"}},
      {"/*\xE0*/ */ z", {"id z"}},
  };
  for (const auto &c : cases) EXPECT_EQ(tokens(c.text), c.want) << c.text;
  EXPECT_EQ(tokens("/*\n\n*/x"), (V{"id x"}));
  EXPECT_EQ(src_line, 3);
}

TEST_F(LexTest, UnterminatedCommentIsFatal) {
  EXPECT_FATAL("x /* never\nclosed *", "t.u\\(2\\) : fatal error : unexpected EOF\n");
  EXPECT_FATAL("/*\x95", "fatal error : unexpected EOF\n");
}

}  // namespace
