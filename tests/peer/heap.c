/* The heap on both sides: a sorted linked list of numbers with removals,
   strings copied into blocks, a table grown with realloc, and calloc's
   zeros.  No address is printed: only what the blocks hold. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

struct node {
	int value;
	struct node *next;
};

struct node *list;
int seed;

/* The program's own generator, the same on both sides. */
int next_number(void)
{
	seed = (seed * 75 + 74) % 65537;
	return seed % 100;
}

void insert(int v)
{
	struct node **link;
	struct node *n;

	link = &list;
	while (*link != NULL && (*link)->value < v)
		link = &(*link)->next;
	n = (struct node *)malloc(sizeof(struct node));
	n->value = v;
	n->next = *link;
	*link = n;
}

/* Removes every node whose value is a multiple of k; returns the count. */
int remove_multiples(int k)
{
	struct node **link;
	struct node *n;
	int count;

	count = 0;
	link = &list;
	while (*link != NULL) {
		n = *link;
		if (n->value % k == 0) {
			*link = n->next;
			free(n);
			count++;
		} else {
			link = &n->next;
		}
	}
	return count;
}

void print_list(void)
{
	struct node *n;

	for (n = list; n != NULL; n = n->next)
		printf(" %d", n->value);
	printf("\n");
}

char *copy_of(char *s)
{
	char *p;

	p = (char *)malloc(strlen(s) + 1);
	strcpy(p, s);
	return p;
}

int main(void)
{
	int i;
	int *table;
	int *zeros;
	int room;
	int sum;
	char *words[3];
	struct node *n;

	seed = 1;
	for (i = 0; i < 20; i++)
		insert(next_number());
	print_list();
	printf("%d removed\n", remove_multiples(3));
	print_list();

	words[0] = copy_of("first");
	words[1] = copy_of("second");
	words[2] = copy_of("third");
	words[1] = (char *)realloc(words[1], 40);
	strcat(words[1], " and longer");
	for (i = 0; i < 3; i++)
		printf("%s|", words[i]);
	printf("\n");
	for (i = 0; i < 3; i++)
		free(words[i]);

	room = 1;
	table = (int *)malloc(room * sizeof(int));
	for (i = 0; i < 100; i++) {
		if (i == room) {
			room = room * 2;
			table = (int *)realloc(table, room * sizeof(int));
		}
		table[i] = i * 3;
	}
	sum = 0;
	for (i = 0; i < 100; i++)
		sum += table[i];
	printf("%d %d %d\n", room, table[99], sum);
	free(table);

	zeros = (int *)calloc(50, sizeof(int));
	sum = 0;
	for (i = 0; i < 50; i++)
		sum += zeros[i];
	printf("%d\n", sum);
	free(zeros);

	while (list != NULL) {
		n = list;
		list = n->next;
		free(n);
	}
	free(NULL);
	printf("%d\n", list == NULL);
	return 0;
}
