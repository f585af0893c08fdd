// Condition code.
#include "gen.h"

void genbranch(expr_node *node, int t, int f) {
  (void)node;
  (void)t;
  (void)f;
}
void gencond(int code, int letter, int t, int f) {
  (void)code;
  (void)letter;
  (void)t;
  (void)f;
}
