/* string.h: strings (runs of bytes ended by a zero byte) and blocks of
   memory.

   Each routine here is a routine of the uvo machine itself: it is declared
   intern, reached with csp, and no library module is linked for it.  A
   routine given the null address, or an address whose bytes run past the
   end of memory, stops the run with a message, and so does a copy between
   areas that overlap (use memmove for those).  Sizes are counts of bytes;
   a negative one counts as a huge one.  Bytes compare as 0 to 255, and a
   comparison returns the difference of the first two that differ. */
#ifndef UVO_STRING_H
#define UVO_STRING_H

#ifndef NULL
#define NULL ((void *)0)
#endif

/* The count of bytes in s before its zero byte. */
intern int strlen(char *s);
/* Copies from, with its zero byte, to to; returns to. */
intern char *strcpy(char *to, char *from);
/* Writes exactly n bytes to to: those of from, then zero bytes when from
   is shorter; no zero byte ends to when from has n bytes or more.
   Returns to. */
intern char *strncpy(char *to, char *from, int n);
/* Appends from to the string to; returns to. */
intern char *strcat(char *to, char *from);
/* Appends at most n bytes of from, then a zero byte; returns to. */
intern char *strncat(char *to, char *from, int n);
/* Below 0, 0 or above 0 as a comes before, equals or comes after b. */
intern int strcmp(char *a, char *b);
/* The same for at most n bytes. */
intern int strncmp(char *a, char *b, int n);
/* The first byte c in s (its zero byte for c = 0), or NULL. */
intern char *strchr(char *s, int c);
/* The last byte c in s, or NULL. */
intern char *strrchr(char *s, int c);
/* The first place of word in text (text for an empty word), or NULL. */
intern char *strstr(char *text, char *word);
/* The routines on blocks take any pointer, as C converts one to void *.
   The compiler matches an argument with void * only when it is a pointer
   to a char, an int or a structure, so an array (memset(buf, 0, sizeof
   buf)) or a pointer to a pointer would draw a warning of different types
   for the parameter; these are declared without their parameter list, and
   the machine checks their arguments when they are called. */

/* void *memset(void *p, int c, int n): sets n bytes from p to c; returns
   p. */
intern void *memset();
/* void *memcpy(void *to, void *from, int n): copies n bytes from from to
   to; returns to. */
intern void *memcpy();
/* void *memmove(void *to, void *from, int n): the same where the areas
   may overlap. */
intern void *memmove();
/* int memcmp(void *a, void *b, int n): compares n bytes as strcmp does,
   zero bytes included. */
intern int memcmp();

#endif
