# 0 "p.u"
# 0 "<built-in>"
# 0 "<command-line>"
# 1 "p.u"
#pragma once_more
int unix = 7;
