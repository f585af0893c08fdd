// Instructions as text, for the machine's trace and the listing: the
// mnemonic with its letter and the operand, as the ".ua" wrote them where
// the image's map keeps that (names and labels of address operands, the
// letters of calls), else read back from the bytes.
#ifndef UVO_STANDIN_OPTEXT_H
#define UVO_STANDIN_OPTEXT_H

#include <cstdint>
#include <string>

#include "isa.h"
#include "srcmap.h"

// The instruction op with its operand (16-bit operands widened with their
// sign, routine numbers without) at image address addr, as
// "mnemonic[TAB operand]".  Without a map's word: a call's target that
// starts a function is named, a routine by its name, any other operand
// is its number.  map may be null.
std::string instruction_text(const op_info *op, uint32_t operand, uint32_t addr,
                             const image_map *map);

// Reads the instruction at addr of the size bytes from image; false when
// the byte is no opcode or its operand runs past the end.
bool decode_at(const uint8_t *image, uint32_t size, uint32_t addr, const op_info **op,
               uint32_t *operand, uint32_t *length);

#endif
