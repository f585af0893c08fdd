/* atoi, abs, exit, and the properties of rand that do not depend on its
   sequence: every result lies from 0 to RAND_MAX, and srand starts the
   same sequence again. */
#include <stdio.h>
#include <stdlib.h>

int first[10];

int main(void)
{
	int i;
	int v;
	int same;
	int in_range;

	printf("%d %d %d %d\n", atoi("123"), atoi("   -45"), atoi("+6x"), atoi("\t\n 78 9"));
	printf("%d %d %d\n", atoi("abc"), atoi(""), atoi("2147483647"));
	printf("%d %d %d\n", abs(-17), abs(17), abs(0));

	srand(7);
	in_range = 1;
	for (i = 0; i < 10; i++) {
		first[i] = rand();
		if (first[i] < 0 || first[i] > RAND_MAX)
			in_range = 0;
	}
	srand(7);
	same = 1;
	for (i = 0; i < 10; i++) {
		v = rand();
		if (v != first[i])
			same = 0;
	}
	printf("%d %d %d\n", in_range, same, RAND_MAX >= 32767);
	exit(5);
	return 0;
}
