/*
 * Reads picture files by their suffix and builds the glyph atlas from three pictures in a data
 * folder. LoadGlyphAtlas walks a table that pairs each atlas image with its file name and least
 * size. It loads each picture through LoadAtlas, which reads it with ReadPictureFile, and stops at
 * the first that fails, naming its path.
 */
#include "document/picturefile.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include "document/pagepicture.h"

namespace tarvesh::document {

namespace {

// A picture narrower or shorter than asked for counts as missing. A larger one is kept whole and
// only converted to RGB32.
std::optional<QImage> LoadAtlas(const QString& path, int width, int height) {
  QImage image = ReadPictureFile(path);
  if (image.isNull() || image.width() < width || image.height() < height) return std::nullopt;
  return image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

QImage ReadPictureFile(const QString& path) {
  // Lower-cased, so "x.BMP" takes the BMP path and "x.PNG" names the format "png".
  const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
  if (suffix == "bmp")
    if (std::optional<QImage> image = LoadPagePicture(path)) return *image;
  if (suffix.isEmpty()) return QImage(path);
  QImageReader reader(path, suffix);
  // With detection off, the reader tries only the suffix's format and reads a null image from any
  // other file.
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

std::optional<page::GlyphAtlas> LoadGlyphAtlas(const QString& dataDir, QString* failedFile) {
  using page::GlyphAtlas;
  const QDir dir(dataDir);
  GlyphAtlas atlas;
  const struct {
    QImage* image;
    const QString& file;
    int width;
    int height;
  } parts[] = {{&atlas.Picmode, GlyphAtlas::kPicmodeFile, GlyphAtlas::kPicmodeWidth,
                GlyphAtlas::kPicmodeHeight},
               {&atlas.Picmode2, GlyphAtlas::kPicmode2File, GlyphAtlas::kPicmode2Width,
                GlyphAtlas::kPicmode2Height},
               {&atlas.SlurArc, GlyphAtlas::kSlurArcFile, GlyphAtlas::kSlurArcWidth,
                GlyphAtlas::kSlurArcHeight}};
  for (const auto& part : parts) {
    const QString path = dir.filePath(part.file);
    auto image = LoadAtlas(path, part.width, part.height);
    if (!image) {
      if (failedFile) *failedFile = path;
      return std::nullopt;
    }
    *part.image = *image;
  }
  return atlas;
}

}  // namespace tarvesh::document
