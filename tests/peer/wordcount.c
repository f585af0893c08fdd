/* Counts the lines, words and bytes of the input, and the words of each
   length, as a word-count program does. */
#include <stdio.h>
#include <ctype.h>

int lengths[16];

int main(void)
{
	int c;
	int lines;
	int words;
	int bytes;
	int len;
	int i;

	lines = 0;
	words = 0;
	bytes = 0;
	len = 0;
	while ((c = getchar()) != EOF) {
		bytes++;
		if (c == '\n')
			lines++;
		if (isspace(c)) {
			if (len > 0) {
				words++;
				lengths[len < 15 ? len : 15]++;
			}
			len = 0;
		} else {
			len++;
		}
	}
	if (len > 0) {
		words++;
		lengths[len < 15 ? len : 15]++;
	}
	printf("%7d %7d %7d\n", lines, words, bytes);
	for (i = 1; i < 16; i++) {
		if (lengths[i])
			printf("%2d: %d\n", i, lengths[i]);
	}
	return 0;
}
