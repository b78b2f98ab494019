/*
 * Loads the print art from the data folder: the three pictures that draw note glyphs, sign glyphs
 * and slur arcs at print size. Each picture must measure exactly kPrintScale times its atlas
 * picture in both directions. If any of the three fails that, the load gives nothing at all, so
 * the art is used whole or not at all.
 */
#include "print/printart.h"

#include <QDir>

#include "document/picturefile.h"
#include "page/glyphatlas.h"

namespace tarvesh::print {

namespace {

std::optional<QImage> LoadArt(const QString& path, int width, int height) {
  QImage image = document::ReadPictureFile(path);
  if (image.width() != width * kPrintScale || image.height() != height * kPrintScale)
    return std::nullopt;
  return image;
}

}  // namespace

std::optional<PrintArt> PrintArt::Load(const QString& dataDir) {
  using page::GlyphAtlas;
  const QDir dir(dataDir);
  auto picmode =
      LoadArt(dir.filePath(kPicmodeFile), GlyphAtlas::kPicmodeWidth, GlyphAtlas::kPicmodeHeight);
  auto picmode2 =
      LoadArt(dir.filePath(kPicmode2File), GlyphAtlas::kPicmode2Width, GlyphAtlas::kPicmode2Height);
  auto arc =
      LoadArt(dir.filePath(kSlurArcFile), GlyphAtlas::kSlurArcWidth, GlyphAtlas::kSlurArcHeight);
  if (!picmode || !picmode2 || !arc) return std::nullopt;
  return PrintArt{std::move(*picmode), std::move(*picmode2), std::move(*arc)};
}

}  // namespace tarvesh::print
