/*
 * Drives the typing engine with key codes as a user would. A PageTypist owns a page sized from
 * bars per line and bar width, plus the engine state and host that the engine is wired to. Press
 * sends keypad keys to the duration row, Enter to the line's end and other keys to glyph
 * placement. BuiltAtlas and TunePage are each built once on first use and kept.
 */
#include "pagetypist.h"

#include <cstdio>
#include <cstdlib>

#include "document/picturefile.h"
#include "page/geometry.h"
#include "tune.h"

namespace tarvesh::bench {

namespace {

constexpr int kEnter = 13;
constexpr int kPad0 = 96;
constexpr int kPad3 = 99;

}  // namespace

PageTypist::PageTypist(const page::GlyphAtlas& atlas, int barsPerLine, int barWidth)
    : page(page::PageWidthFor(barsPerLine, barWidth),
           page::PageHeightFor(page::PageWidthFor(barsPerLine, barWidth))),
      engine(page, atlas, state, host) {
  host.settings.barsPerLine = barsPerLine;
  host.settings.barWidth = barWidth;
  host.settings.soundEffects = false;
}

void PageTypist::Press(int keyCode) {
  if (keyCode >= kPad0 && keyCode <= kPad3) {
    // Keys 96 to 99 pick rows 0 to 3; 98, for example, gives row 2.
    state.CurrentDurationRow = keyCode - kPad0;
  } else if (keyCode == kEnter) {
    engine.EndLine();
  } else {
    const int code = engine.KeyToGlyphCode(keyCode);
    // Keys with no glyph map to zero or less and type nothing.
    if (code > 0) engine.PlaceGlyph(code, state.CurrentDurationRow);
  }
}

void PageTypist::Reset() {
  page.Clear();
  page.SetCursor(page::kLeftMargin, page::kFirstLineTop);
  // Host settings such as bars per line are kept; only page and state restart.
  state = page::EngineState{};
}

QString BuiltDataDir() {
  return QStringLiteral(TARVESH_DATA_DIR);
}

const QImage& TunePage() {
  static const QImage image = [] {
    PageTypist t(BuiltAtlas());
    for (int key : SixtyFourBarTune()) t.Press(key);
    return t.page.Image();
  }();
  return image;
}

const page::GlyphAtlas& BuiltAtlas() {
  static const page::GlyphAtlas atlas = [] {
    QString failed;
    auto loaded = document::LoadGlyphAtlas(BuiltDataDir(), &failed);
    if (!loaded) {
      std::fprintf(stderr, "cannot read %s\n", qPrintable(failed));
      // No benchmark can run without the atlas, so the run stops here.
      std::exit(1);
    }
    return *loaded;
  }();
  return atlas;
}

}  // namespace tarvesh::bench
