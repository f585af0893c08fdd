# 0 "prog.u"
# 0 "<built-in>"
# 0 "<command-line>"
# 1 "prog.u"
# 1 "my defs.u"

int table[3];
# 2 "prog.u"
int main(void)
{
    return 3;
}
