// Reading the grammar file: token declarations, the start symbol, the
// expected conflicts, the code for the head of the actions file, then the
// rules, each with its label and its action.  lalrgen numbers the rules in
// the order they are written, from 1.
#include <cctype>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <map>

#include "lalr.h"

namespace {

// The state of one read_grammar call, passed to the helpers that read or report. p and line must
// move together, since the line numbers in messages and in the grammar come from them.
struct reader {
  const char *file;
  const char *p;  // the next character
  int line;       // p's line
  std::string *err;
  lg_grammar *g;
  // Name to index in g->symbols. A character token is entered with its quotes, so 'a' and a symbol
  // named a stay apart.
  std::map<std::string, int> by_name;
  std::map<std::string, int> by_label;  // label -> rule
};

// Stores the message and returns false, so that a caller can report and give up in one return
// statement. snprintf cuts a text too long for its buffer.
__attribute__((format(printf, 3, 4))) bool fail_at(reader *rd, int line, const char *fmt, ...) {
  char text[512];
  va_list ap;
  va_start(ap, fmt);
  vsnprintf(text, sizeof text, fmt, ap);
  va_end(ap);
  char where[256];
  snprintf(where, sizeof where, "%s:%d: ", rd->file, line);
  *rd->err = std::string(where) + text;
  return false;
}

enum token_kind { TK_END, TK_NEWLINE, TK_WORD, TK_CHAR, TK_COLON, TK_LABEL, TK_BLOCK };

struct token {
  token_kind kind;
  std::string text;  // a word; a character token with its quotes; a label;
                     // a block from '{' to '}'
  int line;          // where it starts
};

// Wider than is_name: '%' makes directives and the %% line read as words, and '$' makes $end one
// word, which rule_line then refuses by its symbol number.
bool is_name_char(int c) { return isalnum(c) || c == '_' || c == '%' || c == '$'; }

bool is_number(const std::string &w) {
  if (w.empty()) return false;
  for (char c : w)
    if (!isdigit((unsigned char)c)) return false;
  // At most eight digits, so that atoi cannot overflow an int.
  return w.size() < 9;
}

bool is_name(const std::string &w) {
  if (w.empty() || isdigit((unsigned char)w[0])) return false;
  for (char c : w)
    if (!isalnum((unsigned char)c) && c != '_') return false;
  return true;
}

// The end of the string or character literal or the comment that starts
// at p, counting its lines; p itself when none starts there.  An unclosed
// literal ends at its line.
const char *skip_literal(const char *p, int *line) {
  char c = *p;
  if (c == '"' || c == '\'') {
    // A backslash takes the next character with it, so an escaped quote does not close the
    // literal. A newline is not taken that way and still ends it.
    for (++p; *p && *p != c && *p != '\n'; ++p)
      if (*p == '\\' && p[1] && p[1] != '\n') ++p;
    return *p == c ? p + 1 : p;
  }
  if (c == '/' && p[1] == '/') {
    while (*p && *p != '\n') ++p;
    // Stops in front of the newline, which leaves the counting of that line to the caller.
    return p;
  }
  if (c == '/' && p[1] == '*') {
    // Starts two characters on, so that the opening star cannot also serve as the closing one.
    for (p += 2; *p && !(p[0] == '*' && p[1] == '/'); ++p)
      if (*p == '\n') ++*line;
    return *p ? p + 2 : p;
  }
  return p;
}

// Steps over C++ code from p to the character after the '}' that closes
// the '{' at p, past literals and comments, counting lines.  Returns
// nullptr at the end of the text.
const char *skip_code(const char *p, int *line) {
  // For {a{b}c} the depth goes 1, 2, 1, 0, and the result points just after the last brace. Braces
  // inside literals and comments do not count, because skip_literal has stepped over them.
  int depth = 0;
  while (*p) {
    const char *after = skip_literal(p, line);
    if (after != p) {
      p = after;
      continue;
    }
    char c = *p++;
    if (c == '\n') ++*line;
    if (c == '{') ++depth;
    if (c == '}' && --depth == 0) return p;
  }
  return nullptr;
}

// The next token.  A '#' outside blocks and quotes starts a comment.
bool next_token(reader *rd, token *t) {
  // A reference, so that each step below moves the reader itself and the next call goes on from
  // there.
  const char *&p = rd->p;
  while (*p == ' ' || *p == '\t' || *p == '\r') ++p;
  // The newline after a comment is left in place, so the line still ends with its own TK_NEWLINE.
  if (*p == '#')
    while (*p && *p != '\n') ++p;
  t->line = rd->line;
  t->text.clear();
  char c = *p;
  if (c == '\0') {
    t->kind = TK_END;
  } else if (c == '\n') {
    t->kind = TK_NEWLINE;
    ++p;
    ++rd->line;
  } else if (c == ':') {
    t->kind = TK_COLON;
    ++p;
  } else if (c == '\'') {
    char ch = p[1];
    const char *close = p + 2;
    if (ch == '\0' || ch == '\n') return fail_at(rd, t->line, "unterminated character token");
    if (ch == '\\') {
      char esc = p[2];
      if (esc == '\0' || esc == '\n') return fail_at(rd, t->line, "unterminated character token");
      // For '\n' the escape is the letter n, ch becomes a newline and the closing quote is
      // expected at p + 3. An escape other than n and t stands for the character itself, so '\\'
      // is one backslash.
      ch = esc == 'n' ? '\n' : esc == 't' ? '\t' : esc;
      close = p + 3;
    }
    if (*close != '\'') return fail_at(rd, t->line, "a character token holds one character");
    t->kind = TK_CHAR;
    t->text = std::string("'") + ch + "'";
    p = close + 1;
  } else if (c == '[') {
    const char *start = ++p;
    while (isalnum((unsigned char)*p) || *p == '_') ++p;
    t->kind = TK_LABEL;
    t->text.assign(start, p - start);
    if (*p != ']' || !is_name(t->text))
      return fail_at(rd, t->line, "a label is a name in brackets, as [if_else]");
    ++p;
  } else if (c == '{') {
    // Moves rd->line over the lines of the block, while t->line, set above, keeps the line of its
    // '{'.
    const char *end = skip_code(p, &rd->line);
    if (!end) return fail_at(rd, t->line, "the '{' here is never closed");
    t->kind = TK_BLOCK;
    t->text.assign(p, end - p);
    p = end;
  } else if (is_name_char((unsigned char)c)) {
    const char *start = p;
    while (is_name_char((unsigned char)*p)) ++p;
    t->kind = TK_WORD;
    t->text.assign(start, p - start);
  } else {
    return fail_at(rd, t->line, "unexpected character '%c'", c);
  }
  return true;
}

// The tokens up to the end of the line (a block may span lines).  False
// with the message at a bad token; *at_end when the text is over.
bool read_line(reader *rd, std::vector<token> *line, bool *at_end) {
  line->clear();
  token t;
  for (;;) {
    if (!next_token(rd, &t)) return false;
    // Tokens read before the end of the text are still handed back together with at_end, so a last
    // line without a line end is not lost.
    if (t.kind == TK_END || t.kind == TK_NEWLINE) break;
    line->push_back(t);
  }
  *at_end = t.kind == TK_END;
  return true;
}

// Appends a symbol and returns its index, the number by which rules refer to it. The order of the
// calls therefore fixes the numbering: the generator's own three, the declared tokens, then the
// nonterminals as they are met. Callers look the name up first, since adding it again would
// redirect by_name to the new entry.
int add_symbol(reader *rd, const std::string &name, int code, bool terminal, int line) {
  lg_symbol s;
  s.name = name;
  s.line = line;
  s.code = code;
  s.terminal = terminal;
  s.nullable = false;
  rd->g->symbols.push_back(s);
  int n = (int)rd->g->symbols.size() - 1;
  rd->by_name[name] = n;
  return n;
}

int find_symbol(reader *rd, const std::string &name) {
  auto it = rd->by_name.find(name);
  return it == rd->by_name.end() ? -1 : it->second;
}

// The bounds test lets callers ask about a position past the end of the line.
bool is_word(const std::vector<token> &w, size_t i) { return i < w.size() && w[i].kind == TK_WORD; }

// A word or a character token: what may name a grammar symbol.
bool is_symbol(const std::vector<token> &w, size_t i) {
  return i < w.size() && (w[i].kind == TK_WORD || w[i].kind == TK_CHAR);
}

bool token_directive(reader *rd, const std::vector<token> &w) {
  int line = w[0].line;
  if (!is_symbol(w, 1) || w.size() > 3 || (w.size() == 3 && !is_word(w, 2)))
    return fail_at(rd, line, "%%token takes a name and a code");
  const std::string &name = w[1].text;
  bool quoted = w[1].kind == TK_CHAR;
  if (!quoted && !is_name(name)) return fail_at(rd, line, "bad token name '%s'", name.c_str());
  if (find_symbol(rd, name) >= 0) return fail_at(rd, line, "token %s declared twice", name.c_str());
  int code;
  if (w.size() == 3) {
    if (!is_number(w[2].text)) return fail_at(rd, line, "bad token code '%s'", w[2].text.c_str());
    code = atoi(w[2].text.c_str());
  } else if (quoted) {
    // The text includes the quotes, so the character is at index 1: '+' gets code 43 in ASCII. The
    // cast keeps bytes above 127 from turning negative.
    code = (unsigned char)name[1];
  } else {
    return fail_at(rd, line, "token %s needs a code", name.c_str());
  }
  // Code 0 is taken by $end, and 256 and 257 by the error and $illegal symbols, so a declared
  // token may not claim them.
  if (code < 1 || code > MAX_TOKEN_CODE || code == ERROR_CODE || code == ILLEGAL_CODE)
    return fail_at(rd, line, "token code %d is not available", code);
  for (const lg_symbol &s : rd->g->symbols)
    if (s.terminal && s.code == code) return fail_at(rd, line, "token code %d used twice", code);
  add_symbol(rd, name, code, true, line);
  return true;
}

// The action as C++: $$ becomes the result cell, $n the value of the n-th
// symbol of the right side, $0, $-1, ... the symbols in front of the rule
// on the stack.  Literals and comments are left alone.
bool translate_action(reader *rd, const token &block, int length, std::string *out) {
  const char *p = block.text.c_str();
  int line = block.line;
  out->clear();
  while (*p) {
    // Passing line here keeps the count right across a comment of several lines, so a later
    // message names the proper line.
    const char *after = skip_literal(p, &line);
    if (after != p) {  // copied whole
      out->append(p, after - p);
      p = after;
      continue;
    }
    char c = *p;
    if (c != '$') {
      if (c == '\n') ++line;
      *out += c;
      ++p;
      continue;
    }
    if (p[1] == '$') {
      *out += "(*result)";
      p += 2;
      continue;
    }
    const char *q = p + 1;
    if (*q == '-') ++q;
    if (!isdigit((unsigned char)*q)) {
      // Quotes the character after '$' when it is visible; a space or a newline there would only
      // garble the message.
      std::string what(p, isgraph((unsigned char)p[1]) ? 2 : 1);
      return fail_at(rd, line, "unknown '%s' in an action: write $$, $1 to $n, or $0, $-1, ...",
                     what.c_str());
    }
    const char *digits = q;
    while (isdigit((unsigned char)*q)) ++q;
    // The limit of four digits keeps the number within what atoi can convert.
    if (q - digits > 4) return fail_at(rd, line, "$%.*s is too far away", (int)(q - p - 1), p + 1);
    // The sign is read as well. The cell index is n - 1, counted from the first symbol of the
    // right side: $1 gives rhs[0], $0 gives rhs[-1] and $-1 gives rhs[-2].
    int n = atoi(p + 1);
    if (n > length)
      return fail_at(rd, line, "$%d in an action of a rule of %d symbol%s", n, length,
                     length == 1 ? "" : "s");
    *out += "rhs[" + std::to_string(n - 1) + "]";
    p = q;
  }
  return true;
}

// left : symbols... [label] %errok, or ... [label] { action }; the action
// may also stand on the lines after the rule.
bool rule_line(reader *rd, const std::vector<token> &w, std::string *start_name) {
  lg_grammar *g = rd->g;
  int line = w[0].line;
  if (w[0].kind == TK_BLOCK) {
    // rules[0] is the place kept for the accepting rule, so a written rule exists from a size of 2
    // on.
    lg_rule *r = g->rules.size() > 1 ? &g->rules.back() : nullptr;
    // A translated action keeps its braces, so even {} leaves a non-empty string, and a second
    // block for the same rule is caught here.
    if (!r || !r->action.empty() || r->errok)
      return fail_at(rd, line, "an action without a rule in front of it");
    if (w.size() > 1) return fail_at(rd, w[1].line, "nothing may follow an action on its line");
    r->action_line = line;
    return translate_action(rd, w[0], (int)r->rhs.size(), &r->action);
  }
  if (!is_word(w, 0) || w.size() < 2 || w[1].kind != TK_COLON)
    return fail_at(rd, line, "a rule starts with its left side and ':'");
  if (!is_name(w[0].text)) return fail_at(rd, line, "bad left side '%s'", w[0].text.c_str());
  int lhs = find_symbol(rd, w[0].text);
  // A left side not met before becomes a nonterminal. One already used in an earlier right side
  // was added there and keeps that line for messages.
  if (lhs < 0) lhs = add_symbol(rd, w[0].text, -1, false, line);
  if (g->symbols[lhs].terminal)
    return fail_at(rd, line, "token %s on the left side", w[0].text.c_str());
  lg_rule r;
  r.lhs = lhs;
  r.line = line;
  r.pass = false;  // settled when every action has been read
  r.errok = false;
  r.action_line = 0;
  size_t i = 2;
  for (; is_symbol(w, i); ++i) {
    // %errok is a word as well, so is_symbol would take it for part of the right side.
    if (w[i].text == "%errok") break;
    int s = find_symbol(rd, w[i].text);
    if (s < 0) {
      // An unknown plain name is taken as a nonterminal whose rules may come later; check_symbols
      // reports it if none do. A quoted character cannot be one, so it must have been declared.
      if (!is_name(w[i].text)) return fail_at(rd, line, "undeclared token %s", w[i].text.c_str());
      s = add_symbol(rd, w[i].text, -1, false, line);
    }
    // The error symbol is not refused: rules may name it for recovery.
    if (s == SYM_END || s == SYM_ILLEGAL)
      return fail_at(rd, line, "%s is not for rules", w[i].text.c_str());
    r.rhs.push_back(s);
  }
  if ((int)r.rhs.size() > MAX_RULE_LENGTH) return fail_at(rd, line, "the rule is too long");
  if (i < w.size() && w[i].kind == TK_LABEL) {
    const std::string &label = w[i].text;
    auto known = rd->by_label.find(label);
    if (known != rd->by_label.end())
      return fail_at(rd, w[i].line, "label %s is used twice: its first rule is on line %d",
                     label.c_str(), g->rules[known->second].line);
    // The rule is appended at the end of this function, so the present size is the index it will
    // get.
    rd->by_label[label] = (int)g->rules.size();
    r.label = label;
    ++i;
  }
  if (is_word(w, i) && w[i].text == "%errok") {
    r.errok = true;
    ++i;
    // Tokens are declared in front of the rules, so whether the symbol is a terminal is already
    // settled here.
    if (r.rhs.size() != 1 || !g->symbols[r.rhs[0]].terminal)
      return fail_at(rd, line, "%%errok takes one token on the right side");
  }
  if (i < w.size() && w[i].kind == TK_BLOCK) {
    if (r.errok) return fail_at(rd, w[i].line, "an %%errok rule has no action");
    r.action_line = w[i].line;
    if (!translate_action(rd, w[i], (int)r.rhs.size(), &r.action)) return false;
    ++i;
  }
  if (i < w.size()) {
    const token &t = w[i];
    if (t.kind == TK_COLON) return fail_at(rd, t.line, "one rule a line");
    if (t.kind == TK_LABEL)
      return fail_at(
          rd, t.line,
          r.label.empty() ? "the label stands right after the right side" : "a rule has one label");
    // A symbol right after the right side would have been taken by the loop above, so the token
    // before this one is the action, the label or %errok. i is at least 2, which makes w[i - 1]
    // valid.
    const token &before = w[i - 1];
    return fail_at(rd, t.line, "nothing may follow %s",
                   before.kind == TK_BLOCK   ? "the action"
                   : before.kind == TK_LABEL ? "the label"
                                             : "%errok");
  }
  // Without a %start line, the left side of the first rule is the start symbol.
  if (start_name->empty()) *start_name = w[0].text;
  g->rules.push_back(r);
  return true;
}

// Every nonterminal must have a rule, be reachable from the start symbol and
// derive some string of tokens; anything else is a mistake in the grammar,
// reported where the symbol is first written.
bool check_symbols(reader *rd) {
  lg_grammar *g = rd->g;
  int nsym = (int)g->symbols.size();
  std::vector<char> has_rule(nsym, 0), reached(nsym, 0), productive(nsym, 0);
  // Starts at 1 because rules[0] is filled in after this check.
  for (size_t r = 1; r < g->rules.size(); ++r) has_rule[g->rules[r].lhs] = 1;
  for (int s = g->token_count; s < nsym; ++s)
    if (!has_rule[s])
      return fail_at(rd, g->symbols[s].line, "%s has no rule", g->symbols[s].name.c_str());
  for (int s = 0; s < g->token_count; ++s) productive[s] = 1;
  // Repeats until a pass adds nothing, since a rule may depend on one written later. With s : a
  // and then a : 'x', the first pass marks a, the second marks s and the third changes nothing.
  // Marks are not taken back, so the loop ends.
  for (bool changed = true; changed;) {
    changed = false;
    for (size_t r = 1; r < g->rules.size(); ++r) {
      const lg_rule &rule = g->rules[r];
      if (productive[rule.lhs]) continue;
      // Starts as true, so an empty right side makes its left side productive at once.
      bool all = true;
      for (int s : rule.rhs) all = all && productive[s];
      if (all) productive[rule.lhs] = changed = true;
    }
  }
  // Spreads from the start symbol through the right sides of the rules whose left side is already
  // reached.
  reached[g->start_symbol] = 1;
  for (bool changed = true; changed;) {
    changed = false;
    for (size_t r = 1; r < g->rules.size(); ++r) {
      if (!reached[g->rules[r].lhs]) continue;
      for (int s : g->rules[r].rhs)
        if (!reached[s]) reached[s] = changed = true;
    }
  }
  for (int s = g->token_count; s < nsym; ++s) {
    // Catches a symbol whose rules all lead back to itself, such as a : a 'x' with no other rule
    // for a.
    if (!productive[s])
      return fail_at(rd, g->symbols[s].line, "%s derives no string of tokens",
                     g->symbols[s].name.c_str());
    if (!reached[s])
      return fail_at(rd, g->symbols[s].line, "%s is never used", g->symbols[s].name.c_str());
  }
  // The same kind of repetition, but its result is kept in the symbols. Tokens stay not nullable
  // because just left sides are set, and an empty right side is where it begins.
  for (bool changed = true; changed;) {
    changed = false;
    for (size_t r = 1; r < g->rules.size(); ++r) {
      const lg_rule &rule = g->rules[r];
      if (g->symbols[rule.lhs].nullable) continue;
      bool all = true;
      for (int s : rule.rhs) all = all && g->symbols[s].nullable;
      if (all) g->symbols[rule.lhs].nullable = changed = true;
    }
  }
  return true;
}

}  // namespace

// Works in three stages: the head up to the %% line, the rules, then what needs the whole grammar,
// such as pass flags, the start symbol, the checks and the %shift labels. It stops at the first
// mistake and may then leave g partly filled. text must end with a null character.
bool read_grammar(const char *text, const char *file, lg_grammar *g, std::string *err) {
  reader rd;
  rd.file = file;
  rd.p = text;
  rd.line = 1;
  rd.err = err;
  rd.g = g;
  *g = lg_grammar();
  g->file = file;
  g->include_line = 0;
  // These three calls must come first and in this order, because their indexes have to equal
  // SYM_END, SYM_ERROR and SYM_ILLEGAL.
  add_symbol(&rd, "$end", 0, true, 0);
  add_symbol(&rd, "error", ERROR_CODE, true, 0);
  add_symbol(&rd, "$illegal", ILLEGAL_CODE, true, 0);
  g->rules.push_back(lg_rule());  // the accepting rule, filled in at the end

  // A %shift line stands in the head but names a rule by its label, which is read later, so it
  // waits here until the rules are known.
  struct pending_expect {
    std::string token;
    std::string label;
    int line;
  };
  std::vector<pending_expect> expects;
  std::string start_name;
  int start_line = 0;
  bool in_rules = false;
  std::vector<token> w;
  for (bool at_end = false; !at_end;) {
    if (!read_line(&rd, &w, &at_end)) return false;
    if (w.empty()) continue;
    int line = w[0].line;
    const std::string &word = w[0].text;
    if (in_rules) {
      if (!rule_line(&rd, w, &start_name)) return false;
    } else if (w[0].kind != TK_WORD) {
      return fail_at(&rd, line, "a line of the head starts with a directive");
    } else if (word == "%token") {
      if (!token_directive(&rd, w)) return false;
    } else if (word == "%start") {
      if (w.size() != 2 || !is_word(w, 1) || !is_name(w[1].text))
        return fail_at(&rd, line, "%%start takes one name");
      start_name = w[1].text;
      start_line = line;
    } else if (word == "%shift") {
      if (w.size() != 3 || !is_symbol(w, 1) || !is_word(w, 2) || !is_name(w[2].text))
        return fail_at(&rd, line, "%%shift takes a token and the label of a rule");
      expects.push_back({w[1].text, w[2].text, line});
    } else if (word == "%value") {
      if (w.size() != 2 || !is_word(w, 1) || !is_name(w[1].text))
        return fail_at(&rd, line, "%%value takes the name of a type");
      g->value_type = w[1].text;
    } else if (word == "%include") {
      if (w.size() != 2 || w[1].kind != TK_BLOCK)
        return fail_at(&rd, line, "%%include takes a block of code in braces");
      // Lines count from 1, so an include_line of 0 means that no block has been read.
      if (g->include_line) return fail_at(&rd, line, "one %%include block");
      const std::string &block = w[1].text;
      // Drops the outer braces: {int x;} leaves int x; as the code.
      g->include_code = block.substr(1, block.size() - 2);
      g->include_line = w[1].line;
    } else if (word == "%%" && w.size() == 1) {
      in_rules = true;
      // From here on rule_line adds nonterminals, so an index below token_count means a terminal.
      g->token_count = (int)g->symbols.size();
    } else {
      return fail_at(&rd, line, "unknown line '%s'", word.c_str());
    }
  }
  // The line of the end: the last one, when the text ends with a line end.
  size_t length = strlen(text);
  // A final newline has already moved rd.line one further: for a text of one line with its line
  // end it is 2, and the message should say 1.
  int last_line = length > 0 && text[length - 1] == '\n' ? rd.line - 1 : rd.line;
  if (!in_rules) return fail_at(&rd, last_line, "no %%%% line in front of the rules");
  if (g->rules.size() < 2) return fail_at(&rd, last_line, "no rules");
  for (size_t r = 1; r < g->rules.size(); ++r) {
    lg_rule &rule = g->rules[r];
    // Decided here because an action may stand on a line after its rule. A rule with the action {}
    // is not a pass rule, as its action string is not empty.
    rule.pass = rule.action.empty() && !rule.errok;
  }

  int start = find_symbol(&rd, start_name);
  // The line is that of %start if there was one; a start symbol taken from the first rule leaves
  // start_line at 0.
  if (start < 0 || g->symbols[start].terminal)
    return fail_at(&rd, start_line ? start_line : last_line, "start symbol %s is no nonterminal",
                   start_name.c_str());
  g->start_symbol = start;
  // Taken before $accept is added, so the count leaves that symbol out.
  g->symbol_count = (int)g->symbols.size();
  if (!check_symbols(&rd)) return false;
  // Added after check_symbols, which would otherwise report it as having no rule.
  g->accept_symbol = add_symbol(&rd, "$accept", -1, false, 0);
  g->rules[0].lhs = g->accept_symbol;
  g->rules[0].rhs = {start, SYM_END};
  g->rules[0].line = 0;
  g->rules[0].pass = false;
  g->rules[0].errok = false;
  g->rules[0].action_line = 0;

  // Starting at ILLEGAL_CODE makes the highest code cover the generator's own symbols even when
  // the declared codes are all smaller.
  g->max_code = ILLEGAL_CODE;
  for (int s = FIRST_DECLARED_SYM; s < g->token_count; ++s)
    if (g->symbols[s].code > g->max_code) g->max_code = g->symbols[s].code;

  for (const pending_expect &e : expects) {
    int tok = find_symbol(&rd, e.token);
    if (tok < 0 || !g->symbols[tok].terminal)
      return fail_at(&rd, e.line, "%s is no token", e.token.c_str());
    auto rule = rd.by_label.find(e.label);
    if (rule == rd.by_label.end())
      return fail_at(&rd, e.line, "no rule has the label %s", e.label.c_str());
    // The last value is the hit count, which starts at zero.
    g->expects.push_back({tok, rule->second, e.line, 0});
  }
  return true;
}
