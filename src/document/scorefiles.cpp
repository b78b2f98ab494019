/*
 * Carries out the journaled save of a score's two files and the reading that follows the journal.
 * The constructor works out all five paths once: the picture, its side file, a hidden
 * ".tarvesh-new" temporary beside each, and a hidden ".tarvesh-journal" beside the picture.
 * ReadPair takes a temporary instead of the real file only when the journal is whole and that
 * temporary exists. Save runs Recover before it writes, so a save that died is finished or cleared
 * away before its temporaries are written again. Renames, unlinks and the journal's writes go
 * through FileCalls::Current(), while Exists and OtherPictureOfSide call lstat directly.
 */
#include "document/scorefiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "document/datsidefile.h"
#include "document/filecalls.h"
#include "document/pagepicture.h"
#include "document/regularfile.h"
#include "document/safefile.h"

namespace tarvesh::document {

namespace {

const QString kPictureSuffix = QStringLiteral(".bmp");
constexpr qint64 kMaxJournalBytes = 4096;

// POSIX calls take the path in the local file-name encoding.
QByteArray Native(const QString& path) {
  return QFile::encodeName(path);
}

// lstat rather than stat: a link counts as present even when what it names is gone, so a link left
// as a temporary is still found and removed.
bool Exists(const QString& path) {
  struct stat status;
  return ::lstat(Native(path).constData(), &status) == 0;
}

// A hidden file beside `path`: ".NAME" + `suffix`.
QString Beside(const QString& path, const QString& suffix) {
  // For example "/a/song.bmp" with ".tarvesh-new" gives "/a/.song.bmp.tarvesh-new".
  const QFileInfo info(path);
  return info.dir().filePath(u'.' + info.fileName() + suffix);
}

}  // namespace

// The side file's temporary lies beside the side file, not beside the picture.
ScoreFiles::ScoreFiles(const QString& picturePath)
    : picture_(picturePath),
      side_(DatSideFile::PathFor(picturePath)),
      newPicture_(Beside(picture_, QStringLiteral(".tarvesh-new"))),
      newSide_(Beside(side_, QStringLiteral(".tarvesh-new"))),
      journal_(Beside(picture_, QStringLiteral(".tarvesh-journal"))) {}

// The name must be longer than the suffix: a file named just ".bmp" has no stem and is refused.
bool ScoreFiles::IsPicturePath(const QString& path) {
  return path.endsWith(kPictureSuffix, Qt::CaseInsensitive) &&
         QFileInfo(path).fileName().size() > kPictureSuffix.size();
}

QString ScoreFiles::PicturePathFor(const QString& chosen) {
  // For example "song" becomes "song.bmp", and "song.BMP" is kept as it is.
  return IsPicturePath(chosen) ? chosen : chosen + kPictureSuffix;
}

std::optional<QString> ScoreFiles::OtherPictureOfSide() const {
  // Drops the last three characters, the "bmp" of a picture path, and keeps the dot.
  const QString stem = picture_.chopped(3);
  struct stat mine;
  const bool haveMine = ::stat(Native(picture_).constData(), &mine) == 0;
  // Every spelling of "bmp" but this picture's own, found by its own name so that a folder that
  // ignores case finds this picture and is told apart by the file it is.
  for (int spelling = 0; spelling < 8; ++spelling) {
    QString suffix = QStringLiteral("bmp");
    // Each bit of `spelling` capitalises one letter: 5 sets bits 0 and 2, giving "BmP". The eight
    // values cover every spelling.
    for (int letter = 0; letter < 3; ++letter)
      if (spelling & (1 << letter)) suffix[letter] = suffix[letter].toUpper();
    const QString other = stem + suffix;
    if (other == picture_) continue;
    struct stat status;
    if (::lstat(Native(other).constData(), &status) != 0) continue;
    // Same device and inode: a folder that ignores case has led back to this very picture.
    if (haveMine && status.st_dev == mine.st_dev && status.st_ino == mine.st_ino) continue;
    return other;
  }
  return std::nullopt;
}

QByteArray ScoreFiles::JournalText() const {
  // Only file names are written. Reading compares the whole text, so a journal counts only when
  // every byte down to "end\n" was written, and only for this pair.
  return QStringLiteral("tarvesh score save\n%1 %2\n%3 %4\nend\n")
      .arg(QFileInfo(newPicture_).fileName(), QFileInfo(picture_).fileName(),
           QFileInfo(newSide_).fileName(), QFileInfo(side_).fileName())
      .toUtf8();
}

bool ScoreFiles::JournalWhole() const {
  // A journal cut short by a dying save is no journal: that save never began its renames.
  const std::optional<QByteArray> text = ReadRegularFile(journal_, kMaxJournalBytes, nullptr);
  return text && *text == JournalText();
}

template <typename Picture, typename ReadPicture>
std::optional<std::pair<Picture, QByteArray>> ScoreFiles::ReadPair(ReadPicture readPicture,
                                                                   FileError* error) const {
  if (!IsPicturePath(picture_)) {
    if (error) *error = FileError::Of(picture_, FileError::Problem::kNotScoreName);
    return std::nullopt;
  }
  const bool saved = JournalWhole();
  // Before a whole journal, temporaries are unfinished writes, and the old files remain the score.
  const QString picture = saved && Exists(newPicture_) ? newPicture_ : picture_;
  const QString side = saved && Exists(newSide_) ? newSide_ : side_;
  // Errors name the files the user knows, never the temporaries.
  auto fail = [&](FileError why,
                  const QString& known) -> std::optional<std::pair<Picture, QByteArray>> {
    why.path = known;
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  FileError why;
  std::optional<Picture> read = readPicture(picture, &why);
  if (!read) return fail(why, picture_);
  QByteArray sideBytes;
  if (std::optional<QByteArray> bytes = ReadRegularFile(side, DatSideFile::kMaxFileBytes, &why)) {
    sideBytes = std::move(*bytes);
  } else if (why.problem != FileError::Problem::kSystem || why.systemError != ENOENT) {
    return fail(why, side_);
  }
  return std::pair{std::move(*read), std::move(sideBytes)};
}

std::optional<ScoreFiles::Contents> ScoreFiles::Read(FileError* error) const {
  // Read and ReadHead differ only in how the picture is read: whole, or just its size.
  auto pair = ReadPair<BmpPicture>(
      [](const QString& path, FileError* why) { return ReadPagePicture(path, why); }, error);
  if (!pair) return std::nullopt;
  return Contents{std::move(pair->first), std::move(pair->second)};
}

std::optional<ScoreFiles::Head> ScoreFiles::ReadHead(FileError* error) const {
  auto pair = ReadPair<QSize>(
      [](const QString& path, FileError* why) { return ReadPagePictureSize(path, why); }, error);
  if (!pair) return std::nullopt;
  return Head{pair->first, std::move(pair->second)};
}

std::optional<FileError> ScoreFiles::Save(const QImage& picture, const QByteArray& side,
                                          std::span<const int> inkEnds) const {
  // Every refusal comes before anything is written.
  if (!IsPicturePath(picture_)) return FileError::Of(picture_, FileError::Problem::kNotScoreName);
  if (auto refused = SafeFile::CheckTarget(picture_)) return refused;
  if (auto refused = SafeFile::CheckTarget(side_)) return refused;
  if (const std::optional<QString> other = OtherPictureOfSide())
    return FileError::Of(side_, FileError::Problem::kOtherScore, *other);
  // Recover runs before the temporaries are written. A whole journal left by a dead save would
  // otherwise make these unfinished temporaries count as the score. It also lets WriteJournal
  // create its file afresh.
  if (auto failed = Recover()) return failed;

  {
    // The pixels go to the temporary, not over the picture. The rename waits until the journal is
    // written.
    SafeFile file(picture_, newPicture_);
    if (!file.open(QIODevice::WriteOnly)) return file.Error();
    if (!EncodePagePicture(picture, file, inkEnds))
      return file.Error().value_or(FileError::System(picture_, EIO));
    if (auto failed = file.Finish()) return failed;
  }
  {
    SafeFile file(side_, newSide_);
    std::optional<FileError> failed;
    if (!file.open(QIODevice::WriteOnly)) {
      failed = file.Error();
    } else {
      file.write(side);
      failed = file.Finish();
    }
    // No journal exists yet, so removing both temporaries leaves the old pair untouched.
    if (failed) {
      RemoveTemporaries();
      return failed;
    }
  }
  if (auto failed = WriteJournal()) {
    // A partly written journal is removed along with the temporaries.
    FileCalls::Current().Unlink(Native(journal_).constData());
    RemoveTemporaries();
    return failed;
  }
  // From here on the new pair is the score.
  FileCalls& calls = FileCalls::Current();
  if (calls.Rename(Native(newPicture_).constData(), Native(picture_).constData()) != 0) {
    const int error = errno;
    // Nothing was replaced yet: undone, the old pair stays the score.
    calls.Unlink(Native(journal_).constData());
    RemoveTemporaries();
    return FileError::System(picture_, error);
  }
  // The picture has already been replaced, so the pair is kept by the journal rather than undone.
  if (calls.Rename(Native(newSide_).constData(), Native(side_).constData()) != 0) {
    // The journal stays: reading takes the new side file from its temporary, and the next save
    // finishes the rename.
    return FileError::System(side_, errno);
  }
  // The renames must be on disk before the journal goes. Otherwise a crash could keep the removal
  // and lose a rename, leaving a mixed pair.
  if (auto failed = SafeFile::SyncFolderOf(picture_)) return failed;
  calls.Unlink(Native(journal_).constData());
  // A second sync makes the journal's removal last.
  return SafeFile::SyncFolderOf(picture_);
}

std::optional<FileError> ScoreFiles::Recover() const {
  FileCalls& calls = FileCalls::Current();
  // A whole journal means the new pair is the score: whichever temporaries remain are renamed into
  // place.
  if (JournalWhole()) {
    if (Exists(newPicture_) &&
        calls.Rename(Native(newPicture_).constData(), Native(picture_).constData()) != 0)
      return FileError::System(picture_, errno);
    if (Exists(newSide_) &&
        calls.Rename(Native(newSide_).constData(), Native(side_).constData()) != 0)
      return FileError::System(side_, errno);
    if (auto failed = SafeFile::SyncFolderOf(picture_)) return failed;
  } else {
    RemoveTemporaries();
  }
  // A journal is removed whether whole or cut short, and so is one left after a save whose renames
  // had all ended.
  if (Exists(journal_)) {
    if (calls.Unlink(Native(journal_).constData()) != 0) return FileError::System(picture_, errno);
    return SafeFile::SyncFolderOf(picture_);
  }
  return std::nullopt;
}

std::optional<FileError> ScoreFiles::WriteJournal() const {
  FileCalls& calls = FileCalls::Current();
  // O_EXCL fails on any existing journal. Recover, run first by Save, has removed one left over.
  const int fd =
      calls.Open(Native(journal_).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return FileError::System(picture_, errno);
  const QByteArray text = JournalText();
  int error = calls.WriteAll(fd, text.constData(), size_t(text.size()));
  if (error == 0 && calls.Sync(fd) != 0) error = errno;
  // The first error is kept. A failure to close is reported only when writing and syncing
  // succeeded.
  if (calls.Close(fd) != 0 && error == 0) error = errno;
  if (error != 0) return FileError::System(picture_, error);
  // The folder sync makes the journal's own entry last before any rename relies on it.
  return SafeFile::SyncFolderOf(picture_);
}

void ScoreFiles::RemoveTemporaries() const {
  FileCalls& calls = FileCalls::Current();
  // Failures to unlink are ignored: a temporary left behind is cleared by the next Recover.
  for (const QString& path : {newPicture_, newSide_})
    if (Exists(path)) calls.Unlink(Native(path).constData());
}

}  // namespace tarvesh::document
