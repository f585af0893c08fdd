// uvm: the stand-in machine.  Loads a ".ux" file, starts at image offset
// 128 and runs until the stop that follows main's call, an exit, or a fault.
//
// Calls: mst pushes a mark of MARK_BYTES and makes it the pending mark; the
// arguments follow, the last one first; the call takes the pending mark,
// fills in the caller's state and sets the frame pointer to the top of the
// stack, so the first argument lies at frame offset 0 and the others above
// it.  ent then reserves the locals below the frame pointer.  ret drops the
// frame, the arguments and the mark, restores the caller and pushes the
// result.  Marks chain through their first word, so calls nested inside
// argument lists find their own.
//
// With the image's map (positions.h) a fault names the source file, line
// and function of each frame and -t shows the position as it changes; -s
// counts the instructions and the deepest stack.  -t and -s share one
// flag in the loop: a run without them tests one flag an instruction, as
// it always did.
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "args.h"
#include "fname.h"
#include "isa.h"
#include "machine.h"
#include "optext.h"
#include "positions.h"
#include "uxfile.h"

static const char input_extension[] = ".ux";

uint8_t *memory;
uint32_t image_size;
uint32_t sp;
uint32_t pending_mark;
FILE *program_input;

static uint32_t pc;          // the next instruction
static uint32_t op_pc;       // the instruction being executed
static uint32_t fp;          // frame pointer: the first argument's address
static uint32_t frame_mark;  // the mark of the running call, 0 = none
static uint64_t step_limit;  // 0 = none
static bool tracing;         // -t
static bool counting;        // -s
static bool watching;        // either: the loop calls watch()
static uint64_t executed;    // instructions begun, with -s or -t
static uint32_t lowest_sp;   // the deepest the stack went, with -s or -t

// -s: what the run cost, at its end.
static void print_counts(void) {
  if (!counting) return;
  if (sp < lowest_sp) lowest_sp = sp;
  fprintf(stderr, "uvm: %llu instructions, deepest stack %u bytes\n", (unsigned long long)executed,
          STACK_TOP - lowest_sp);
}

// A fault: its position and call chain in source terms when the map
// gives them, then the code address, which stays the last word.
void machine_fault(const char *fmt, ...) {
  char what[512];
  va_list ap;
  va_start(ap, fmt);
  vsnprintf(what, sizeof what, fmt, ap);
  va_end(ap);
  fflush(stdout);
  print_fault_chain(op_pc, frame_mark, what);
  fprintf(stderr, "uvm: stopped at code address %u: %s\n", op_pc, what);
  print_counts();
  exit(1);
}

void machine_exit(uint32_t status) {
  fflush(stdout);
  print_counts();
  exit((int)(status & 0xFF));
}

// ---- memory and stack ----

static void check_address(uint32_t addr, uint32_t size) {
  if ((uint64_t)addr + size > MEMORY_SIZE) machine_fault("bad address %u", addr);
}

uint32_t read_word(uint32_t addr) {
  check_address(addr, 4);
  return little_endian(memory + addr, 4);
}

int32_t read_char(uint32_t addr) {
  check_address(addr, 1);
  return (int8_t)memory[addr];
}

static void write_word(uint32_t addr, uint32_t v) {
  check_address(addr, 4);
  for (int i = 0; i < 4; ++i) memory[addr + i] = (v >> (8 * i)) & 0xFF;
}

static void write_char(uint32_t addr, uint32_t v) {
  check_address(addr, 1);
  memory[addr] = v & 0xFF;
}

// A char value in its slot form.
static uint32_t to_char(uint32_t v) { return (uint32_t)(int32_t)(int8_t)(v & 0xFF); }

// What a store leaves on the stack: the value as a later load reads it back,
// so a char store leaves the cut byte.
static uint32_t as_stored(uint32_t v, char t) { return t == 'C' ? to_char(v) : v; }

// Loads and stores of a value of letter t: one byte for 'C', else a word.
static uint32_t load(uint32_t addr, char t) {
  return t == 'C' ? (uint32_t)read_char(addr) : read_word(addr);
}
static void store(uint32_t addr, uint32_t v, char t) {
  if (t == 'C') {
    write_char(addr, v);
  } else {
    write_word(addr, v);
  }
}

// Room for bytes more on the stack.
static void need_stack(uint32_t bytes) {
  if (sp < STACK_FLOOR + bytes) machine_fault("stack overflow");
}

void push(uint32_t v) {
  need_stack(4);
  sp -= 4;
  write_word(sp, v);
}

static uint32_t pop(void) {
  if (sp > STACK_TOP - 4) machine_fault("stack underflow");
  uint32_t v = read_word(sp);
  sp += 4;
  return v;
}

// str and sro: the stored value stays on the stack in its stored form.
static void store_top(uint32_t addr, char t) {
  uint32_t v = pop();
  store(addr, v, t);
  push(as_stored(v, t));
}

static uint32_t top(void) {
  uint32_t v = pop();
  sp -= 4;
  return v;
}

// An address about to be followed: the null address is a fault of its own.
static uint32_t deref(uint32_t addr) {
  if (addr == 0) machine_fault("null address");
  return addr;
}

// A mark address read back from memory: it must lie in the stack.
static uint32_t check_mark(uint32_t mark) {
  if (!mark_in_stack(mark)) machine_fault("stack damaged");
  return mark;
}

// ---- calls ----

static uint32_t take_mark(void) {
  if (!pending_mark) machine_fault("call without mst");
  uint32_t mark = check_mark(pending_mark);
  pending_mark = read_word(mark + MARK_LINK);
  return mark;
}

static void call(uint32_t target) {
  uint32_t mark = take_mark();
  write_word(mark + MARK_FP, fp);
  write_word(mark + MARK_FRAME, frame_mark);
  write_word(mark + MARK_RETURN, pc);
  fp = sp;
  frame_mark = mark;
  pc = target;
}

static void ret(bool has_value) {
  uint32_t v = has_value ? pop() : 0;
  if (!frame_mark) machine_fault("ret without a call");
  uint32_t mark = check_mark(frame_mark);
  pc = read_word(mark + MARK_RETURN);
  fp = read_word(mark + MARK_FP);
  frame_mark = read_word(mark + MARK_FRAME);
  pending_mark = read_word(mark + MARK_LINK);
  sp = mark + MARK_BYTES;
  if (has_value) push(v);
}

static void call_routine(int number, char letter) {
  uint32_t mark = take_mark();
  uint32_t v = run_routine(number, mark);
  // The arguments and the mark go as a return takes them.
  sp = mark + MARK_BYTES;
  if (letter == 'C') v = to_char(v);
  if (letter != 'V') push(v);
}

// ---- fetching ----

static uint32_t fetch(int bytes) {
  if ((uint64_t)pc + bytes > image_size) machine_fault("bad code address %u", pc);
  uint32_t v = little_endian(memory + pc, bytes);
  pc += bytes;
  return v;
}

static uint32_t fetch_operand(const op_info *op) {
  return widened_operand(op->operand, fetch(operand_bytes(op->operand)));
}

// -t: the position when it changes, then the instruction before it
// runs, with the stack pointer and the top value then.
static void trace(const op_info *op, uint32_t operand) {
  trace_position(op_pc);
  std::string text = instruction_text(op, operand, op_pc, machine_map());
  fprintf(stderr, "%6u  %s\t; sp %u", op_pc, text.c_str(), sp);
  if (sp <= STACK_TOP - 4) fprintf(stderr, ", top %d", (int32_t)read_word(sp));
  fputc('\n', stderr);
}

// Every instruction's step with -t or -s.  The stack is deepest at the
// start of some instruction or at the end of the run: no instruction goes
// deeper within itself than where it starts or ends.  Kept out of the
// loop's own code, which then runs as fast as it did before -s (measured
// with bench/machine.sh).
__attribute__((noinline)) static void watch(const op_info *op, uint32_t operand) {
  ++executed;
  if (sp < lowest_sp) lowest_sp = sp;
  if (tracing) trace(op, operand);
}

// ---- arithmetic ----

// Shift counts: the low 8 bits as 0 to 255; 32 places or more shift
// everything out, as the compiler folds constants.
constexpr uint32_t SHIFT_MASK = 0xFF;
constexpr uint32_t WORD_BITS = 32;

static uint32_t shift_left(uint32_t a, uint32_t n) {
  n &= SHIFT_MASK;
  return n >= WORD_BITS ? 0 : a << n;
}

static uint32_t shift_right(uint32_t a, uint32_t n) {
  n &= SHIFT_MASK;
  int32_t s = (int32_t)a;
  if (n >= WORD_BITS) return s < 0 ? 0xFFFFFFFF : 0;
  return (uint32_t)(s >> n);
}

// Division truncates toward zero; the most negative value divided by -1
// wraps to itself with remainder 0.
static uint32_t divide(uint32_t a, uint32_t b, bool remainder) {
  if (b == 0) machine_fault("division by zero");
  int32_t x = (int32_t)a, y = (int32_t)b;
  if (x == INT32_MIN && y == -1) return remainder ? 0 : a;
  return (uint32_t)(remainder ? x % y : x / y);
}

// Comparison of two values of letter t: addresses unsigned, others signed.
static bool compare(opcode base, uint32_t l, uint32_t r, char t) {
  bool less = t == 'A' ? l < r : (int32_t)l < (int32_t)r;
  bool equal = l == r;
  switch (base) {
    case OP_EQU_I:
      return equal;
    case OP_NEQ_I:
      return !equal;
    case OP_GRT_I:
      return !less && !equal;
    case OP_LEQ_I:
      return less || equal;
    case OP_GEQ_I:
      return !less;
    default:
      return less;
  }
}

// ---- the loop ----

static_assert((OP_EQU_I | OP_NEQ_I | OP_GRT_I | OP_LEQ_I | OP_GEQ_I | OP_LES_I) % 4 == 0 &&
                  OP_EQU_A == OP_EQU_I + 2 && OP_LES_A == OP_LES_I + 2,
              "comparison codes come in blocks of four");

static void run(void) {
  uint64_t steps = 0;
  for (;;) {
    op_pc = pc;
    if (step_limit && steps++ >= step_limit) {
      machine_fault("step limit of %llu steps reached", (unsigned long long)step_limit);
    }
    uint8_t code = (uint8_t)fetch(1);
    const op_info *op = decode_op(code);
    if (!op) machine_fault("bad instruction %u", code);
    uint32_t k = fetch_operand(op);
    if (watching) watch(op, k);
    char t = op->letter;
    uint32_t a, b;
    switch (op->code) {
      case OP_LDC_I:
      case OP_LDC_A:
      case OP_LDA:
      case OP_LAO:
      case OP_LDCA:
        push(op->code == OP_LDA ? fp + k : k);
        break;
      case OP_LDC_C:
        push(to_char(k));
        break;
      case OP_LDC_V:
        break;  // a constant cast to void: the compiler writes no pur after it
      case OP_LOD_I:
      case OP_LOD_C:
      case OP_LOD_A:
      case OP_LOD_S:
        push(load(fp + k, t));
        break;
      case OP_LDO_I:
      case OP_LDO_C:
      case OP_LDO_A:
      case OP_LDO_S:
        push(load(k, t));
        break;
      case OP_STR_I:
      case OP_STR_C:
      case OP_STR_A:
      case OP_STR_S:
        store_top(fp + k, t);
        break;
      case OP_SRO_I:
      case OP_SRO_C:
      case OP_SRO_A:
      case OP_SRO_S:
        store_top(k, t);
        break;
      case OP_IND_I:
      case OP_IND_C:
      case OP_IND_A:
      case OP_IND_S:
        push(load(deref(pop()) + k, t));
        break;
      case OP_STO_I:
      case OP_STO_C:
      case OP_STO_A:
      case OP_STO_S:
        b = pop();
        a = deref(pop());
        store(a, b, t);
        push(as_stored(b, t));
        break;
      case OP_DUP_I:
      case OP_DUP_C:
      case OP_DUP_A:
      case OP_DUP_S:
        push(top());
        break;
      case OP_PUR_I:
      case OP_PUR_C:
      case OP_PUR_A:
      case OP_PUR_S:
        pop();
        break;
      case OP_INC_I:
      case OP_INC_A:
        push(pop() + k);
        break;
      case OP_DEC_I:
      case OP_DEC_A:
        push(pop() - k);
        break;
      case OP_INC_C:
        push(to_char(pop() + k));
        break;
      case OP_DEC_C:
        push(to_char(pop() - k));
        break;
      case OP_INX_I:
      case OP_INX_C:
      case OP_INX_A:
      case OP_INX_S:
        b = pop();
        a = deref(pop());
        push(load(a + b * k, t));
        break;
      case OP_IXA:
        b = pop();
        a = pop();
        push(a + b * k);
        break;
      case OP_SUB_A:
        if ((int32_t)k <= 0) machine_fault("bad element size %d", (int32_t)k);
        b = pop();
        a = pop();
        push(divide(a - b, k, false));
        break;
      case OP_EQU_I:
      case OP_EQU_C:
      case OP_EQU_A:
      case OP_NEQ_I:
      case OP_NEQ_C:
      case OP_NEQ_A:
      case OP_GRT_I:
      case OP_GRT_C:
      case OP_GRT_A:
      case OP_LEQ_I:
      case OP_LEQ_C:
      case OP_LEQ_A:
      case OP_GEQ_I:
      case OP_GEQ_C:
      case OP_GEQ_A:
      case OP_LES_I:
      case OP_LES_C:
      case OP_LES_A:
        b = pop();
        a = pop();
        // Each comparison's letters are consecutive codes from its 'I' one.
        push(compare((opcode)(op->code & ~3u), a, b, t));
        break;
      case OP_TST_I:
        push(top() == k);
        break;
      case OP_ADR_I:
      case OP_ADR_C:
      case OP_ORD_C:
      case OP_ORD_A:
        break;  // the slot already holds the value in the new type's form
      case OP_CHR_I:
      case OP_CHR_A:
        push(to_char(pop()));
        break;
      case OP_ADD:
      case OP_SUB_I:
      case OP_MUL:
      case OP_DIV:
      case OP_MOD:
      case OP_AND:
      case OP_IOR:
      case OP_XOR:
      case OP_SHL:
      case OP_SHR:
        b = pop();
        a = pop();
        switch (op->code) {
          case OP_ADD:
            push(a + b);
            break;
          case OP_SUB_I:
            push(a - b);
            break;
          case OP_MUL:
            push(a * b);
            break;
          case OP_DIV:
          case OP_MOD:
            push(divide(a, b, op->code == OP_MOD));
            break;
          case OP_AND:
            push(a & b);
            break;
          case OP_IOR:
            push(a | b);
            break;
          case OP_XOR:
            push(a ^ b);
            break;
          case OP_SHL:
            push(shift_left(a, b));
            break;
          default:
            push(shift_right(a, b));
            break;
        }
        break;
      case OP_NGI:
        push(0 - pop());
        break;
      case OP_NOT:
        push(~pop());
        break;
      case OP_MST:
        need_stack(MARK_BYTES);
        sp -= MARK_BYTES;
        write_word(sp + MARK_LINK, pending_mark);
        write_word(sp + MARK_FP, 0);
        write_word(sp + MARK_FRAME, 0);
        write_word(sp + MARK_RETURN, 0);
        pending_mark = sp;
        break;
      case OP_CUP:
        call(k);
        break;
      case OP_CUI:
        a = deref(pop());
        call(a);
        break;
      case OP_CSP_I:
      case OP_CSP_C:
      case OP_CSP_V:
      case OP_CSP_A:
      case OP_CSP_S:
        call_routine((int)k, t);
        break;
      case OP_ENT:
        if ((int32_t)k < 0) machine_fault("bad frame size %d", (int32_t)k);
        need_stack(k);
        sp -= k;
        memset(memory + sp, 0, k);
        break;
      case OP_RET_V:
        ret(false);
        break;
      case OP_RET_I:
      case OP_RET_C:
      case OP_RET_A:
      case OP_RET_S:
        ret(true);
        break;
      case OP_UJP:
        pc = k;
        break;
      case OP_TJP:
        if (pop()) pc = k;
        break;
      case OP_FJP:
        if (!pop()) pc = k;
        break;
      case OP_HALT:
        machine_exit(sp < STACK_TOP ? pop() : 0);
    }
  }
}

// ---- start ----

[[noreturn]] static void usage(void) {
  fprintf(stderr, "usage: uvm [-t] [-s] [-l steps] [-r recvfile] [-i infile] file\n");
  exit(1);
}

// A fault of the loading, before the run: "uvm: " and the message on
// standard error, and status 1.
[[noreturn]] static void load_failure(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] static void load_failure(const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  fprintf(stderr, "uvm: ");
  vfprintf(stderr, fmt, ap);
  va_end(ap);
  fprintf(stderr, "\n");
  exit(1);
}

static FILE *open_file(const char *name) {
  FILE *f = fopen(name, "rb");
  if (!f) load_failure("can not open file '%s'", name);
  return f;
}

static void load_image(const std::string &name) {
  uint32_t sum;
  std::string fault = read_ux_file(name, memory, &image_size, &sum);
  if (!fault.empty()) load_failure("%s", fault.c_str());
  // The map must be this file's; the program may change its image later.
  set_image_file(name, image_size + MAGIC_BYTES, sum);
}

static bool parse_count(const char *text, uint64_t *value) {
  char *end;
  if (*text < '0' || *text > '9') return false;
  *value = strtoull(text, &end, 10);
  return !*end;
}

int main(int argc, char **argv) {
  const char *recv_name = nullptr, *input_name = nullptr;
  int i = 1;
  for (; i < argc && argv[i][0] == '-' && argv[i][1]; ++i) {
    char opt = argv[i][1];
    if ((opt == 't' || opt == 's') && !argv[i][2]) {
      tracing = tracing || opt == 't';
      counting = counting || opt == 's';
      continue;
    }
    if (!strchr("lri", opt)) usage();
    const char *value = option_value(argv[i] + 1, &i, argc, argv);
    if (!value) usage();
    if (opt == 'l') {
      if (!parse_count(value, &step_limit)) usage();
    } else if (opt == 'r') {
      recv_name = value;
    } else {
      input_name = value;
    }
  }
  if (i + 1 != argc) usage();
  std::string name = argv[i];
  if (!name[find_extension(name.c_str())]) name += input_extension;

  memory = (uint8_t *)calloc(MEMORY_SIZE, 1);
  if (!memory) load_failure("out of memory");
  load_image(name);
  if (recv_name && !load_recv_script(recv_name)) exit(1);
  program_input = stdin;
  if (input_name) {
    program_input = open_file(input_name);
  }

  // The start sequence calls main with no mst of its own: the machine
  // starts with one mark pushed for it.
  sp = STACK_TOP;
  need_stack(MARK_BYTES);
  sp -= MARK_BYTES;
  pending_mark = sp;
  pc = START_ADDRESS;
  watching = tracing || counting;
  lowest_sp = sp;
  run();
}
