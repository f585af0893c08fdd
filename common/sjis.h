// Shift JIS, the double-byte code of the system's text: a lead byte and the
// byte after it are one character, and that second byte may look like any
// other character (a backslash, a quote, a '*', a '.').  The file-name scan
// and the compiler's scanner both step over such pairs whole.
#ifndef UVO_COMMON_SJIS_H
#define UVO_COMMON_SJIS_H

// A lead byte: 0x81-0x9F or 0xE0-0xFC.
constexpr bool is_sjis_lead(int c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// A byte that may follow a lead byte: 0x40-0x7E or 0x80-0xFC.
constexpr bool is_sjis_trail(int c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC); }

#endif
