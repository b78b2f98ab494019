/*
 * Redraws a screen page at kPrintScale times its size, one InkLayer per colour, with black first.
 * SetFrom has the page reader find glyph stamps, slur arcs, duration lines and texts. Where print
 * art is loaded, glyphs, arcs and lines are replaced by that art in the black layer. Texts are
 * drawn again at print size in the colour the page shows under them. The page pixels these cover
 * are marked, and every pixel left over is enlarged by colour with smoothed edges. Region then
 * paints the layers onto white in the order they were made, so a later layer wins where two
 * overlap.
 */
#include "print/printpage.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <map>

#include "page/pagefont.h"

namespace tarvesh::print {

namespace {

constexpr int k = kPrintScale;
constexpr QRgb kWhiteRgb = 0x00ffffffu;
// Colours beyond this many on one page share the layer of the nearest colour.
constexpr size_t kMostLayers = 16;
// A duration line drawn larger is as heavy as the print art draws it: a quarter of a pixel more.
constexpr int kLineWeight = k + k / 4;

bool IsPaper(QRgb pixel) {
  return (pixel & 0x00ffffffu) == kWhiteRgb;
}

// This is the city-block distance in RGB: (200,0,0) lies 55 from (255,0,0) and 200 from black.
int ColourDistance(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
         std::abs(qBlue(a) - qBlue(b));
}

// `text` drawn without smoothing from its text position, in the page font at `scale` times its
// size, as black on white; `origin` is where the text position lies in the picture.
QImage TextPicture(const reading::PageMake::Text& text, int scale, QPoint* origin) {
  QFont font = page::PageFont(text.pointSize, text.bold);
  font.setPixelSize(font.pixelSize() * scale);
  const QFontMetrics metrics(font);
  // The margin keeps glyph parts that reach past the advance or the line height inside the
  // picture.
  const int margin = 4 * scale;
  QImage picture(metrics.horizontalAdvance(text.text) + 2 * margin, metrics.height() + 2 * margin,
                 QImage::Format_RGB32);
  picture.fill(Qt::white);
  {
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // The baseline lies ascent below the origin, so the text position matches the picture's point
    // (margin, margin).
    painter.drawText(QPointF(margin, margin + metrics.ascent()), text.text);
  }
  *origin = QPoint(margin, margin);
  return picture;
}

}  // namespace

PrintPage::PrintPage(const page::GlyphAtlas& atlas, std::optional<PrintArt> art)
    : atlas_(atlas), reader_(atlas) {
  // Note and sign art are turned into ink masks once. The arc art stays in colour because each arc
  // stretches it to its own shape first.
  if (art) {
    noteArt_ = InkLayer::InkOf(art->Picmode);
    signArt_ = InkLayer::InkOf(art->Picmode2);
    arcArt_ = art->SlurArc.convertToFormat(QImage::Format_RGB32);
    hasArt_ = true;
  }
}

InkLayer& PrintPage::LayerFor(QRgb colour) {
  // Alpha is forced opaque so that colours differing only in alpha share one layer.
  colour |= 0xff000000u;
  for (InkLayer& layer : layers_)
    if (layer.Colour().rgb() == colour) return layer;
  if (layers_.size() < kMostLayers) {
    layers_.emplace_back(QColor::fromRgb(colour), pageSize_ * k);
    return layers_.back();
  }
  // A tie goes to the earlier layer.
  return *std::min_element(layers_.begin(), layers_.end(), [&](const auto& a, const auto& b) {
    return ColourDistance(a.Colour().rgb(), colour) < ColourDistance(b.Colour().rgb(), colour);
  });
}

void PrintPage::SetFrom(const QImage& source) {
  const QImage page = source.convertToFormat(QImage::Format_RGB32);
  pageSize_ = page.size();
  // The layers start over with black alone, so all print art and every duration line go to the
  // front layer, whatever colour the page shows.
  layers_.clear();
  layers_.emplace_back(Qt::black, pageSize_ * k);
  const int width = page.width();
  // Page pixels whose ink something drawn larger already shows.
  std::vector<uchar> covered(size_t(width) * page.height(), 0);

  // Stamps, arcs and lines are used only with print art; texts and the enlarged rest are always
  // drawn.
  const reading::PageMake make = reader_.Make(page);
  if (hasArt_) {
    for (const reading::PageMake::Stamp& stamp : make.stamps) {
      const bool notes = stamp.atlas == page::PictureSource::NoteAtlas;
      LayArt(notes ? noteArt_ : signArt_, notes ? atlas_.Picmode : atlas_.Picmode2, stamp.cell,
             stamp.at, page, covered);
    }
    for (const page::SlurArc& arc : make.arcs) {
      // small is the arc at page size, which decides the page pixels it covers; the same arc
      // stretched at k times makes the ink.
      const QImage small = arc.Stretched(atlas_.SlurArc, 1);
      LayArt(InkLayer::InkOf(arc.Stretched(arcArt_, k)), small, small.rect(), arc.target.topLeft(),
             page, covered);
    }
    for (const QRect& line : make.lines) {
      // Each line gets kLineWeight print rows from its top, whatever its height; were k 4, that is
      // 5 rows. Only its top page row is marked covered.
      layers_.front().Fill(QRect(line.x() * k, line.y() * k, line.width() * k, kLineWeight));
      for (int x = line.left(); x <= line.right(); ++x) covered[size_t(line.y()) * width + x] = 1;
    }
  }
  for (const reading::PageMake::Text& text : make.texts) SetText(text, page, covered);

  // What is left, by colour, enlarged with smooth edges.
  std::map<QRgb, std::pair<std::vector<uchar>, QRect>> rest;
  for (int y = 0; y < page.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(page.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      if (IsPaper(row[x]) || covered[size_t(y) * width + x]) continue;
      auto& [mask, bounds] = rest[row[x] | 0xff000000u];
      // Each colour's mask spans the whole page, with one byte per page pixel.
      if (mask.empty()) mask.assign(covered.size(), 0);
      mask[size_t(y) * width + x] = 1;
      bounds |= QRect(x, y, 1, 1);
    }
  }
  for (const auto& [colour, ink] : rest) Enlarge(ink.first, ink.second, LayerFor(colour));
}

void PrintPage::LayArt(const QImage& art, const QImage& small, const QRect& from, QPoint at,
                       const QImage& page, std::vector<uchar>& covered) {
  // The art's cell and place are scaled by k; LayIn clips both against the art and the layer.
  layers_.front().LayIn(art, QRect(from.topLeft() * k, from.size() * k), at * k);
  const QRect onPage = QRect(at, from.size()) & page.rect();
  for (int y = onPage.top(); y <= onPage.bottom(); ++y) {
    const auto* ink = reinterpret_cast<const QRgb*>(small.constScanLine(from.y() + y - at.y()));
    const auto* row = reinterpret_cast<const QRgb*>(page.constScanLine(y));
    for (int x = onPage.left(); x <= onPage.right(); ++x)
      if (!IsPaper(ink[from.x() + x - at.x()]) && !IsPaper(row[x]))
        covered[size_t(y) * page.width() + x] = 1;
  }
}

void PrintPage::SetText(const reading::PageMake::Text& text, const QImage& page,
                        std::vector<uchar>& covered) {
  QPoint origin;
  // The text is first drawn at page size to find which inked page pixels it lies on. The first
  // such pixel gives the text its colour.
  const QImage small = TextPicture(text, 1, &origin);
  const QPoint shift = text.position.toPoint() - origin;
  std::optional<QRgb> colour;
  for (int y = 0; y < small.height(); ++y) {
    for (int x = 0; x < small.width(); ++x) {
      const QPoint at = shift + QPoint(x, y);
      if (IsPaper(small.pixel(x, y)) || !page.valid(at) || IsPaper(page.pixel(at))) continue;
      if (!colour) colour = page.pixel(at);
      covered[size_t(at.y()) * page.width() + at.x()] = 1;
    }
  }
  // Text over no ink on the page is not drawn at all.
  if (!colour) return;
  InkLayer& layer = LayerFor(*colour);
  const QImage large = TextPicture(text, k, &origin);
  // origin is now the k-times margin, so the large text lands at k times the text position.
  const QPoint largeShift = text.position.toPoint() * k - origin;
  for (int y = 0; y < large.height(); ++y)
    for (int x = 0; x < large.width(); ++x)
      if (!IsPaper(large.pixel(x, y))) layer.Set(largeShift.x() + x, largeShift.y() + y);
}

void PrintPage::Enlarge(const std::vector<uchar>& mask, const QRect& bounds,
                        InkLayer& layer) const {
  const int width = pageSize_.width(), height = pageSize_.height();
  const auto ink = [&](int x, int y) -> int {
    return x >= 0 && y >= 0 && x < width && y < height && mask[size_t(y) * width + x];
  };
  // Between the centres of four neighbouring page pixels the ink is interpolated, and the larger
  // pixel is ink where it reaches one half: an edge keeps its place, a step becomes a slope.
  for (int cy = bounds.top() - 1; cy <= bounds.bottom(); ++cy) {
    for (int cx = bounds.left() - 1; cx <= bounds.right(); ++cx) {
      const int a = ink(cx, cy), b = ink(cx + 1, cy), c = ink(cx, cy + 1), d = ink(cx + 1, cy + 1);
      const int sum = a + b + c + d;
      if (sum == 0) continue;
      // The block of the cell starts at page pixel cx's centre in print pixels, cx * k + k / 2.
      const int left = cx * k + k / 2, top = cy * k + k / 2;
      if (sum == 4) {
        layer.Fill(QRect(left, top, k, k));
        continue;
      }
      for (int j = 0; j < k; ++j) {
        const double fy = (j + 0.5) / k;
        for (int i = 0; i < k; ++i) {
          const double fx = (i + 0.5) / k;
          // With a = b = 1 and c = d = 0 the level is 1 - fy, so only the upper half is inked and
          // the edge stays on the pixel border. With a alone the level is (1 - fx)(1 - fy), which
          // rounds off the corner.
          const double level = (1 - fy) * ((1 - fx) * a + fx * b) + fy * ((1 - fx) * c + fx * d);
          if (level >= 0.5) layer.Set(left + i, top + j);
        }
      }
    }
  }
}

QImage PrintPage::Region(const QRect& pageRect) const {
  // pageRect is clipped to the page; the result is k times that area.
  const QRect area = pageRect & QRect(QPoint(0, 0), pageSize_);
  QImage region(area.size() * k, QImage::Format_RGB32);
  region.fill(Qt::white);
  const QPoint origin = area.topLeft() * k;
  for (const InkLayer& layer : layers_) {
    // Only the part of the layer that was ever inked is scanned.
    const QRect inked = layer.Inked() & QRect(origin, region.size());
    const QRgb colour = layer.Colour().rgb();
    for (int y = inked.top(); y <= inked.bottom(); ++y) {
      auto* out = reinterpret_cast<QRgb*>(region.scanLine(y - origin.y()));
      for (int x = inked.left(); x <= inked.right(); ++x)
        if (layer.Test(x, y)) out[x - origin.x()] = colour;
    }
  }
  return region;
}

}  // namespace tarvesh::print
