/*
 * Runs each declaration test on an initialised pool and tables, with two temporary files as the
 * compiler's code and data streams, and builds the declarator chains, parameter lists and types
 * that the tests pass in. SetUp opens the streams and clears the counters, written reads a stream
 * back as a string, and TearDown ends an open capture and closes both files. The builders wrap the
 * pool and type routines, so a test calls them after SetUp.
 */
#include "decl_fixture.h"

#include <unistd.h>

#include <cstdio>

#include "code.h"
#include "diag.h"
#include "func.h"
#include "names.h"
#include "opname.h"

void stdout_to_stderr(void) {
  // Text still buffered belongs to the old standard output; without the flush it would come out on
  // standard error after the dup2.
  fflush(stdout);
  dup2(2, 1);
}

void DeclTest::SetUp() {
  pool_init();
  init_tables();
  code_file = tmpfile();
  out_file = tmpfile();
  error_count = 0;
  warning_count = 0;
  src_line = 0;
}

void DeclTest::TearDown() {
  // A test that stops at a failed assertion can leave its capture open, and gtest refuses to start
  // a second one.
  if (capturing_) captured();
  flush_code_streams();  // nothing of this test is left for the next one
  fclose(code_file);
  fclose(out_file);
  code_file = nullptr;
  out_file = nullptr;
}

void DeclTest::capture() {
  // Pushes out earlier text, which would otherwise land in the capture.
  fflush(stdout);
  testing::internal::CaptureStdout();
  capturing_ = true;
}

std::string DeclTest::captured() {
  fflush(stdout);
  capturing_ = false;
  return testing::internal::GetCapturedStdout();
}

// The text written so far into f, which stays positioned at its end.
static std::string written(FILE *f) {
  // Flushed before ftell, so that the length takes in text the code streams still hold.
  flush_code_streams();
  long n = ftell(f);
  std::string s(static_cast<size_t>(n), '\0');
  rewind(f);
  size_t got = fread(&s[0], 1, s.size(), f);
  s.resize(got);
  // Switching a stream from reading back to writing needs a positioning call, and the end is where
  // later output must go.
  fseek(f, 0, SEEK_END);
  return s;
}

std::string DeclTest::code() { return written(code_file); }
std::string DeclTest::data() { return written(out_file); }

decl_node *DeclTest::ident(const char *name) {
  return new_dn_name(dn_ident, pool_name(intern_text(name)));
}
decl_node *DeclTest::abstract() { return new_dn_tag(dn_abstract); }
decl_node *DeclTest::pointer(decl_node *child) { return new_dn_link(dn_pointer, child); }
decl_node *DeclTest::reference(decl_node *child) { return new_dn_link(dn_reference, child); }
decl_node *DeclTest::array(decl_node *child, int dim) {
  return new_dn_list(dn_array, child, nullptr, dim);
}
decl_node *DeclTest::function(decl_node *child, pool_list *params) {
  return new_dn_list(dn_function, child, params, 0);
}
decl_node *DeclTest::op(int code) {
  return new_dn_name(dn_operator, intern_text(operator_name(code)));
}

pool_list *DeclTest::params(type_ref t1, decl_node *d1, type_ref t2, decl_node *d2) {
  pool_list *list = new_list_item(0, new_list_item(0, t1, d1), nullptr);
  if (t2) append_item(list, new_list_item(0, new_list_item(0, t2, d2), nullptr));
  return list;
}

pool_list *DeclTest::with_ellipsis(pool_list *list) {
  return append_item(list, new_list_item(0, type_ellipsis, nullptr));
}

pool_list *DeclTest::declaration(int16_t sclass, type_ref t, decl_node *d, pool_list *init) {
  pool_list *id = new_list_item(0, d, init);
  return new_list_item(DECLARATION, new_link(sclass, t), new_list_item(0, id, nullptr));
}

type_ref DeclTest::array_of(type_ref t, int dim) {
  type_ref a = new_glo_type(kind_array, t);
  a->dim = static_cast<int16_t>(dim);
  return a;
}

type_ref DeclTest::function_of(type_ref ret, type_ref p1, type_ref p2) {
  type_ref f = new_glo_type(kind_function, ret);
  // The first call supplies the list that the later ones extend, so it is made even when p1 and p2
  // are both null.
  f->params = add_proto(nullptr, nullptr);
  if (p1) add_proto(f->params, p1);
  if (p2) add_proto(f->params, p2);
  return f;
}

type_ref DeclTest::struct_of(const char *tag, const char *n1, type_ref t1, const char *n2,
                             type_ref t2, const char *n3, type_ref t3, int16_t kind) {
  // One struct declaration per member: {0, type, {0, declarator}}.
  auto member = [](const char *n, type_ref t) {
    return new_list_item(0, new_list_item(0, t, new_list_item(0, ident(n), nullptr)), nullptr);
  };
  pool_list *list = member(n1, t1);
  if (n2) append_item(list, member(n2, t2));
  if (n3) append_item(list, member(n3, t3));
  return struct_body(new_link(kind, tag ? pool_name(intern_text(tag)) : nullptr), list);
}
