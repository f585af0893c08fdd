/* ctype.h on both sides: each class over every ASCII value and EOF, and
   the case of every letter. */
#include <stdio.h>
#include <ctype.h>

int main(void)
{
	int c;
	int count[6];
	int i;

	for (i = 0; i < 6; i++)
		count[i] = 0;
	for (c = -1; c < 128; c++) {
		if (isdigit(c))
			count[0]++;
		if (isalpha(c))
			count[1]++;
		if (isalnum(c))
			count[2]++;
		if (isspace(c))
			count[3]++;
		if (isupper(c))
			count[4]++;
		if (islower(c))
			count[5]++;
	}
	for (i = 0; i < 6; i++)
		printf("%d ", count[i]);
	printf("\n");
	for (c = 0; c < 128; c++) {
		if (isspace(c))
			printf("%d ", c);
	}
	printf("\n");
	for (c = 'a'; c <= 'z'; c++)
		putchar(toupper(c));
	for (c = 'A'; c <= 'Z'; c++)
		putchar(tolower(c));
	putchar('\n');
	for (c = 32; c < 127; c++) {
		if (toupper(c) != c || tolower(c) != c)
			continue;
		putchar(c);
	}
	putchar('\n');
	printf("%d %d\n", toupper(EOF), tolower(EOF));
	return 0;
}
