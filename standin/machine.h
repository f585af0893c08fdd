// The stand-in machine's state, shared by the interpreter (uvm.cpp) and the
// run-time routines that csp reaches (runtime.cpp).
//
// Memory is byte-addressed and little-endian; the image lies at address 0
// and the stack grows down from the top.  Every stack slot is a 32-bit
// word; a char value is kept in its slot as a signed byte widened to 32
// bits, so that comparisons and ord need no extra step.
#ifndef UVO_STANDIN_MACHINE_H
#define UVO_STANDIN_MACHINE_H

#include <cstdint>
#include <cstdio>

constexpr uint32_t MEMORY_SIZE = 0x30000;
// The stack may not grow below this address; everything under it belongs
// to the image and the zero bytes behind it.
constexpr uint32_t STACK_FLOOR = 0x10000;
// What mst pushes: the mark pending before it, then (filled in by the call)
// the caller's frame pointer, the caller's frame mark and the return address.
constexpr uint32_t MARK_BYTES = 16;
constexpr uint32_t MARK_LINK = 0;
constexpr uint32_t MARK_FP = 4;
constexpr uint32_t MARK_FRAME = 8;
constexpr uint32_t MARK_RETURN = 12;

extern uint8_t *memory;
extern uint32_t image_size;
extern uint32_t sp;            // top of the stack: the lowest used address
extern uint32_t pending_mark;  // the last mark not yet taken by a call, 0 = none
extern FILE *program_input;    // what getchar reads

// Stops the run with a message naming the instruction being executed; the
// exit status is 1.
[[noreturn]] void machine_fault(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
// Ends the run with the program's own status.
[[noreturn]] void machine_exit(uint32_t status);

uint32_t read_word(uint32_t addr);
int32_t read_char(uint32_t addr);  // the byte, sign-extended
void push(uint32_t v);

// Runs run-time routine number (isa.h) for a csp whose arguments lie from
// sp up to args_end, the call's mark; returns the routine's result.
uint32_t run_routine(int number, uint32_t args_end);

// Loads the recvl script: one result a line, optionally followed by the wait
// value and the count of case addresses the call must have.  Returns false
// with a message printed when the file cannot be read or holds a bad line.
bool load_recv_script(const char *name);

#endif
