// The run's first memory: one huge page of the system, aligned to it, so
// that filling it costs one page fault and one zeroing in place of one of
// each for every 4K.  It holds the buffers of the two output streams, the
// source reader's block, the name table's first hash index and the room
// for the tables made at the start and the node pool's chunks.
//
// The benchmark's program, 290K of source, makes 620K of code, which its
// buffer holds whole, and its run touches the page's buffers and tables
// all over: in one huge page the run takes 45 page faults in all, in small
// pages 265, which cost it a tenth of its time.  A source below 64K is
// given small pages: it touches few of them.
#ifndef UVOC_PAGE_H
#define UVOC_PAGE_H

#include <cstddef>

const size_t HUGE_PAGE_SIZE = 2 << 20;
// The data stream goes to the output file in blocks of this size.
const size_t DATA_BUFFER_SIZE = 1 << 16;
// The room for the tables: the symbol, type and prototype tables and the
// name pools (about 160K), then the node pool's chunks, which a program of
// long statements needs a dozen of.  What is taken once it is used up (by
// big programs, and by tests that start many runs) comes from the heap.
const size_t TABLE_ROOM_SIZE = 7 << 16;
// The source reader's block, with room behind it for its closing 0 and a
// look past that.
const size_t SOURCE_BLOCK_ROOM = (1 << 16) + 64;
// The name table's first hash index (names.cpp).
const size_t NAME_INDEX_ROOM_SIZE = 16 << 10;
// The code of most programs fits in the rest of the page whole, so that a
// typical run never writes and rereads the temporary file; a bigger one
// goes to the file a buffer at a time and memory stays bounded.
const size_t CODE_BUFFER_SIZE =
    HUGE_PAGE_SIZE - DATA_BUFFER_SIZE - SOURCE_BLOCK_ROOM - NAME_INDEX_ROOM_SIZE - TABLE_ROOM_SIZE;

struct first_page {
  char code_text[CODE_BUFFER_SIZE];
  char data_text[DATA_BUFFER_SIZE];
  unsigned char source_block[SOURCE_BLOCK_ROOM];
  alignas(std::max_align_t) unsigned char name_index_room[NAME_INDEX_ROOM_SIZE];
  alignas(std::max_align_t) unsigned char table_room[TABLE_ROOM_SIZE];
};
static_assert(sizeof(first_page) == HUGE_PAGE_SIZE, "the buffers fill the huge page");
extern first_page run_page;

// Asks the system to back the page with one huge page when the source, of
// the given size in bytes, is not small; called once, before the first
// table is made.
void prepare_first_page(long source_size);
// Zeroed memory for a table that lives for the whole run, next to the
// buffers (from the heap when their room is used up).
void *take_table_room(size_t size);

#endif
