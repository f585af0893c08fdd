// Reading the grammar file: token declarations, the start symbol, the
// expected conflicts, then the numbered rules.
#include <cctype>
#include <cstdarg>
#include <cstdlib>
#include <map>

#include "lalr.h"

namespace {

// Turns the grammar text into an lg_grammar in one pass: lines are split into words and go to the
// directive branches or, once the %% line is seen, to rule_line. A reader carries the current line
// number, the error string, the grammar and the map from names to symbol numbers through the
// helpers. Tokens are added before %% fixes token_count and nonterminals after it, so comparing a
// symbol number with token_count tells them apart. Checks that need the whole grammar wait until
// the last line is read, and $accept is added after them.
struct reader {
  const char *file;
  int line;
  std::string *err;
  lg_grammar *g;
  std::map<std::string, int> by_name;
};

// Returns false so that a caller can report and give up in one return statement. The position
// comes from rd->line, which must be current; the message is cut at 511 characters.
__attribute__((format(printf, 2, 3))) bool fail(reader *rd, const char *fmt, ...) {
  char text[512];
  va_list ap;
  va_start(ap, fmt);
  vsnprintf(text, sizeof text, fmt, ap);
  va_end(ap);
  char where[256];
  snprintf(where, sizeof where, "%s:%d: ", rd->file, rd->line);
  *rd->err = std::string(where) + text;
  return false;
}

// '%' and '$' count here so that a directive such as %pass stays one word. is_name refuses both,
// which keeps such words from being declared as symbols.
bool is_name_char(int c) { return isalnum(c) || c == '_' || c == '%' || c == '$'; }

// Splits a line into words: names, numbers and directives; quoted
// characters (kept with their quotes, escapes resolved); ':' alone.  A '#'
// outside quotes starts a comment.
bool split_line(reader *rd, const std::string &line, std::vector<std::string> *words) {
  words->clear();
  size_t i = 0;
  while (i < line.size()) {
    unsigned char c = line[i];
    if (c == '#') break;
    if (isspace(c)) {
      ++i;
    } else if (c == ':') {
      words->push_back(":");
      ++i;
    } else if (c == '\'') {
      // The shortest form, 'x', has its closing quote at i + 2, so that index must exist before
      // line[close] is read. An escape needs one index more.
      if (i + 2 >= line.size()) return fail(rd, "unterminated character token");
      char ch = line[i + 1];
      size_t close = i + 2;
      if (ch == '\\') {
        if (i + 3 >= line.size()) return fail(rd, "unterminated character token");
        char esc = line[i + 2];
        // Any other escaped character stands for itself, which is how a quote or a backslash is
        // written. The stored word is three characters long either way, so token_directive finds
        // the character at name[1].
        ch = esc == 'n' ? '\n' : esc == 't' ? '\t' : esc;
        close = i + 3;
      }
      if (line[close] != '\'') return fail(rd, "a character token holds one character");
      words->push_back(std::string("'") + ch + "'");
      i = close + 1;
    } else if (is_name_char(c)) {
      size_t start = i;
      while (i < line.size() && is_name_char((unsigned char)line[i])) ++i;
      words->push_back(line.substr(start, i - start));
    } else {
      return fail(rd, "unexpected character '%c'", c);
    }
  }
  return true;
}

bool is_number(const std::string &w) {
  if (w.empty()) return false;
  for (char c : w)
    if (!isdigit((unsigned char)c)) return false;
  // At most 8 digits, so the largest value is 99999999 and atoi on an accepted word can not
  // overflow an int.
  return w.size() < 9;
}

bool is_name(const std::string &w) {
  if (w.empty() || isdigit((unsigned char)w[0])) return false;
  for (char c : w)
    if (!isalnum((unsigned char)c) && c != '_') return false;
  return true;
}

// The number returned is the index in symbols. An existing name would be overwritten in by_name
// without notice, so callers look a declared name up first.
int add_symbol(reader *rd, const std::string &name, int code, bool terminal) {
  lg_symbol s;
  s.name = name;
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

bool token_directive(reader *rd, const std::vector<std::string> &w) {
  if (w.size() < 2 || w.size() > 3) return fail(rd, "%%token takes a name and a code");
  const std::string &name = w[1];
  bool quoted = name[0] == '\'';
  if (!quoted && !is_name(name)) return fail(rd, "bad token name '%s'", name.c_str());
  if (find_symbol(rd, name) >= 0) return fail(rd, "token %s declared twice", name.c_str());
  int code;
  if (w.size() == 3) {
    if (!is_number(w[2])) return fail(rd, "bad token code '%s'", w[2].c_str());
    code = atoi(w[2].c_str());
  } else if (quoted) {
    // A quoted token without a code takes its byte value, so '+' gets 43. The cast keeps bytes
    // above 127 from turning negative.
    code = (unsigned char)name[1];
  } else {
    return fail(rd, "token %s needs a code", name.c_str());
  }
  // Code 0 already belongs to $end, and the codes of error and $illegal are taken by the symbols
  // read_grammar adds first.
  if (code < 1 || code > MAX_TOKEN_CODE || code == ERROR_CODE || code == ILLEGAL_CODE)
    return fail(rd, "token code %d is not available", code);
  for (const lg_symbol &s : rd->g->symbols)
    if (s.terminal && s.code == code) return fail(rd, "token code %d used twice", code);
  add_symbol(rd, name, code, true);
  return true;
}

// Reads "number left : symbols", with an optional closing %pass or %errok. A nonterminal is added
// where it is first mentioned, on either side, so rules may use names whose own rules come later.
bool rule_line(reader *rd, const std::vector<std::string> &w, std::string *start_name) {
  lg_grammar *g = rd->g;
  if (!is_number(w[0])) return fail(rd, "a rule starts with its number");
  int number = atoi(w[0].c_str());
  // Slot 0 holds the accepting rule from the start, so the size is the next number due: 1 for the
  // first rule, 3 after rules 1 and 2.
  if (number != (int)g->rules.size())
    return fail(rd, "rule %d out of order: expected rule %d", number, (int)g->rules.size());
  if (w.size() < 3 || w[2] != ":") return fail(rd, "rule %d: expected 'left :'", number);
  if (!is_name(w[1])) return fail(rd, "rule %d: bad left side '%s'", number, w[1].c_str());
  int lhs = find_symbol(rd, w[1]);
  if (lhs < 0) lhs = add_symbol(rd, w[1], -1, false);
  if (g->symbols[lhs].terminal)
    return fail(rd, "rule %d: token %s on the left side", number, w[1].c_str());
  lg_rule r;
  r.lhs = lhs;
  r.line = rd->line;
  r.pass = w.back() == "%pass";
  r.errok = w.back() == "%errok";
  // Leaves the flag out of the right side. "4 expr : term %pass" has five words, so end is 4 and
  // only term is taken; "5 list :" has three and gives an empty right side.
  size_t end = r.pass || r.errok ? w.size() - 1 : w.size();
  for (size_t i = 3; i < end; ++i) {
    int s = find_symbol(rd, w[i]);
    if (s < 0) {
      // An unknown plain name is taken for a nonterminal, so a misspelt token shows up later in
      // check_symbols as a symbol without a rule. A quoted character can not be a nonterminal and
      // fails at once.
      if (!is_name(w[i])) return fail(rd, "rule %d: undeclared token %s", number, w[i].c_str());
      s = add_symbol(rd, w[i], -1, false);
    }
    if (s == SYM_END || s == SYM_ILLEGAL)
      return fail(rd, "rule %d: %s is not for rules", number, w[i].c_str());
    r.rhs.push_back(s);
  }
  if ((int)r.rhs.size() > MAX_RULE_LENGTH) return fail(rd, "rule %d is too long", number);
  // The length is tested first, so rhs[0] is not read for an empty right side.
  if (r.errok && (r.rhs.size() != 1 || !g->symbols[r.rhs[0]].terminal))
    return fail(rd, "rule %d: %%errok takes one token on the right side", number);
  // Without a %start line, the left side of rule 1 becomes the start symbol.
  if (start_name->empty()) *start_name = w[1];
  g->rules.push_back(r);
  return true;
}

// Every nonterminal must have a rule, be reachable from the start symbol and
// derive some string of tokens; anything else is a mistake in the grammar.
bool check_symbols(reader *rd) {
  lg_grammar *g = rd->g;
  int nsym = (int)g->symbols.size();
  std::vector<char> has_rule(nsym, 0), reached(nsym, 0), productive(nsym, 0);
  for (size_t r = 1; r < g->rules.size(); ++r) has_rule[g->rules[r].lhs] = 1;
  for (int s = g->token_count; s < nsym; ++s)
    if (!has_rule[s]) return fail(rd, "%s has no rule", g->symbols[s].name.c_str());
  for (int s = 0; s < g->token_count; ++s) productive[s] = 1;
  // Repeats until a round changes nothing, because a rule may depend on later ones. With "a : b"
  // before "b : 'x'", round one marks b, round two marks a and round three ends the loop. An empty
  // right side counts at once.
  for (bool changed = true; changed;) {
    changed = false;
    for (size_t r = 1; r < g->rules.size(); ++r) {
      const lg_rule &rule = g->rules[r];
      if (productive[rule.lhs]) continue;
      bool all = true;
      for (int s : rule.rhs) all = all && productive[s];
      if (all) productive[rule.lhs] = changed = true;
    }
  }
  reached[g->start_symbol] = 1;
  // Goes the other way, from a reached left side to all symbols on its right sides.
  for (bool changed = true; changed;) {
    changed = false;
    for (size_t r = 1; r < g->rules.size(); ++r) {
      if (!reached[g->rules[r].lhs]) continue;
      for (int s : g->rules[r].rhs)
        if (!reached[s]) reached[s] = changed = true;
    }
  }
  for (int s = g->token_count; s < nsym; ++s) {
    if (!productive[s])
      return fail(rd, "%s derives no string of tokens", g->symbols[s].name.c_str());
    if (!reached[s]) return fail(rd, "%s is never used", g->symbols[s].name.c_str());
  }
  // Tokens keep the false that add_symbol gave them, so a rule holding one can not make its left
  // side nullable; empty rules start the spread. The lookahead computation relies on these flags.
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

bool read_grammar(const char *text, const char *file, lg_grammar *g, std::string *err) {
  reader rd;
  rd.file = file;
  rd.line = 0;
  rd.err = err;
  rd.g = g;
  *g = lg_grammar();
  g->file = file;
  // These three must come first and in this order, since their indices have to equal SYM_END,
  // SYM_ERROR and SYM_ILLEGAL.
  add_symbol(&rd, "$end", 0, true);
  add_symbol(&rd, "error", ERROR_CODE, true);
  add_symbol(&rd, "$illegal", ILLEGAL_CODE, true);
  g->rules.push_back(lg_rule());  // the accepting rule, filled in at the end

  struct pending_expect {
    std::string token;
    int rule;
    int line;
  };
  // Kept by name and number until the end, because a %shift line stands ahead of the rules it
  // refers to.
  std::vector<pending_expect> expects;
  std::string start_name;
  bool in_rules = false;
  std::vector<std::string> w;
  const char *p = text;
  while (*p) {
    const char *eol = p;
    while (*eol && *eol != '\n') ++eol;
    std::string line(p, eol - p);
    // A last line without a newline leaves p on the terminating null, which ends the loop.
    p = *eol ? eol + 1 : eol;
    ++rd.line;
    if (!split_line(&rd, line, &w)) return false;
    if (w.empty()) continue;
    // Tested first, so directives are not recognised behind %%; one there fails in rule_line for
    // lack of a rule number.
    if (in_rules) {
      if (!rule_line(&rd, w, &start_name)) return false;
    } else if (w[0] == "%token") {
      if (!token_directive(&rd, w)) return false;
    } else if (w[0] == "%start") {
      if (w.size() != 2 || !is_name(w[1])) return fail(&rd, "%%start takes one name");
      start_name = w[1];
    } else if (w[0] == "%shift") {
      if (w.size() != 3 || !is_number(w[2])) return fail(&rd, "%%shift takes a token and a rule");
      expects.push_back({w[1], atoi(w[2].c_str()), rd.line});
    } else if (w[0] == "%%" && w.size() == 1) {
      in_rules = true;
      g->token_count = (int)g->symbols.size();
    } else {
      return fail(&rd, "unknown line '%s'", w[0].c_str());
    }
  }
  if (!in_rules) return fail(&rd, "no %%%% line in front of the rules");
  if (g->rules.size() < 2) return fail(&rd, "no rules");

  int start = find_symbol(&rd, start_name);
  if (start < 0 || g->symbols[start].terminal)
    return fail(&rd, "start symbol %s is no nonterminal", start_name.c_str());
  g->start_symbol = start;
  g->symbol_count = (int)g->symbols.size();
  // Runs while $accept is still absent, since that symbol would fail as having no rule. It needs
  // token_count and start_symbol to be set.
  if (!check_symbols(&rd)) return false;
  g->accept_symbol = add_symbol(&rd, "$accept", -1, false);
  g->rules[0].lhs = g->accept_symbol;
  // build_lr0 depends on this shape: $end behind the dot marks an accepting state, and the final
  // item lies two places after the first.
  g->rules[0].rhs = {start, SYM_END};
  g->rules[0].line = 0;

  // Starts at the highest built-in code, so the maximum covers error and $illegal even when all
  // declared codes are smaller.
  g->max_code = ILLEGAL_CODE;
  for (int s = FIRST_DECLARED_SYM; s < g->token_count; ++s)
    if (g->symbols[s].code > g->max_code) g->max_code = g->symbols[s].code;

  for (const pending_expect &e : expects) {
    // Goes back to the declaration's line so that a failure names it and not the end of the file.
    rd.line = e.line;
    int tok = find_symbol(&rd, e.token);
    if (tok < 0 || !g->symbols[tok].terminal) return fail(&rd, "%s is no token", e.token.c_str());
    if (e.rule < 1 || e.rule >= (int)g->rules.size()) return fail(&rd, "no rule %d", e.rule);
    g->expects.push_back({tok, e.rule, e.line, 0});
  }
  return true;
}
