/* stdio.h: bytes and formatted text on the standard streams.

   Each routine here is a routine of the uvo machine itself: it is declared
   intern, reached with csp, and no library module is linked for it.  A
   routine given the null address, or an address whose bytes run past the
   end of memory, stops the run with a message. */
#ifndef UVO_STDIO_H
#define UVO_STDIO_H

#define EOF (-1)
#ifndef NULL
#define NULL ((void *)0)
#endif

/* Writes the byte c (its low 8 bits) and returns it, 0 to 255. */
intern int putchar(int c);
/* The next byte of the input, 0 to 255, or EOF at its end. */
intern int getchar(void);
/* Writes the string s and a newline; returns 0. */
intern int puts(char *s);
/* Writes the format with its conversions replaced by the values that
   follow: %d (int), %u (int as unsigned), %x (hexadecimal), %c (char),
   %s (string) and %% (the sign itself), each with an optional - (pad on
   the right) or 0 (pad with zeros) and a width.  Returns the count of
   bytes written. */
intern int printf(char *format, ...);
/* The same into buffer, ended by a zero byte; returns the count of bytes
   without the zero byte.  The buffer must not share a byte with the
   format or a %s string. */
intern int sprintf(char *buffer, char *format, ...);

#endif
