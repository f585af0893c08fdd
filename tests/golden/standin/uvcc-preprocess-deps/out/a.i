# 0 "a.u"
# 0 "<built-in>"
# 0 "<command-line>"
# 1 "a.u"
# 1 "inc/defs.u"
# 2 "a.u"
int a = 4;
