// What the run-time routines share: their arguments, the checks of every
// byte of memory they read or write, and the routines of each file.  The
// routines are the machine's own (reached with csp); no module of the
// program holds them, and every fault of theirs stops the run through
// machine_fault with the routine's name in the message.
#ifndef UVO_STANDIN_RUNTIME_H
#define UVO_STANDIN_RUNTIME_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The routine being run, named in its faults.
extern const char *current_routine;

// Argument i (0 = the first) of the routine being run.
uint32_t arg(int i);
// An argument that is an address the routine follows: null is a fault.
uint32_t address_arg(int i);

// Faults unless the size bytes from addr lie in memory.
void check_range(uint32_t addr, uint32_t size);
// The byte at addr (0 to 255); faults beyond memory.
int byte_at(uint32_t addr);
// The length of the string at addr without its zero byte; a string that
// runs off the end of memory is a fault.
uint32_t string_length(uint32_t addr);
// The same, but at most limit bytes are looked at: a string that has no
// zero byte among them counts as limit bytes long.
uint32_t string_length_within(uint32_t addr, uint32_t limit);
std::string read_string(uint32_t addr);

// A run of bytes in memory.
struct area {
  uint32_t start, size;
};
// Faults when the two areas share a byte: C leaves such a copy undefined,
// so the machine refuses it rather than pick one of its results.
void check_apart(area a, area b);

// Formats a printf-style call: the format is argument format_arg, its
// values follow.  Each piece of text goes to emit, in order; the areas of
// the strings read (the format and each %s) are added to read when it is
// not null.  Returns the count of bytes made.
uint32_t format_text(int format_arg, void (*emit)(const char *text, size_t size),
                     std::vector<area> *read);

// isspace's class, which atoi skips as well.
bool is_space(int32_t c);

// recvl.cpp
uint32_t rt_recvl(void);
// io.cpp
uint32_t rt_putchar(void);
uint32_t rt_getchar(void);
uint32_t rt_puts(void);
uint32_t rt_printf(void);
uint32_t rt_sprintf(void);
// strings.cpp
uint32_t rt_strlen(void);
uint32_t rt_strcpy(void);
uint32_t rt_strncpy(void);
uint32_t rt_strcat(void);
uint32_t rt_strncat(void);
uint32_t rt_strcmp(void);
uint32_t rt_strncmp(void);
uint32_t rt_strchr(void);
uint32_t rt_strrchr(void);
uint32_t rt_strstr(void);
uint32_t rt_memset(void);
uint32_t rt_memcpy(void);
uint32_t rt_memmove(void);
uint32_t rt_memcmp(void);
// heap.cpp
uint32_t rt_malloc(void);
uint32_t rt_calloc(void);
uint32_t rt_realloc(void);
uint32_t rt_free(void);
// numbers.cpp
uint32_t rt_atoi(void);
uint32_t rt_abs(void);
uint32_t rt_rand(void);
uint32_t rt_srand(void);
// chartype.cpp
uint32_t rt_isdigit(void);
uint32_t rt_isalpha(void);
uint32_t rt_isalnum(void);
uint32_t rt_isspace(void);
uint32_t rt_isupper(void);
uint32_t rt_islower(void);
uint32_t rt_toupper(void);
uint32_t rt_tolower(void);

#endif
