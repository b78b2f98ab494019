#pragma once

#include <QImage>
#include <QString>
#include <optional>

#include "page/glyphatlas.h"

namespace tarvesh::document {

// The picture in the file `path`: a BMP through the page picture's own decoder, which reads every
// kind whole in one pass; any other picture, and a BMP it refuses, through the codec its suffix
// names (a null image when it is not one). Qt's reader would otherwise load every image plugin
// installed to ask each whether it knows the file: several milliseconds of a start-up that reads
// a handful of BMP and PNG pictures. A file without a suffix is recognised by its contents.
QImage ReadPictureFile(const QString& path);

// Reads the glyph atlases and the slur arc from the data folder `dataDir`. On failure returns
// nothing and names the file that is missing or unreadable in `failedFile`.
std::optional<page::GlyphAtlas> LoadGlyphAtlas(const QString& dataDir, QString* failedFile);

}  // namespace tarvesh::document
