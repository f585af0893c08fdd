/* stdlib.h: the heap, numbers from text, and the end of the run.

   Each routine here is a routine of the uvo machine itself: it is declared
   intern, reached with csp, and no library module is linked for it.  The
   heap is a part of the machine's memory of its own; a block is aligned
   to 4 bytes.  malloc, calloc and realloc return NULL when there is no
   room.  free or realloc of an address that is not a block from the heap
   still in use stops the run with a message. */
#ifndef UVO_STDLIB_H
#define UVO_STDLIB_H

#ifndef NULL
#define NULL ((void *)0)
#endif
#define RAND_MAX 32767

/* A block of n bytes; malloc(0) gives a block of its own as well. */
intern void *malloc(int n);
/* A block of count * size zero bytes. */
intern void *calloc(int count, int size);
/* void *realloc(void *p, int n): p's block made n bytes long, with its
   bytes kept up to the smaller size; it may move.  On failure NULL, and p
   stays.  realloc(NULL, n) is malloc(n); realloc(p, 0) frees p and returns
   NULL.  Like free, declared without its parameter list so that it takes
   any pointer (see string.h). */
intern void *realloc();
/* void free(void *p): gives p's block back; free(NULL) does nothing. */
intern void free();
/* The number written in s: blanks, an optional sign, decimal digits. */
intern int atoi(char *s);
/* The value of n without its sign. */
intern int abs(int n);
/* Ends the run with the status (its low 8 bits). */
intern void exit(int status);
/* The next of a fixed sequence of numbers from 0 to RAND_MAX. */
intern int rand(void);
/* Starts the sequence of rand anew from seed (the start is seed 1). */
intern void srand(int seed);

#endif
