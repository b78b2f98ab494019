#pragma once

#include <QtGlobal>
#include <cstring>

#include "page/geometry.h"

namespace tarvesh::page {

// Copies `height` rows of `width` pixels from rows `fromStride` pixels apart to rows `toStride`
// apart. The rectangles a keystroke writes and keeps are many rows a few pixels wide, where a
// library call per row would cost more than the copy: rows are copied in registers, and the
// widths the glyph grid writes most (a narrow cell, a wide cell, a clear block) compile to
// straight copies.
template <int kWidth>
void CopyFixedRows(const quint32* from, qsizetype fromStride, int height, quint32* to,
                   qsizetype toStride) {
  for (int y = 0; y < height; ++y, from += fromStride, to += toStride)
    std::memcpy(to, from, kWidth * sizeof(quint32));
}

inline void CopyRows(const quint32* from, qsizetype fromStride, int width, int height, quint32* to,
                     qsizetype toStride) {
  switch (width) {
    case kNarrowCell:
      return CopyFixedRows<kNarrowCell>(from, fromStride, height, to, toStride);
    case kWideCell:
      return CopyFixedRows<kWideCell>(from, fromStride, height, to, toStride);
    case kClearBlockWidth:
      return CopyFixedRows<kClearBlockWidth>(from, fromStride, height, to, toStride);
    default:
      break;
  }
  for (int y = 0; y < height; ++y, from += fromStride, to += toStride) {
    int x = 0;
    for (; x + 4 <= width; x += 4) std::memcpy(to + x, from + x, 4 * sizeof(quint32));
    for (; x < width; ++x) to[x] = from[x];
  }
}

// Moves `count` pixels from `from` to `to`, which may overlap. A keystroke moves many short runs,
// one per row of the strip it pushes along: runs up to kShortRun pixels go through registers,
// every pixel loaded before any is stored, without a library call; longer ones go to memmove.
inline void MovePixels(quint32* to, const quint32* from, int count) {
  constexpr int kChunk = 4;
  constexpr int kShortRun = 8 * kChunk;
  if (count > kShortRun) {
    std::memmove(to, from, size_t(count) * sizeof(quint32));
    return;
  }
  if (count < kChunk) {
    quint32 run[kChunk];
    for (int x = 0; x < count; ++x) run[x] = from[x];
    for (int x = 0; x < count; ++x) to[x] = run[x];
    return;
  }
  // Whole chunks from the start, and the last chunk, which may overlap the one before it.
  quint32 run[kShortRun / kChunk][kChunk];
  quint32 last[kChunk];
  const int chunks = count / kChunk;
  for (int c = 0; c < chunks; ++c) std::memcpy(run[c], from + c * kChunk, sizeof(run[c]));
  std::memcpy(last, from + count - kChunk, sizeof(last));
  for (int c = 0; c < chunks; ++c) std::memcpy(to + c * kChunk, run[c], sizeof(run[c]));
  std::memcpy(to + count - kChunk, last, sizeof(last));
}

}  // namespace tarvesh::page
