#include "optext.h"

#include <cstdio>

// The word of a ref is taken only when it names the instruction in the
// image: a map that no longer fits the code says nothing of it.
static bool ref_fits(const map_record *ref, const op_info *op) {
  const std::string &w = ref->name;
  if (w.empty()) return false;
  const op_info *named = find_op(w.c_str(), 0);
  if (!named && w.size() > 1) named = find_op(w.substr(0, w.size() - 1).c_str(), w.back());
  return named && named->code == op->code;
}

std::string instruction_text(const op_info *op, uint32_t operand, uint32_t addr,
                             const image_map *map) {
  const map_record *ref = map ? ref_at(*map, addr) : nullptr;
  if (ref && ref_fits(ref, op))
    return ref->operand.empty() ? ref->name : ref->name + "\t" + ref->operand;
  std::string text = op->name;
  if (op->letter && op->letter != '*') text += op->letter;
  char buf[16];
  switch (op->operand) {
    case OPND_NONE:
      return text;
    case OPND_ROUTINE: {
      const char *name = routine_name((int)operand);
      if (name) return text + "\t" + name;
      snprintf(buf, sizeof buf, "%u", operand);
      break;
    }
    case OPND_CONST:
    case OPND_FRAME:
    case OPND_SIZE:
      snprintf(buf, sizeof buf, "%d", (int32_t)operand);
      break;
    case OPND_PROC: {
      const map_record *f = map ? function_at(*map, operand) : nullptr;
      if (f) return text + "\t" + f->name;
      snprintf(buf, sizeof buf, "%u", operand);
      break;
    }
    case OPND_DATA:
    case OPND_LABEL:
      snprintf(buf, sizeof buf, "%u", operand);
      break;
  }
  return text + "\t" + buf;
}

bool decode_at(const uint8_t *image, uint32_t size, uint32_t addr, const op_info **op,
               uint32_t *operand, uint32_t *length) {
  if (addr >= size) return false;
  const op_info *o = decode_op(image[addr]);
  if (!o) return false;
  int bytes = operand_bytes(o->operand);
  if ((uint64_t)addr + 1 + bytes > size) return false;
  *op = o;
  *operand = widened_operand(o->operand, little_endian(image + addr + 1, bytes));
  *length = (uint32_t)(1 + bytes);
  return true;
}
