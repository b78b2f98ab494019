/*
 * Holds one colour of a printed page as a one-bit layer, where a set bit means ink and the
 * leftmost pixel of each byte is its top bit. InkOf turns any picture into a mask of that kind,
 * and every pixel that is not white counts as ink whatever its alpha. LayIn ORs a rectangle of
 * such a mask into the layer, and Fill inks a whole rectangle. The methods here only set bits, and
 * inked_ grows to bound every rectangle written, so a reader need scan only that bound.
 */
#include "print/inklayer.h"

namespace tarvesh::print {

InkLayer::InkLayer(const QColor& colour, QSize size)
    : colour_(colour), bits_(size, QImage::Format_Mono) {
  // Index 0 is white and index 1 is the layer's colour, so filling with 0 starts the layer blank.
  bits_.setColorTable({qRgb(255, 255, 255), colour.rgb()});
  bits_.fill(0);
}

QImage InkLayer::InkOf(const QImage& image) {
  const auto isInk = [](QRgb colour) { return (colour & 0x00ffffffu) != 0x00ffffffu; };
  if (image.depth() == 1 && image.colorCount() == 2) {
    // Art kept at one bit a pixel is already ink: its bits only have to mean ink.
    QImage bits = image.convertToFormat(QImage::Format_Mono);
    const bool zeroInk = isInk(bits.color(0)), oneInk = isInk(bits.color(1));
    // When both indices are ink, or both are paper, every pixel has one meaning; when only index 0
    // is ink, the bits are flipped so that 1 means ink.
    if (zeroInk == oneInk)
      bits.fill(oneInk ? 1 : 0);
    else if (zeroInk)
      bits.invertPixels();
    bits.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    return bits;
  }
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  QImage bits(rgb.size(), QImage::Format_Mono);
  bits.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
  bits.fill(0);
  const int width = rgb.width();
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* from = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    uchar* to = bits.scanLine(y);
    // Pixel x lands in byte x / 8 at bit 7 - x % 8, so x = 10 sets 0x20 of byte 1.
    for (int x = 0; x < width; ++x)
      if (isInk(from[x])) to[x >> 3] |= uchar(0x80 >> (x & 7));
  }
  return bits;
}

void InkLayer::LayIn(const QImage& source, const QRect& from, QPoint at) {
  const QRect src = from & source.rect();
  const QRect dst = QRect(at + (src.topLeft() - from.topLeft()), src.size()) & bits_.rect();
  if (dst.isEmpty()) return;
  // shift is how far clipping against the layer moved the corner, and read is the part of the
  // source that lands on the layer.
  const QPoint shift = dst.topLeft() - at - (src.topLeft() - from.topLeft());
  const QRect read(src.topLeft() + shift, dst.size());
  inked_ |= dst;
  // Whole source bytes shifted into place when the source starts on a byte; else pixel by pixel.
  const bool bytewise = read.x() % 8 == 0;
  const int offset = dst.x() & 7;
  for (int row = 0; row < dst.height(); ++row) {
    const uchar* in = source.constScanLine(read.y() + row);
    uchar* out = bits_.scanLine(dst.y() + row);
    if (!bytewise) {
      for (int i = 0; i < dst.width(); ++i) {
        const int sx = read.x() + i, dx = dst.x() + i;
        if (in[sx >> 3] & (0x80 >> (sx & 7))) out[dx >> 3] |= uchar(0x80 >> (dx & 7));
      }
      continue;
    }
    const int bytes = (dst.width() + 7) / 8;
    // For a width of 13 there are two bytes, and the last keeps only its top 5 bits (mask 0xF8).
    const int lastBits = dst.width() - 8 * (bytes - 1);
    for (int b = 0; b < bytes; ++b) {
      uchar value = in[read.x() / 8 + b];
      // Bits past the rectangle's right edge belong to other cells of the source.
      if (b == bytes - 1) value &= uchar(0xff << (8 - lastBits));
      if (!value) continue;
      const int first = dst.x() / 8 + b;
      // With dst.x = 13 the offset is 5: a source byte goes in shifted right by 5 at byte 1, and
      // its low 3 bits spill shifted left by 3 into byte 2.
      out[first] |= uchar(value >> offset);
      // At the end of a row there is no next byte, so the spill is skipped.
      if (offset && first + 1 < bits_.bytesPerLine())
        out[first + 1] |= uchar(value << (8 - offset));
    }
  }
}

void InkLayer::Fill(const QRect& rect) {
  const QRect r = rect & bits_.rect();
  if (r.isEmpty()) return;
  inked_ |= r;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    uchar* out = bits_.scanLine(y);
    for (int x = r.left(); x <= r.right(); ++x) out[x >> 3] |= uchar(0x80 >> (x & 7));
  }
}

}  // namespace tarvesh::print
