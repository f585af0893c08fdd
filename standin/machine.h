// The stand-in machine's state, shared by the interpreter (uvm.cpp) and the
// run-time routines that csp reaches (runtime.cpp and the files it names).
//
// Memory is byte-addressed and little-endian; the image lies at address 0,
// the stack grows down from STACK_TOP and the heap lies above it.  Every
// stack slot is a 32-bit word; a char value is kept in its slot as a signed
// byte widened to 32 bits, so that comparisons and ord need no extra step.
#ifndef UVO_STANDIN_MACHINE_H
#define UVO_STANDIN_MACHINE_H

#include <cstdint>
#include <cstdio>

// The memory, from address 0:
//   0x00000 to 0x0FFFF   the image (at most 65280 bytes), zero bytes behind it
//   0x10000 to 0x2FFFF   the stack, growing down from STACK_TOP
//   0x30000 to 0x12FFFF  the heap that malloc hands out (heap.cpp)
// The heap lies above the stack so that the image and every stack address
// stay where they were before there was a heap.
constexpr uint32_t STACK_FLOOR = 0x10000;
constexpr uint32_t STACK_TOP = 0x30000;
constexpr uint32_t HEAP_BASE = STACK_TOP;
constexpr uint32_t HEAP_SIZE = 0x100000;
constexpr uint32_t MEMORY_SIZE = HEAP_BASE + HEAP_SIZE;
// What mst pushes: the mark pending before it, then (filled in by the call)
// the caller's frame pointer, the caller's frame mark and the return address.
constexpr uint32_t MARK_BYTES = 16;
constexpr uint32_t MARK_LINK = 0;
constexpr uint32_t MARK_FP = 4;
constexpr uint32_t MARK_FRAME = 8;
constexpr uint32_t MARK_RETURN = 12;

// Whether a mark address read back from memory, which the program may have
// damaged, leaves the whole mark inside the stack.
constexpr bool mark_in_stack(uint32_t mark) {
  return mark >= STACK_FLOOR && mark <= STACK_TOP - MARK_BYTES;
}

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
