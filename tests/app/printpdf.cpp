/*
 * Reads a PDF that the program wrote by searching its raw bytes with text patterns rather than
 * parsing it, and keeps per page the media box and the images drawn on it. All the work happens in
 * the constructor, which follows the trailer's Root to the Pages object and its Kids list, then
 * for each page inflates the content stream, matches the image drawing operators and decodes each
 * image found. Object and Stream locate an object by the text "\nN 0 obj", so no cross-reference
 * table is read. A missing link yields -1 or empty text, leaving fewer pages, no images or null
 * images rather than an error.
 */
#include "app/printpdf.h"

#include <QFile>
#include <QRegularExpression>
#include <QtEndian>

namespace tarvesh::testing {

namespace {

// Returns N from the first "/key N 0 R" in the text, or -1 when the key is absent or holds a
// direct value; "/Pages 3 0 R" gives 3.
int Reference(const QByteArray& text, const QString& key) {
  const auto match =
      QRegularExpression(QStringLiteral("/%1\\s+(\\d+)\\s+0\\s+R").arg(key)).match(text);
  return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// Returns the first direct value after "/key": a bracketed array kept whole, brackets included, or
// one word with its leading slash, so "/ColorSpace /DeviceRGB" gives "/DeviceRGB". It is empty
// when the key is absent. An indirect "/Length 5 0 R" would give just "5", which is why Stream
// asks Reference first.
QString Value(const QByteArray& text, const QString& key) {
  const auto match =
      QRegularExpression(QStringLiteral("/%1\\s*(\\[[^\\]]*\\]|/?\\w+)").arg(key)).match(text);
  return match.hasMatch() ? match.captured(1) : QString();
}

// A stream's zlib data inflated; `expected` bytes are made room for first, and more if needed.
// qUncompress reads the expected size ahead of the data as four big-endian bytes.
QByteArray Inflated(const QByteArray& zlib, quint32 expected) {
  QByteArray sized(4, '\0');
  qToBigEndian<quint32>(expected, sized.data());
  return qUncompress(sized + zlib);
}

}  // namespace

PrintPdf::PrintPdf(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return;
  bytes_ = file.readAll();
  // If the file cannot be opened or lacks the "%PDF-" header, valid_ stays false and pages_ stays
  // empty.
  if (!bytes_.startsWith("%PDF-")) return;
  valid_ = true;
  // The trailing newline keeps "/Type /Pages" out of the count, since the character after "Page"
  // there is 's'.
  pageObjects_ = int(bytes_.count("/Type /Page\n"));
  // Searching from the last "trailer" picks the latest one when there are several.
  const int root = Reference(bytes_.mid(bytes_.lastIndexOf("trailer")), QStringLiteral("Root"));
  const int pages = Reference(Object(root), QStringLiteral("Pages"));
  const QByteArray kids = Object(pages);
  // The kid list runs from "/Kids" to the first ']'. Each "N 0 R" in it is a page object, taken in
  // order.
  const QByteArray list = kids.mid(kids.indexOf("/Kids"));
  QRegularExpressionMatchIterator it =
      QRegularExpression(QStringLiteral("(\\d+)\\s+0\\s+R"))
          .globalMatch(QString::fromLatin1(list.left(list.indexOf(']'))));
  while (it.hasNext()) {
    const QByteArray page = Object(it.next().captured(1).toInt());
    Page p;
    const QStringList box = Value(page, QStringLiteral("MediaBox"))
                                .remove(u'[')
                                .remove(u']')
                                .split(u' ', Qt::SkipEmptyParts);
    QStringList numbers;
    for (const QString& n : box) numbers << QString::number(n.toDouble());
    p.mediaBox = numbers.join(u' ');
    // Only an indirect Resources object is followed. An inline one gives empty text, so no image
    // name resolves and those images stay null.
    const QByteArray resources = Object(Reference(page, QStringLiteral("Resources")));
    // An image is drawn at its place scaled (s 0 0 s x y), then over its size (w 0 0 -h 0 h).
    const QByteArray content =
        Inflated(Stream(Reference(page, QStringLiteral("Contents"))), quint32(1) << 16);
    QRegularExpressionMatchIterator drawn =
        QRegularExpression(QStringLiteral("([-\\d.]+) 0 0 [-\\d.]+ ([-\\d.]+) ([-\\d.]+) cm\\s+"
                                          "\\d+ 0 0 -\\d+ 0 \\d+ cm /(Im\\d+)\\s+Do"))
            .globalMatch(QString::fromLatin1(content));
    while (drawn.hasNext()) {
      const auto match = drawn.next();
      // Looks up "/ImN M 0 R" inside the resources text to get the image's object number.
      const int object = Reference(resources, match.captured(4));
      Image image;
      image.image = Decoded(object, &image.filter);
      const double scale = match.captured(1).toDouble();
      // Dividing by the scale counts the place in image pixels: with scale 0.5 and x, y of 20, 40
      // the image lies at (40, 80).
      image.at = QPointF(match.captured(2).toDouble(), match.captured(3).toDouble()) / scale;
      p.images.push_back(image);
    }
    pages_.push_back(p);
  }
}

QByteArray PrintPdf::Object(int number) const {
  if (number < 0) return {};
  const QByteArray head = QByteArray::number(number) + " 0 obj";
  // The leading newline keeps a search for object 2 from matching inside "12 0 obj".
  qsizetype at = bytes_.indexOf("\n" + head);
  if (at < 0) return {};
  // The extra 1 steps over that newline.
  at += head.size() + 1;
  const qsizetype end = bytes_.indexOf("endobj", at);
  const qsizetype stream = bytes_.indexOf("stream", at);
  // Cutting at "stream" when it comes before "endobj" leaves only a stream object's dictionary.
  return bytes_.mid(at, (stream >= 0 && stream < end ? stream : end) - at);
}

QByteArray PrintPdf::Stream(int number) const {
  const QByteArray dictionary = Object(number);
  // Length may be an indirect object whose text is the number, or a direct number in the
  // dictionary.
  qsizetype length =
      Reference(dictionary, QStringLiteral("Length")) >= 0
          ? Object(Reference(dictionary, QStringLiteral("Length"))).trimmed().toLongLong()
          : Value(dictionary, QStringLiteral("Length")).toLongLong();
  const QByteArray head = QByteArray::number(number) + " 0 obj";
  // Adding 6 steps over the word "stream". The next two checks skip one CR and one LF, so both
  // CRLF and LF line endings work.
  qsizetype at = bytes_.indexOf("stream", bytes_.indexOf("\n" + head)) + 6;
  if (bytes_.at(at) == '\r') ++at;
  if (bytes_.at(at) == '\n') ++at;
  return bytes_.mid(at, length);
}

QImage PrintPdf::Decoded(int number, QString* filter) const {
  const QByteArray dictionary = Object(number);
  *filter = Value(dictionary, QStringLiteral("Filter")).remove(u'/');
  const int width = Value(dictionary, QStringLiteral("Width")).toInt();
  const int height = Value(dictionary, QStringLiteral("Height")).toInt();
  const QString space = Value(dictionary, QStringLiteral("ColorSpace"));
  const QString bits = Value(dictionary, QStringLiteral("BitsPerComponent"));
  // Pages of black and white only are one-bit grey, 0 black; others are 8-bit RGB.
  const bool oneBit = space == QLatin1String("/DeviceGray") && bits == QLatin1String("1");
  const bool rgb = space == QLatin1String("/DeviceRGB") && bits == QLatin1String("8");
  // Any other filter, colour space or bit depth yields a null image, with filter still reported.
  if (*filter != QLatin1String("FlateDecode") || !(oneBit || rgb)) return {};
  // One-bit rows are padded to whole bytes: width 10 takes (10 + 7) / 8 = 2 bytes, while 8-bit RGB
  // takes 30.
  const qsizetype rowBytes = oneBit ? (qsizetype(width) + 7) / 8 : qsizetype(width) * 3;
  const QByteArray data = Inflated(Stream(number), quint32(rowBytes * height));
  // Any size other than the exact one rejects the whole image instead of drawing part of it.
  if (data.size() != rowBytes * height) return {};
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    const uchar* from = reinterpret_cast<const uchar*>(data.constData()) + y * rowBytes;
    auto* to = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      if (oneBit) {
        // Bits are read most significant first, so x = 9 is bit 6 of byte 1. A set bit is white.
        to[x] = (from[x / 8] >> (7 - x % 8)) & 1 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
      } else {
        to[x] = qRgb(from[3 * x], from[3 * x + 1], from[3 * x + 2]);
      }
    }
  }
  return image;
}

}  // namespace tarvesh::testing
