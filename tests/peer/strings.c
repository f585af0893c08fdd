/* string.h on both sides: lengths, copies, appends, searches, the sign of
   each comparison, and blocks of memory. */
#include <stdio.h>
#include <string.h>

char buf[64];
char two[64];

int sign(int v)
{
	if (v < 0)
		return -1;
	if (v > 0)
		return 1;
	return 0;
}

/* The bytes of p up to n, a zero byte shown as '.'. */
void show(char *p, int n)
{
	int i;

	for (i = 0; i < n; i++) {
		if (p[i])
			putchar(p[i]);
		else
			putchar('.');
	}
	putchar('\n');
}

int main(void)
{
	char *p;
	int i;

	printf("%d %d\n", (int)strlen(""), (int)strlen("peer programs"));
	strcpy(buf, "left");
	strcat(buf, "-");
	strcat(buf, "right");
	printf("%s %d\n", buf, (int)strlen(buf));
	/* Takes two characters and adds the zero byte: "left-right12". */
	strncat(buf, "123456", 2);
	puts(buf);
	/* The '#' filling shows which bytes strncpy touches: "abc" with 6 is padded with zeros to
	   "abc...####"; the next copy writes four bytes and no zero, giving "abcd..####". */
	memset(two, '#', 12);
	strncpy(two, "abc", 6);
	show(two, 10);
	strncpy(two, "abcdefgh", 4);
	show(two, 10);

	printf("%d %d %d\n", sign(strcmp("apple", "apply")), sign(strcmp("b", "a")),
	       sign(strcmp("same", "same")));
	/* "\310" is byte 200 and must compare as unsigned, so it sorts after 'a' even where char is
	   signed. */
	printf("%d %d\n", sign(strcmp("ab", "abc")), sign(strcmp("\310", "a")));
	printf("%d %d\n", sign(strncmp("abcx", "abcy", 3)), sign(strncmp("abcx", "abcy", 4)));

	strcpy(buf, "mississippi");
	printf("%d %d\n", (int)(strchr(buf, 's') - buf), (int)(strrchr(buf, 's') - buf));
	printf("%d %d\n", (int)(strchr(buf, 0) - buf), strchr(buf, 'z') == NULL);
	printf("%d %d\n", (int)(strstr(buf, "ssip") - buf), strstr(buf, "sis") == buf + 3);
	printf("%d %d\n", strstr(buf, "") == buf, strstr(buf, "spa") == NULL);
	i = 0;
	/* Finds the i at 1, 4, 7 and 10; the last search starts on the zero byte and ends the loop. */
	for (p = strchr(buf, 'i'); p != NULL; p = strchr(p + 1, 'i'))
		i++;
	printf("%d\n", i);

	strcpy(buf, "0123456789");
	/* The blocks overlap in both directions: first "0120123489", then "1234893489". */
	memmove(buf + 3, buf, 5);
	puts(buf);
	memmove(buf, buf + 4, 6);
	puts(buf);
	memcpy(two, "xyz", 4);
	puts(two);
	memset(buf, 'a', 3);
	puts(buf);
	printf("%d %d %d\n", sign(memcmp("abc", "abd", 3)), sign(memcmp("abc", "abd", 2)),
	       sign(memcmp("\377", "\001", 1)));
	return 0;
}
