#pragma once

#include <algorithm>

#include "puzzle/core/types.h"

/// A walk over a list of cells that someone else owns. It also serves a range-for, from the start.
class BlockEnumerator {
 public:
  explicit BlockEnumerator(const BlockList& blocks) : _blocks(&blocks) {}

  bool MoveNext() { return ++_index < std::ssize(*_blocks); }
  MK_PuzzleBlockInstance* Current() const { return _blocks->at(_index); }
  /// Steps back, so that the next advance gives the current cell again.
  void Reset() { --_index; }
  void Clear() { _index = -1; }
  /// The next advance gives the cell after `block`, or the first when it is not in the list.
  void SeekTo(const MK_PuzzleBlockInstance* block) {
    const auto found = std::find(begin(), end(), block);
    _index = found == end() ? -1 : static_cast<int>(found - begin());
  }

  const BlockList& GetAllBlocks() const { return *_blocks; }
  BlockList::const_iterator begin() const { return _blocks->begin(); }
  BlockList::const_iterator end() const { return _blocks->end(); }

 private:
  const BlockList* _blocks;
  int _index = -1;
};

/// Over the region in play, and over the whole grid.
using MK_PuzzleBoardActiveBlockEnumerator = BlockEnumerator;
using MK_PuzzleBoardAllBlockEnumerator = BlockEnumerator;
