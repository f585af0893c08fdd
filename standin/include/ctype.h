/* ctype.h: classes of characters, for the ASCII letters, digits and
   blanks.

   Each routine here is a routine of the uvo machine itself: it is declared
   intern, reached with csp, and no library module is linked for it.  Any
   int may be given: EOF, a negative char or a byte of 128 or more is in no
   class.  A test returns 1 when c is in the class, else 0. */
#ifndef UVO_CTYPE_H
#define UVO_CTYPE_H

/* '0' to '9' */
intern int isdigit(int c);
/* 'A' to 'Z' and 'a' to 'z' */
intern int isalpha(int c);
/* a letter or a digit */
intern int isalnum(int c);
/* the blank, '\t', '\n', '\v', '\f' and '\r' */
intern int isspace(int c);
/* 'A' to 'Z' */
intern int isupper(int c);
/* 'a' to 'z' */
intern int islower(int c);
/* c's capital when c is a small letter, else c */
intern int toupper(int c);
/* c's small letter when c is a capital, else c */
intern int tolower(int c);

#endif
