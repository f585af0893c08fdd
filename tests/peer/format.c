/* printf and sprintf on both sides, with the conversions, flags and
   widths the machine has. */
#include <stdio.h>
#include <string.h>

char buf[128];

int main(void)
{
	int n;
	int i;

	n = printf("[%d] [%5d] [%-5d] [%05d] [%05d]\n", 7, 42, 42, 42, -42);
	printf("%d\n", n);
	printf("[%u] [%x] [%8x] [%08x] [%-8x]\n", 17, 255, 48879,
	       48879, 48879);
	/* The smallest int is written as a difference because 2147483648 does not fit an int. */
	printf("[%u] [%x] [%d]\n", -1, -1, -2147483647 - 1);
	printf("[%c%c%c] [%3c] [%-3c]\n", 'u', 'v', 'o', 'x', 'y');
	printf("[%s] [%8s] [%-8s] [%2s] [%%]\n", "abc", "abc", "abc", "abcdef");
	n = sprintf(buf, "%s=%d", "answer", 42);
	printf("%d %s\n", n, buf);
	n = 0;
	/* Each turn writes over the zero byte of the last: "0,1,4,9,16," makes n 11, and the zero at
	   buf[10] then cuts the last comma, so 11 is printed beside ten characters. */
	for (i = 0; i < 5; i++)
		n += sprintf(buf + n, "%d,", i * i);
	buf[n - 1] = 0;
	printf("%d %s\n", n, buf);
	n = sprintf(buf, "%s", "");
	printf("%d [%s]\n", n, buf);
	n = sprintf(buf, "%-6s|%6s|%06d", "ab", "cd", 123);
	printf("%d %s %d\n", n, buf, (int)strlen(buf));
	return 3;
}
