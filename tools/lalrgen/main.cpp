// lalrgen: turns a grammar file into the parse tables of an LALR(1) parser
// and its rule actions into the function the parser calls at a reduction.
//
//   lalrgen GRAMMAR TABLES [-a ACTIONS] [-v REPORT]
//
// TABLES is a header with the tables, ACTIONS a header with the function
// rule_action that runs the rules' actions, REPORT the automaton in
// readable lines.  Fails, writing nothing, when the grammar has a conflict
// it does not declare or lacks one it declares; otherwise prints one line
// of figures.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "lalr.h"

namespace {

bool read_file(const char *name, std::string *text) {
  FILE *f = fopen(name, "rb");
  if (!f) return false;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) text->append(buf, n);
  bool ok = !ferror(f);
  fclose(f);
  return ok && text->find('\0') == std::string::npos;
}

// Writes through a temporary name so that a failed run leaves no half file.
template <typename F>
bool write_file(const char *name, F write) {
  std::string tmp = std::string(name) + ".tmp";
  FILE *f = fopen(tmp.c_str(), "w");
  if (!f) return false;
  write(f);
  bool ok = !ferror(f);
  ok = fclose(f) == 0 && ok;
  if (ok) ok = rename(tmp.c_str(), name) == 0;
  if (!ok) remove(tmp.c_str());
  return ok;
}

[[noreturn]] void usage(void) {
  fprintf(stderr, "usage: lalrgen grammar tables [-a actions] [-v report]\n");
  exit(1);
}

}  // namespace

int main(int argc, char **argv) {
  const char *report = nullptr;
  const char *actions_name = nullptr;
  if (argc < 3 || argc % 2 == 0) usage();
  for (int i = 3; i < argc; i += 2) {
    std::string option = argv[i];
    if (option == "-v" && !report)
      report = argv[i + 1];
    else if (option == "-a" && !actions_name)
      actions_name = argv[i + 1];
    else
      usage();
  }
  const char *grammar_name = argv[1];
  const char *tables_name = argv[2];
  std::string base = grammar_name;
  size_t slash = base.find_last_of('/');
  if (slash != std::string::npos) base = base.substr(slash + 1);

  // A failed run leaves no outputs of an earlier one behind.
  auto remove_outputs = [&](void) {
    remove(tables_name);
    if (actions_name) remove(actions_name);
  };
  std::string text;
  if (!read_file(grammar_name, &text)) {
    fprintf(stderr, "lalrgen: can not read %s\n", grammar_name);
    return 1;
  }
  lg_grammar g;
  std::string err;
  if (!read_grammar(text.c_str(), base.c_str(), &g, &err)) {
    fprintf(stderr, "%s\n", err.c_str());
    remove_outputs();
    return 1;
  }
  bool has_action = false;
  for (const lg_rule &r : g.rules) has_action = has_action || !r.action.empty();
  if (actions_name && has_action && g.value_type.empty()) {
    fprintf(stderr, "%s: the actions need %%value, the type of the value cells\n", base.c_str());
    remove_outputs();
    return 1;
  }
  lg_automaton a;
  build_automaton(&g, &a);
  if (report && !write_file(report, [&](FILE *f) { write_report(g, a, f); })) {
    fprintf(stderr, "lalrgen: can not write %s\n", report);
    return 1;
  }
  if (!check_conflicts(&g, a, stderr) || !check_errok(g, a, stderr)) {
    remove_outputs();
    return 1;
  }
  lg_tables t;
  make_tables(g, a, &t);
  // The in-place entries lie below the reductions, as far again.
  if (t.errok_shift + t.states > MAX_TABLE_VALUE ||
      2 * ((int)g.rules.size() - 1) > MAX_TABLE_VALUE) {
    fprintf(stderr, "%s: %d states and %zu rules are more than 16-bit entries hold\n", base.c_str(),
            t.states, g.rules.size() - 1);
    remove_outputs();
    return 1;
  }
  if (!write_file(tables_name, [&](FILE *f) { write_tables(g, t, f); })) {
    fprintf(stderr, "lalrgen: can not write %s\n", tables_name);
    remove_outputs();
    return 1;
  }
  if (actions_name && !write_file(actions_name, [&](FILE *f) {
        write_actions(g, grammar_name, actions_name, f);
      })) {
    fprintf(stderr, "lalrgen: can not write %s\n", actions_name);
    remove_outputs();
    return 1;
  }
  printf(
      "%s: %d rules, %d symbols, %d states, %d shift/reduce conflicts as declared, "
      "%zu table entries\n",
      base.c_str(), (int)g.rules.size() - 1, g.symbol_count, t.states, a.sr_count,
      t.action.size() + t.error_action.size() + t.goto_state.size());
  return 0;
}
