# 0 "p.u"
# 0 "<built-in>"
# 0 "<command-line>"
# 1 "p.u"
# 1 "inc/defs.u"
# 2 "p.u"
int a = 2;
