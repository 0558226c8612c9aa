/*
 * Turns the library's highlighting state (a current state over a stack of states) into one int.
 * Each stack level is interned as a node keyed by the node below it and the state object, so a
 * whole stack becomes a chain of nodes, and equal stacks end on the same node. numberOf builds
 * that chain bottom first. restore walks it back through the parents. startOver empties the table
 * and moves base_, so older numbers fail restore.
 */
#include "highlight/block_states.h"

#include <boost/make_shared.hpp>
#include <limits>

namespace clipcase {

namespace {

// std::stack keeps its items in a protected member; this reads them, bottom
// first, without copying the stack.
struct StackItems : srchilite::HighlightStateStack {
  static const container_type& of(const srchilite::HighlightStateStack& stack) {
    return stack.*(&StackItems::c);
  }
};

}  // namespace

int BlockStates::intern(int parent, const srchilite::HighlightStatePtr& state) {
  // States compare by object identity: two distinct objects with equal rules get different nodes.
  const QPair<int, quintptr> key(parent, reinterpret_cast<quintptr>(state.get()));
  const auto it = index_.constFind(key);
  if (it != index_.constEnd()) return *it;
  nodes_.push_back({parent, state});
  const int node = static_cast<int>(nodes_.size()) - 1;
  index_.insert(key, node);
  return node;
}

int BlockStates::numberOf(const srchilite::SourceHighlighter& highlighter) {
  int node = -1;
  const srchilite::HighlightStateStackPtr stack =
      const_cast<srchilite::SourceHighlighter&>(highlighter).getStateStack();
  if (stack) {
    for (const srchilite::HighlightStatePtr& below : StackItems::of(*stack)) {
      node = intern(node, below);
    }
  }
  node = intern(node, highlighter.getCurrentState());
  return base_ + node;
}

bool BlockStates::restore(int number, srchilite::SourceHighlighter& highlighter) const {
  // The block state -1 always fails here, as base_ is never negative.
  if (number < base_ || number - base_ >= size()) return false;
  std::vector<srchilite::HighlightStatePtr> chain;  // top first
  for (int node = number - base_; node >= 0; node = nodes_[static_cast<size_t>(node)].parent) {
    chain.push_back(nodes_[static_cast<size_t>(node)].state);
  }
  auto stack = boost::make_shared<srchilite::HighlightStateStack>();
  // The chain's first entry is the top, which becomes the current state, so it is not pushed.
  for (auto it = chain.rbegin(); it + 1 != chain.rend(); ++it) stack->push(*it);
  highlighter.setStateStack(stack);
  highlighter.setCurrentState(chain.front());
  return true;
}

void BlockStates::startOver() {
  const qint64 next = qint64(base_) + size() + 1;
  // With base_ 0 and 10 nodes, the next numbers start at 11. Past half the int range, base_ goes
  // back to 0, so base_ plus the table's size stays within an int.
  base_ = next > std::numeric_limits<int>::max() / 2 ? 0 : static_cast<int>(next);
  nodes_.clear();
  index_.clear();
}

}  // namespace clipcase
