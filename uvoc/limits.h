// Every limit a program meets in the compiler: the size of each table, and
// of the objects the target can address.  Each comment says what the limit
// bounds and what the program is told when it reaches it.  A "fatal"
// message ends the run at once ("fatal error : ...", no output file); an
// "error" is counted and the run goes on, with no output file at its end.
//
// The storage sizes that bound nothing a program can see (the reader's
// block, the streams' buffers, the pool's and the name table's chunks) stay
// beside the code that uses them.
#ifndef UVOC_LIMITS_H
#define UVOC_LIMITS_H

// ---------------------------------------------------------------- scanner
// Significant characters of a name: error "identifier too long"; the name
// keeps its first NAME_LIMIT characters.
const int NAME_LIMIT = 32;
// Bytes of the string literals of one statement or declaration, each with
// its NUL: fatal "compiler limit : string buffer overflow".
const int STRING_STORE_SIZE = 1024;
// String literals of one statement or declaration: fatal "compiler limit :
// too many string literals".
const int PENDING_LITERALS_SIZE = 64;

// ----------------------------------------------------------------- parser
// Entries of the parse stack (the nesting of a statement or expression):
// error "yacc stack overflow", and the parse ends.
const int STACK_LIMIT = 10000;

// -------------------------------------------------------------- node pool
// Bytes of the expression nodes and the parser's records of one statement
// (and of each case or wait expression), counted as the target sizes them
// (pool.h): fatal "out of heap space".
const int POOL_BLOCK_SIZE = 0xC000;

// ------------------------------------------------------------ type tables
// Type entries of file scope, kept for the run: fatal "compiler limit :
// global type table overflow".
const int GLO_TYPES_SIZE = 832;
// Type entries of one function or one file-scope declaration: fatal
// "compiler limit : local type table overflow".
const int LOC_TYPES_SIZE = 832;
// Entries of the parameter lists of every function type, kept for the run:
// fatal "compiler limit : prototype table overflow".
const int PROTO_TABLE_SIZE = 832;
// Bytes of an object, a struct and a frame, which the target addresses
// with 16-bit signed offsets: error "array larger than 32767 bytes",
// "struct/union '%s' : larger than 32767 bytes" or "'%s' : frame larger
// than 32767 bytes".
const int MAX_TYPE_SIZE = 32767;

// ---------------------------------------------------------- symbol tables
// Bytes of the names declared at file scope, each with its NUL (a name
// declared twice counts twice): fatal "compiler limit : global identifier
// overflow".
const int GLO_NAMES_SIZE = 8192;
// The same for the names of one function (its symbols, tags, members and
// labels): fatal "compiler limit : local Identifier overflow".
const int LOC_NAMES_SIZE = 2048;
// Symbols of file scope: fatal "compiler limit : global symbol table
// overflow".
const int GLO_SYMS_SIZE = 512;
// Symbols of one function, its parameters included: fatal "compiler limit
// : local symbol table overflow".
const int LOC_SYMS_SIZE = 256;
// Struct and union tags of file scope, and of one function: fatal
// "compiler limit : struct table overflow".
const int GLO_STRUCTS_SIZE = 256;
const int LOC_STRUCTS_SIZE = 80;
// Members of the structs and unions of file scope, and of one function:
// fatal "compiler limit : struct member table overflow".
const int GLO_MEMBERS_SIZE = 512;
const int LOC_MEMBERS_SIZE = 256;

// ------------------------------------------------------------- statements
// Open loops, switch, wait and foreach statements: fatal "compiler limit :
// label stack overflow".
const int LABEL_STACK_SIZE = 128;
// Named labels of one function: fatal "compiler limit : label table
// overflow".
const int LABEL_TABLE_SIZE = 256;
// Open switch and wait statements: fatal "compiler limit : switch nested
// too deeply".
const int SWITCH_STACK_SIZE = 16;
// Case labels of all open switch and wait statements together: fatal
// "compiler limit : switch label table overflow".
const int CASE_TABLE_SIZE = 512;

// ------------------------------------------------------- operator names
// Bytes of an operator function's encoded name with its NUL: fatal
// "compiler limit : operator name too long".
const int FUNC_NAME_SIZE = 512;

// Two limits have no table: the data labels and the code labels are the
// target's 16-bit numbers (code.cpp).  Once the data location counter has
// wrapped onto a label already placed: fatal "compiler limit : data label
// overflow"; past 65535 code labels: fatal "compiler limit : code label
// overflow".

#endif
