// The black ink of a print page goes onto the sheet as bands of rows, parted where paper runs
// between the lines of a score: drawn back at their places the bands are the ink, each keeps
// only a few rows of the paper it was parted on, and a short run of paper parts nothing.
#include "publish/pageprinter.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <vector>

#include "document/picturefile.h"
#include "page/glyphatlas.h"
#include "page/guiapplication.h"
#include "print/printpage.h"

namespace tarvesh::publish {
namespace {

constexpr int k = print::kPrintScale;
constexpr int kGap = PagePrinter::kBandGap;
constexpr int kMargin = PagePrinter::kBandMargin;

bool BlackAt(const QImage& band, int x, int y) {
  return band.pixelIndex(x, y) == 0;
}

TEST(BlackInk, BandsAreTheInkPartedWherePaperRunsBetweenThem) {
  page::testing::EnsureGuiApplication();
  const auto atlas = document::LoadGlyphAtlas(TARVESH_DATA_DIR, nullptr);
  ASSERT_TRUE(atlas);
  // Strokes on a page of 60 x 100 pixels (k times as many on the print page); rows of paper
  // between them are k times as many there too.
  const struct {
    const char* name;
    std::vector<QRect> strokes;
    size_t bands;
  } cases[] = {
      {"blank page", {}, 0},
      {"one stroke", {{10, 10, 20, 3}}, 1},
      {"lines far apart, the last one short", {{10, 10, 40, 3}, {5, 40, 50, 4}, {30, 80, 6, 3}}, 3},
      {"paper one row short of parting", {{10, 10, 20, 3}, {10, 13 + kGap / k - 1, 20, 3}}, 1},
      {"paper just enough to part", {{10, 10, 20, 3}, {10, 13 + kGap / k, 20, 3}}, 2},
      {"ink on the page's first and last rows", {{0, 0, 60, 1}, {59, 50, 1, 50}}, 2},
      {"a short gap and a long one", {{10, 10, 20, 3}, {12, 14, 20, 3}, {10, 60, 20, 3}}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QImage drawn(60, 100, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    for (const QRect& stroke : c.strokes) QPainter(&drawn).fillRect(stroke, Qt::black);
    print::PrintPage print(*atlas, std::nullopt);
    print.SetFrom(drawn);
    const print::InkLayer& layer = print.Layers().front();
    const PagePrinter::BlackInk black = PagePrinter::BlackInkOf(print);
    ASSERT_EQ(black.bands.size(), c.bands);

    // Drawn back: each band's black is the layer's ink, and every ink pixel is in one band.
    int inBands = 0;
    int previousBottom = -1;
    for (const PagePrinter::BlackInk::Band& band : black.bands) {
      const QRect place(band.at, band.bits.size());
      EXPECT_GT(place.top(), previousBottom) << "bands do not overlap";
      previousBottom = place.bottom();
      int firstInk = -1, lastInk = -1;
      for (int y = 0; y < place.height(); ++y)
        for (int x = 0; x < place.width(); ++x) {
          const bool ink = BlackAt(band.bits, x, y);
          ASSERT_EQ(ink, layer.Test(place.x() + x, place.y() + y)) << x << ", " << y;
          inBands += ink;
          if (ink && firstInk < 0) firstInk = y;
          if (ink) lastInk = y;
        }
      // Paper above and below the band's ink: none at the page's ink edges, the margin where
      // the band was parted from another.
      const bool first = &band == &black.bands.front();
      const bool last = &band == &black.bands.back();
      EXPECT_EQ(firstInk, first ? 0 : kMargin);
      EXPECT_EQ(place.height() - 1 - lastInk, last ? 0 : kMargin);
      EXPECT_EQ(place.left(), layer.Inked().left() & ~7);
      EXPECT_EQ(place.right(), layer.Inked().right());
    }
    int inLayer = 0;
    for (int y = 0; y < layer.Bits().height(); ++y)
      for (int x = 0; x < layer.Bits().width(); ++x) inLayer += layer.Test(x, y);
    EXPECT_EQ(inBands, inLayer);
  }
}

}  // namespace
}  // namespace tarvesh::publish
