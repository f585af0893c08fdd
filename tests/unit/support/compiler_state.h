// Shared by the compiler's unit tests: a fresh start of the tables before
// each test.
#ifndef UVOC_TEST_COMPILER_STATE_H
#define UVOC_TEST_COMPILER_STATE_H

// Makes the pool and the tables on the first call; afterwards empties the
// pool, the local tables and the file-scope symbols, and clears the counters
// and the line number (messages then carry no position prefix).
void restart_compiler_tables(void);

#endif
