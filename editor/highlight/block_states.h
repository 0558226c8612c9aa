// The highlighting state at the end of each line, as the one int a
// QSyntaxHighlighter keeps per block.  The library's state is its current
// rule set and a stack of the sets it will return to (a comment inside a
// string inside a heredoc); equal states get equal numbers, so the
// highlighter stops re-highlighting at the first line whose end state did
// not change.
#pragma once

#include <srchilite/sourcehighlighter.h>

#include <QHash>
#include <QPair>
#include <vector>

namespace clipcase {

class BlockStates {
 public:
  // Numbers are never negative; -1 stays QSyntaxHighlighter's "no state".
  // The number of `highlighter`'s current state and stack.
  int numberOf(const srchilite::SourceHighlighter& highlighter);
  // Puts the state numbered `number` back into `highlighter`; false, leaving
  // it untouched, for a number this table did not give since startOver().
  bool restore(int number, srchilite::SourceHighlighter& highlighter) const;
  // Forgets every state; the numbers given from now on differ from all
  // given before (until, after some two thousand million, they wrap).
  void startOver();
  // How many states the table holds.
  int size() const { return static_cast<int>(nodes_.size()); }

 private:
  // A state on top of the stack of states below it (parent, or -1).
  struct Node {
    int parent;
    srchilite::HighlightStatePtr state;
  };
  int intern(int parent, const srchilite::HighlightStatePtr& state);

  std::vector<Node> nodes_;
  QHash<QPair<int, quintptr>, int> index_;
  int base_ = 0;  // the number of nodes_[0]
};

}  // namespace clipcase
