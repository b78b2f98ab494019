#pragma once

#include <QtGlobal>
#include <cstring>

#include "page/geometry.h"

// Marks the page's row loops, which are built for AVX2 as well as for any x86-64 processor; the
// one for the processor the program runs on is chosen as it loads. Wider registers copy a cell's
// row in fewer stores and take the rows' ink ends eight at a time, where the baseline has no
// vector minimum or maximum.
#if defined(__x86_64__) && defined(__GNUC__)
#define TARVESH_ROW_LOOPS __attribute__((target_clones("avx2", "default")))
#else
#define TARVESH_ROW_LOOPS
#endif

namespace tarvesh::page {

// The longest row MoveRows moves through registers.
inline constexpr int kShortRun = 32;

// Four pixels, held in a register while a row is moved.
struct PixelChunk {
  quint32 pixels[4];
};

inline PixelChunk LoadChunk(const quint32* from) {
  PixelChunk chunk;
  std::memcpy(&chunk, from, sizeof(chunk));
  return chunk;
}

inline void StoreChunk(quint32* to, const PixelChunk& chunk) {
  std::memcpy(to, &chunk, sizeof(chunk));
}

// A run of 4 * kChunks to 8 * kChunks pixels: kChunks chunks from each end (overlapping in the
// middle), every one loaded before any is stored.
template <int kChunks>
void MoveChunks(quint32* to, const quint32* from, int count) {
  PixelChunk head[kChunks];
  PixelChunk tail[kChunks];
  for (int c = 0; c < kChunks; ++c) {
    head[c] = LoadChunk(from + 4 * c);
    tail[c] = LoadChunk(from + count - 4 * (kChunks - c));
  }
  for (int c = 0; c < kChunks; ++c) {
    StoreChunk(to + 4 * c, head[c]);
    StoreChunk(to + count - 4 * (kChunks - c), tail[c]);
  }
}

// One to three pixels: the first, the middle and the last, which may be the same.
inline void MoveFewPixels(quint32* to, const quint32* from, int count) {
  const quint32 first = from[0], middle = from[count / 2], last = from[count - 1];
  to[0] = first;
  to[count / 2] = middle;
  to[count - 1] = last;
}

inline void MoveLongRun(quint32* to, const quint32* from, int count) {
  std::memmove(to, from, size_t(count) * sizeof(quint32));
}

// Moves `height` rows of `count` pixels from rows `fromStep` pixels apart to rows `toStep`
// apart; a row may overlap its source, and rows are moved in order. A keystroke moves and keeps
// many short rows: a row up to kShortRun pixels is moved through registers, without a loop or a
// library call, in a way chosen once for all rows; longer rows go to memmove. A count of none or
// less moves nothing.
inline void MoveRows(const quint32* from, qsizetype fromStep, int count, int height, quint32* to,
                     qsizetype toStep) {
  const auto eachRow = [&](auto move) {
    for (int row = 0; row < height; ++row, from += fromStep, to += toStep) move(to, from, count);
  };
  if (count > kShortRun) {
    eachRow(MoveLongRun);
  } else if (count > 16) {
    eachRow(MoveChunks<4>);
  } else if (count > 8) {
    eachRow(MoveChunks<2>);
  } else if (count >= 4) {
    eachRow(MoveChunks<1>);
  } else if (count > 0) {
    eachRow(MoveFewPixels);
  }
}

// Moves `count` pixels from `from` to `to`, which may overlap.
inline void MovePixels(quint32* to, const quint32* from, int count) {
  MoveRows(from, 0, count, 1, to, 0);
}

// Copies `height` rows of `width` pixels from rows `fromStride` pixels apart to rows `toStride`
// apart, which do not overlap: as MoveRows, and the widths the glyph grid writes most (a narrow
// cell, a wide cell, a clear block) compile to straight copies.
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
  MoveRows(from, fromStride, width, height, to, toStride);
}

}  // namespace tarvesh::page
