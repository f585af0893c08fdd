// The node pool: counted sizes, the 48K limit, side blocks and the record
// makers.
#include <set>
#include <string>

#include "decl_fixture.h"
#include "names.h"

using PoolTest = DeclTest;

namespace {

// Runs in a death test: the fatal message goes to standard output, which
// the death test cannot see, so it is sent to standard error there.
// Fills the block in use with exactly n counted bytes (n >= 11).
void fill_to(int n) {
  while (pool_used() + NODE_SIZE + 11 <= n) new_node1(OP_CONST, 'I', type_int, nullptr);
  std::string rest(static_cast<size_t>(n - pool_used() - 1), 'x');
  pool_name(intern_text(rest.c_str()));
}

}  // namespace

TEST_F(PoolTest, RecordsCountTheirTargetSizes) {
  EXPECT_EQ(pool_used(), 0);
  new_node1(OP_ADD, 'I', type_int, nullptr);
  EXPECT_EQ(pool_used(), 21);
  new_tag(2);
  EXPECT_EQ(pool_used(), 23);
  new_link(7, nullptr);
  EXPECT_EQ(pool_used(), 29);
  new_list_item(0, nullptr, nullptr);
  EXPECT_EQ(pool_used(), 39);
  pool_name(intern_text("abc"));
  EXPECT_EQ(pool_used(), 43);
  new_dn_tag(dn_abstract);
  new_dn_link(dn_pointer, nullptr);
  new_dn_name(dn_ident, intern_text("x"));
  new_dn_list(dn_array, nullptr, nullptr, 3);
  EXPECT_EQ(pool_used(), 43 + 2 + 6 + 6 + 10);
  pool_reset();
  EXPECT_EQ(pool_used(), 0);
}

TEST_F(PoolTest, OneByteUnderTheLimitFits) {
  fill_to(0xC000 - 1);
  EXPECT_EQ(pool_used(), 0xBFFF);
}

TEST_F(PoolTest, ReachingTheLimitIsOutOfHeapSpace) {
  EXPECT_FATAL(fill_to(0xC000 - 1); pool_name(intern_text("")), "out of heap space");
}

TEST_F(PoolTest, ResetGivesTheWholeBlockBack) {
  for (int round = 0; round < 3; ++round) {
    fill_to(0xC000 - 1);
    pool_reset();
  }
  EXPECT_EQ(pool_used(), 0);
}

TEST_F(PoolTest, NodesStartWithTheirFieldsAndZeroes) {
  expr_node *a = new_node1(OP_CONST, 'I', type_int, nullptr);
  expr_node *b = new_node2(OP_ADD, 'I', type_int, a, a);
  expr_node *c = new_node3(OP_COND, 'A', ptr_char, a, b, a);
  EXPECT_EQ(a->value, 0);
  EXPECT_EQ(a->aux, 0);
  EXPECT_EQ(a->sym, nullptr);
  EXPECT_EQ(b->left, a);
  EXPECT_EQ(b->right, a);
  EXPECT_EQ(b->third, nullptr);
  EXPECT_EQ(c->op, OP_COND);
  EXPECT_EQ(c->letter, 'A');
  EXPECT_EQ(c->type, ptr_char);
  EXPECT_EQ(c->third, a);
}

TEST_F(PoolTest, SideBlockKeepsItsNodesApartFromTheMainBlock) {
  new_tag(0);
  EXPECT_EQ(pool_used(), 2);
  pool_block *side = pool_open_side();
  EXPECT_EQ(pool_current_side(), side);
  EXPECT_EQ(pool_used(), 0);
  expr_node *kept = new_node1(OP_CONST, 'I', type_int, nullptr);
  kept->value = 42;
  EXPECT_EQ(pool_trim(kept), kept);
  pool_close_side();
  EXPECT_EQ(pool_current_side(), nullptr);
  EXPECT_EQ(pool_used(), 2);  // the main block goes on where it was
  // Statements come and go; the side block's node stays.
  for (int i = 0; i < 3; ++i) {
    fill_to(0xC000 - 1);
    pool_reset();
  }
  EXPECT_EQ(kept->value, 42);
  pool_free_side(side);
}

TEST_F(PoolTest, SideBlockHasTheSameLimit) {
  EXPECT_FATAL(pool_open_side(); fill_to(0xC000 - 1); new_tag(0), "out of heap space");
}

TEST_F(PoolTest, AnUnclosedSideBlockIsDroppedByTheReset) {
  pool_open_side();
  new_tag(0);
  pool_reset();
  EXPECT_EQ(pool_current_side(), nullptr);
  EXPECT_EQ(pool_used(), 0);
  new_link(0, nullptr);
  EXPECT_EQ(pool_used(), 6);
}

TEST_F(PoolTest, AppendItemLinksBehindTheLastRecord) {
  pool_list *a = new_list_item(0, nullptr, nullptr);
  pool_list *b = new_list_item(0, nullptr, nullptr);
  pool_list *c = new_list_item(0, nullptr, nullptr);
  EXPECT_EQ(append_item(a, b), a);
  EXPECT_EQ(append_item(a, c), a);
  EXPECT_EQ(a->next, b);
  EXPECT_EQ(b->next, c);
  EXPECT_EQ(c->next, nullptr);
  // A chain that an error rule emptied starts with the record.
  pool_list *d = new_list_item(0, nullptr, nullptr);
  EXPECT_EQ(append_item(nullptr, d), d);
}

// A name in the pool is the name itself; the block counts the bytes of
// its copy, NUL included, and meets its limit with them.
TEST_F(PoolTest, ANameIsCountedWithItsNul) {
  name_entry *counter = intern_text("counter");
  new_tag(1);
  EXPECT_EQ(pool_name(counter), counter);
  pool_tag *after = new_tag(2);
  EXPECT_EQ(after->kind, 2);
  EXPECT_EQ(pool_used(), 2 + 8 + 2);
  pool_reset();
  fill_to(0xC000 - 9);
  pool_name(counter);
  EXPECT_EQ(pool_used(), 0xBFFF);
  pool_reset();
  EXPECT_FATAL(fill_to(0xC000 - 8); pool_name(counter), "out of heap space");
}

// Far more records than one chunk of host storage holds (yet fewer counted
// bytes than a block takes), with names of every length up to 60 counted
// between them: each keeps what its maker wrote, and none overlaps another.
TEST_F(PoolTest, RecordsKeepTheirFieldsAcrossManyChunks) {
  const int count = 600;
  expr_node *nodes[count];
  pool_list *cells[count];
  name_entry *names[count];
  for (int i = 0; i < count; ++i) {
    nodes[i] = new_node1(OP_CONST, 'I', type_int, nullptr);
    nodes[i]->value = i;
    std::string name(static_cast<size_t>(i * 7 % 61), static_cast<char>('a' + i % 26));
    names[i] = pool_name(intern_text(name.c_str()));
    cells[i] = new_list_item(static_cast<int16_t>(i), nodes[i], i > 0 ? cells[i - 1] : nullptr);
  }
  for (int i = 0; i < count; ++i) {
    EXPECT_EQ(nodes[i]->op, OP_CONST) << i;
    EXPECT_EQ(nodes[i]->value, i) << i;
    EXPECT_EQ(nodes[i]->left, nullptr) << i;
    EXPECT_EQ(cells[i]->kind, i) << i;
    EXPECT_EQ(cells[i]->item, nodes[i]) << i;
    EXPECT_EQ(cells[i]->next, i > 0 ? cells[i - 1] : nullptr) << i;
    size_t length = static_cast<size_t>(i * 7 % 61);
    EXPECT_EQ(std::string(names[i]->text), std::string(length, static_cast<char>('a' + i % 26)))
        << i;
  }
}

// The chunks a side block gives back serve the side blocks after it, and
// never a block still in use: the main block's records, made over many
// chunks before and between them, keep their fields, and the side blocks
// keep taking the same few chunks.
TEST_F(PoolTest, ChunksGivenBackServeLaterBlocksOnly) {
  const int count = 300;  // host records over several chunks, well under the limit
  expr_node *main_nodes[count];
  for (int i = 0; i < count; ++i) {
    main_nodes[i] = new_node1(OP_CONST, 'I', type_int, nullptr);
    main_nodes[i]->value = i;
  }
  std::set<expr_node *> side_firsts;
  for (int round = 0; round < 20; ++round) {
    pool_block *side = pool_open_side();
    expr_node *side_nodes[count];
    for (int i = 0; i < count; ++i) {
      side_nodes[i] = new_node1(OP_CONST, 'I', type_int, nullptr);
      side_nodes[i]->value = -i - round;
    }
    side_firsts.insert(side_nodes[0]);
    pool_close_side();
    for (int i = 0; i < 50; ++i) new_node1(OP_CONST, 'I', type_int, nullptr)->value = 7;
    for (int i = 0; i < count; ++i)
      ASSERT_EQ(side_nodes[i]->value, -i - round) << round << " " << i;
    pool_free_side(side);
  }
  for (int i = 0; i < count; ++i) EXPECT_EQ(main_nodes[i]->value, i) << i;
  // The chunks come back in the order they were in use, so a side block's
  // first one alternates between two.
  EXPECT_LE(side_firsts.size(), 2u);
}

// A name longer than a whole chunk of host storage counts its whole length.
TEST_F(PoolTest, ANameLongerThanAChunkCountsWhole) {
  std::string name(40000, 'n');
  new_tag(1);
  name_entry *pooled = pool_name(intern_text(name.c_str()));
  pool_tag *after = new_tag(2);
  EXPECT_EQ(std::string(pooled->text), name);
  EXPECT_EQ(after->kind, 2);
  EXPECT_EQ(pool_used(), 2 + 40001 + 2);
}
