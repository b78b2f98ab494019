/*
 * Turns typed text and keys into lyric syllables under the notes of page lines while the checkable
 * lyrics button is on. The caret lives in the shared WindowState. LyricsTop is the line's top, 0
 * or less when no line is chosen. LyricsVerse is the verse row, counted from 1. LyricsNote is the
 * item index of the note the next syllable goes under, or -1 past the line's last note.
 * LyricsWordOpen marks a word that still takes letters. Each edit copies the document's
 * LyricSheet, changes the copy and sets it back. MakeRoom then widens crowded lines, CheckRoom
 * warns about line spacing, and Follow moves lyrics after page edits collected by PageChanged.
 */
#include "input/lyricsinput.h"

#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <climits>

#include "engine/virtualkey.h"
#include "kit/controlregistry.h"
#include "kit/dialogs.h"
#include "kit/pagecanvas.h"
#include "kit/windowstate.h"
#include "lyrics/lyricslayout.h"
#include "lyrics/syllablestarts.h"
#include "lyrics/wordroom.h"
#include "page/geometry.h"
#include "page/scorepage.h"
#include "score/scoredocument.h"

namespace tarvesh::input {

namespace {

namespace vk = engine::vk;
using lyrics::LyricSheet;

// The button's place in the command column: right of the line spacing's caption, as the words
// need room between the lines.
constexpr QRect kButtonBox(72, 318, 57, 17);
const QColor kCaretColour(0, 128, 128);
const QColor kComposingColour(96, 96, 96);
const QString kHint = QStringLiteral("提示");
// Bound on the rectangles kept between two calls of Follow.
constexpr size_t kMostChanges = 4096;

enum class CharKind { kBlank, kHyphen, kPeriod, kSyllable, kWord, kMark };

// How one character of typed text counts: a Hanzi (and kana and Hangul) is a syllable of its
// own, letters and figures make words, punctuation goes with the syllable before it.
CharKind KindOf(char32_t c) {
  if (QChar::isSpace(c)) return CharKind::kBlank;
  if (c == U'-') return CharKind::kHyphen;
  // Both the ASCII and the full-width period count.
  if (c == U'.' || c == U'．') return CharKind::kPeriod;
  if (lyrics::IsOwnSyllable(c)) return CharKind::kSyllable;
  const QChar::Category category = QChar::category(c);
  // Letters, figures, combining marks and apostrophes continue a word, so "don't" stays one
  // syllable.
  if (QChar::isLetterOrNumber(c) || category == QChar::Mark_NonSpacing ||
      category == QChar::Mark_SpacingCombining || c == U'\'' || c == U'’')
    return CharKind::kWord;
  return CharKind::kMark;
}

bool AllDigits(const QString& text) {
  // An empty text is no verse number.
  return !text.isEmpty() &&
         std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

}  // namespace

// The button belongs to the command column and is listed among its controls.
LyricsInput::LyricsInput(const Context& context)
    : QObject(context.commandColumn),
      context_(context),
      button_(new QPushButton(QStringLiteral("歌词"), context.commandColumn)) {
  button_->setObjectName(QStringLiteral("Command24"));
  button_->setGeometry(kButtonBox);
  button_->setCheckable(true);
  context_.controls.Add(button_);
  // Checked and cleared by a person, or by an edit taken back: the page takes text or keys.
  connect(button_, &QPushButton::toggled, this, [this](bool on) {
    context_.canvas->SetTextEntry(on);
    ShowCaret();
  });
  // clicked comes only from a person, so only then is the caret placed or the open word closed. A
  // toggle made by an undo leaves the caret state alone.
  connect(button_, &QPushButton::clicked, this, [this](bool on) {
    SetMode(on);
    context_.focusPage();
  });
  // Any change to the lyrics, typed or undone, places the caret again and repaints the page.
  connect(&context_.document, &score::ScoreDocument::LyricsChanged, this, [this] {
    ShowCaret();
    context_.canvas->update();
  });
}

bool LyricsInput::IsOn() const {
  return button_->isChecked();
}

void LyricsInput::SetMode(bool on) {
  if (!on) {
    CloseWord();
    return;
  }
  // Turned on, the caret goes to the line at the page cursor, after the words already in the
  // current row.
  ChooseLine(int(context_.page.CursorTop()), kAfterWords);
  ShowCaret();
}

void LyricsInput::ChooseLine(int top, int pointedLeft) {
  kit::WindowState& w = context_.window;
  w.LyricsWordOpen = 0;
  Line line = Read(top);
  // When the line asked for has no notes, the first line in `lineTops` that has them is taken, and
  // the pointed place is dropped.
  if (line.starts.empty()) {
    const std::vector<int> tops = context_.lineTops();
    for (int t : tops) {
      line = Read(t);
      if (!line.starts.empty()) break;
    }
    pointedLeft = kAfterWords;
  }
  // 0 marks that no line on the page has notes.
  w.LyricsTop = line.starts.empty() ? 0 : line.top;
  w.LyricsNote = AfterWords(line);
  // A note pointed at takes the next syllable, whatever lies before it.
  if (pointedLeft != kAfterWords) {
    // The first syllable start whose note ends right of the pointed place. With notes at 100 and
    // 130, each 20 wide, a point at 125 picks the second, since the first ends at 120.
    const auto at = std::find_if(line.starts.begin(), line.starts.end(), [&](int item) {
      return line.items[size_t(item)].left + line.items[size_t(item)].width > pointedLeft;
    });
    // A point right of every note leaves the caret after the line.
    w.LyricsNote = at == line.starts.end() ? -1 : *at;
  }
}

LyricsInput::Line LyricsInput::Current() const {
  const int top = context_.window.LyricsTop;
  // With no line chosen, nothing is read and the line is empty.
  return top <= 0 ? Line{top, {}, {}} : Read(top);
}

LyricsInput::Line LyricsInput::Read(int top) const {
  Line line{top, lyrics::NoteItems(context_.readLine(top)), {}};
  line.starts = lyrics::SyllableStarts(line.items);
  return line;
}

int LyricsInput::Row() const {
  // Clamped to 1 to kVerseRows, then made an index from 0.
  return std::clamp(context_.window.LyricsVerse, 1, lyrics::kVerseRows) - 1;
}

int LyricsInput::AfterWords(const Line& line) const {
  const lyrics::LyricLine* words = context_.document.Lyrics().LineAt(line.top);
  const auto& syllables =
      words ? words->rows[size_t(Row())].syllables : std::vector<lyrics::Syllable>{};
  // An empty row starts at the line's first note. A line without notes gives -1.
  if (syllables.empty()) return line.starts.empty() ? -1 : line.starts.front();
  // Just after the row's last syllable. When that syllable sits on the last start, this is -1.
  return NextStart(line, syllables.back().item);
}

int LyricsInput::NextStart(const Line& line, int item) {
  // The first start strictly after `item`. With starts {0, 2, 5}, item 2 gives 5, and item 5 gives
  // -1.
  const auto at = std::upper_bound(line.starts.begin(), line.starts.end(), item);
  return at == line.starts.end() ? -1 : *at;
}

int LyricsInput::PreviousStart(const Line& line, int item) {
  // -1, past the line, counts as after every item, so it gives the last start. With {0, 2, 5}, -1
  // gives 5, 2 gives 0, and 0 gives -1.
  const auto at = std::lower_bound(line.starts.begin(), line.starts.end(),
                                   item < 0 ? int(line.items.size()) : item);
  return at == line.starts.begin() ? -1 : *(at - 1);
}

bool LyricsInput::GoToNextLine() {
  kit::WindowState& w = context_.window;
  // The first top below the current line that has notes. The tops are taken in ascending order, as
  // CheckRoom's upper_bound on them also needs.
  for (int top : context_.lineTops()) {
    if (top <= w.LyricsTop) continue;
    const Line line = Read(top);
    if (line.starts.empty()) continue;
    w.LyricsTop = top;
    w.LyricsNote = AfterWords(line);
    // On a line whose row is already filled to its last note, the caret starts at the line's first
    // note.
    if (w.LyricsNote < 0) w.LyricsNote = line.starts.front();
    w.LyricsWordOpen = 0;
    return true;
  }
  return false;
}

bool LyricsInput::KeyDown(int keyCode, int shift) {
  // Ctrl and Alt combinations are left to the caller. A true return means the key was used here.
  if (!IsOn() || (shift & (vk::kCtrlBit | vk::kAltBit))) return false;
  kit::WindowState& w = context_.window;
  switch (keyCode) {
    case vk::kSpace:
      Skip();
      break;
    case vk::kBackspace:
      Backspace();
      break;
    case vk::kEnter:
      CloseWord();
      if (!GoToNextLine()) context_.dialogs.Beep();
      break;
    case vk::kUp:
    case vk::kDown: {
      CloseWord();
      w.LyricsVerse =
          std::clamp(w.LyricsVerse + (keyCode == vk::kUp ? -1 : 1), 1, lyrics::kVerseRows);
      w.LyricsNote = AfterWords(Current());
      break;
    }
    case vk::kLeft:
    case vk::kRight: {
      CloseWord();
      const Line line = Current();
      const int to =
          keyCode == vk::kLeft ? PreviousStart(line, w.LyricsNote) : NextStart(line, w.LyricsNote);
      // Left at the first syllable stays where it is. Right past the last one leaves the caret
      // after the line.
      if (to >= 0 || keyCode == vk::kRight) w.LyricsNote = to;
      break;
    }
    case vk::kEsc:
      // Stops playback, as everywhere.
      return false;
    default:
      // Every other key is no note in lyrics mode.
      return true;
  }
  ShowCaret();
  return true;
}

void LyricsInput::Type(const QString& text) {
  if (!IsOn()) return;
  // One call per code point, so a character outside the BMP is not split into halves.
  for (const char32_t c : text.toUcs4()) TypeCharacter(QString::fromUcs4(&c, 1));
  ShowCaret();
  CheckRoom();
}

void LyricsInput::TypeCharacter(const QString& character) {
  kit::WindowState& w = context_.window;
  switch (KindOf(character.toUcs4().front())) {
    case CharKind::kBlank:
      Skip();
      break;
    case CharKind::kHyphen: {
      // A hyphen ends the word being typed, or carries a finished syllable on.
      const bool open = w.LyricsWordOpen;
      if (AppendToLast(character) && open) CloseWord();
      break;
    }
    case CharKind::kPeriod: {
      // "1." before a row's first syllable is the verse number.
      const Line line = Current();
      const lyrics::LyricLine* words = context_.document.Lyrics().LineAt(line.top);
      const lyrics::VerseRow* row = words ? &words->rows[size_t(Row())] : nullptr;
      // Typing "1" opens a word holding "1" under the row's first note. The following "." clears
      // that syllable, makes "1." the row's number and puts the caret back on the same note. This
      // happens only while the row has that one syllable and no number yet.
      if (w.LyricsWordOpen && row && row->syllables.size() == 1 && row->number.isEmpty() &&
          AllDigits(row->syllables.front().text)) {
        LyricSheet sheet = context_.document.Lyrics();
        const lyrics::Syllable number = row->syllables.front();
        sheet.SetSyllable(line.top, line.items, Row(), number.item, QString());
        sheet.SetNumber(line.top, line.items, Row(), number.text + QStringLiteral("."));
        context_.document.SetLyrics(sheet);
        w.LyricsNote = number.item;
        w.LyricsWordOpen = 0;
      } else {
        // Any other period ends the syllable before it, as punctuation does.
        AppendToLast(character);
      }
      break;
    }
    case CharKind::kSyllable:
      // A Hanzi closes any open word, takes a note of its own, and the caret moves on to the next
      // note.
      CloseWord();
      if (Place(character)) Skip();
      break;
    case CharKind::kWord:
      // A letter joins the open word. When there is none, or it cannot be joined, the letter
      // starts a new syllable that stays open.
      if (!w.LyricsWordOpen || !AppendToLast(character)) {
        if (Place(character)) w.LyricsWordOpen = 1;
      }
      break;
    case CharKind::kMark:
      // A mark with no syllable before it is dropped.
      AppendToLast(character);
      break;
  }
}

bool LyricsInput::Place(const QString& text) {
  kit::WindowState& w = context_.window;
  Line line = Current();
  // A caret that is not on a syllable start is moved before anything is placed.
  if (w.LyricsNote < 0 ||
      !std::binary_search(line.starts.begin(), line.starts.end(), w.LyricsNote)) {
    if (line.top <= 0)
      ChooseLine(int(context_.page.CursorTop()), kAfterWords);
    else if (w.LyricsNote >= 0)
      w.LyricsNote = NextStart(line, w.LyricsNote);
    // Past the line's last note the words go on under the next line.
    if (w.LyricsTop > 0 && w.LyricsNote < 0) GoToNextLine();
    line = Current();
    if (w.LyricsNote < 0 || line.starts.empty()) {
      context_.dialogs.Beep();
      return false;
    }
  }
  // Placed on the current verse row under the caret's note.
  Changed(line, Row(), w.LyricsNote, text);
  return true;
}

bool LyricsInput::AppendToLast(const QString& text) {
  kit::WindowState& w = context_.window;
  const Line line = Current();
  const lyrics::LyricLine* words = context_.document.Lyrics().LineAt(line.top);
  if (!words) return false;
  const auto& syllables = words->rows[size_t(Row())].syllables;
  // The open word lies under the cursor; a finished syllable before it.
  const int limit = w.LyricsWordOpen ? w.LyricsNote : w.LyricsNote < 0 ? INT_MAX : w.LyricsNote - 1;
  const auto last = std::find_if(syllables.rbegin(), syllables.rend(),
                                 [limit](const lyrics::Syllable& s) { return s.item <= limit; });
  // False when no syllable lies at or before the limit, so the caller can place the text as a new
  // syllable.
  if (last == syllables.rend()) return false;
  Changed(line, Row(), last->item, last->text + text);
  return true;
}

void LyricsInput::CloseWord() {
  kit::WindowState& w = context_.window;
  if (!w.LyricsWordOpen) return;
  w.LyricsWordOpen = 0;
  // The caret leaves the finished word's note for the next start.
  w.LyricsNote = NextStart(Current(), w.LyricsNote);
}

void LyricsInput::Skip() {
  kit::WindowState& w = context_.window;
  // With a word open, a space only closes it and does not skip a further note.
  if (w.LyricsWordOpen) {
    CloseWord();
    return;
  }
  const Line line = Current();
  // Past the last note, a space goes on to the next line.
  if (w.LyricsNote < 0 || line.starts.empty()) {
    if (!GoToNextLine()) context_.dialogs.Beep();
    return;
  }
  // The note passed over stays empty.
  w.LyricsNote = NextStart(line, w.LyricsNote);
}

void LyricsInput::Backspace() {
  kit::WindowState& w = context_.window;
  const Line line = Current();
  const LyricSheet& sheet = context_.document.Lyrics();
  const lyrics::LyricLine* words = sheet.LineAt(line.top);
  // The same limit as AppendToLast. The syllable found is cleared and the caret goes to its note,
  // so the next letters take its place.
  const int limit = w.LyricsWordOpen ? w.LyricsNote : w.LyricsNote < 0 ? INT_MAX : w.LyricsNote - 1;
  w.LyricsWordOpen = 0;
  if (words) {
    const lyrics::VerseRow& row = words->rows[size_t(Row())];
    const auto last = std::find_if(row.syllables.rbegin(), row.syllables.rend(),
                                   [limit](const lyrics::Syllable& s) { return s.item <= limit; });
    if (last != row.syllables.rend()) {
      w.LyricsNote = last->item;
      Changed(line, Row(), last->item, QString());
      return;
    }
    // A row with no syllables left loses its verse number next.
    if (!row.number.isEmpty()) {
      LyricSheet changed = sheet;
      changed.SetNumber(line.top, line.items, Row(), QString());
      context_.document.SetLyrics(changed);
      return;
    }
  }
  // Nothing left on this line: the last syllable of the row on a line above.
  for (auto above = sheet.Lines().rbegin(); above != sheet.Lines().rend(); ++above) {
    // Rows above are searched from the end of the sheet's lines for one whose current row has
    // syllables.
    if (above->top >= line.top || above->rows[size_t(Row())].syllables.empty()) continue;
    w.LyricsTop = above->top;
    // Setting -1 makes the repeated Backspace take that row's last syllable. It ends there because
    // the row is known to have syllables.
    w.LyricsNote = -1;
    Backspace();
    return;
  }
  context_.dialogs.Beep();
}

void LyricsInput::Changed(const Line& line, int row, int item, const QString& text) {
  LyricSheet sheet = context_.document.Lyrics();
  sheet.SetSyllable(line.top, line.items, row, item, text);
  // A syllable taken back leaves its room: the line does not jump while words are corrected.
  const bool crowded = !text.isEmpty() && MakeRoom(sheet, line.top);
  context_.document.SetLyrics(sheet);
  // Shown only when MakeRoom reports a line that has just become crowded.
  if (crowded) SayCrowded();
}

bool LyricsInput::MakeRoom(LyricSheet& sheet, int top) {
  const lyrics::LyricLine* words = sheet.LineAt(top);
  if (!words) return false;
  // The plan for the line, worked out with the page, its reader and the slur arc.
  const lyrics::RoomPlan plan =
      lyrics::MakeRoomForWords(context_.page, context_.reader(), context_.slurArc,
                               context_.readLine(top), lyrics::LyricsLayout(sheet), *words);
  if (!plan.steps.empty()) {
    int editLeft = INT_MAX;
    for (const lyrics::Widening& step : plan.steps) editLeft = std::min(editLeft, step.x);
    // The lyrics follow the notes from the leftmost widening. The line is read again, so Follow
    // sees the notes as they stand after the plan.
    sheet.Follow(top, Read(top).items, editLeft);
  }
  if (plan.fits) {
    // A line that fits again is forgotten, so crowding it later warns once more.
    crowdedLines_.erase(top);
    return false;
  }
  // True only the first time a line fails to fit; a repeated failure stays silent.
  return crowdedLines_.insert(top).second;
}

void LyricsInput::SayCrowded() {
  context_.dialogs.Message(
      QStringLiteral("这一行的歌词太宽，音符排不开：请加大小节宽度，或把歌词字号调小。"), kHint);
}

void LyricsInput::MakeRoomEverywhere() {
  LyricSheet sheet = context_.document.Lyrics();
  // The tops are copied first, because MakeRoom may change the sheet's lines while they are
  // walked.
  std::vector<int> tops;
  for (const lyrics::LyricLine& line : sheet.Lines()) tops.push_back(line.top);
  bool crowded = false;
  // Every line gets its room, and the message is shown at most once.
  for (int top : tops) crowded |= MakeRoom(sheet, top);
  context_.document.SetLyrics(sheet);
  if (crowded) SayCrowded();
  CheckRoom();
}

void LyricsInput::Pointed() {
  if (!IsOn()) return;
  // The caret goes under the note at the pointed place.
  ChooseLine(int(context_.page.CursorTop()), int(context_.page.CursorLeft()));
  ShowCaret();
}

void LyricsInput::PageChanged(const QRect& rect) {
  // A long run of changes without an edit ending (a batch export) is kept as one.
  if (changed_.size() >= kMostChanges) {
    QRect all;
    // Merged into one bounding rectangle. A 4097th change therefore leaves two: the merged
    // rectangle and the new one.
    for (const QRect& r : changed_) all |= r;
    changed_.assign(1, all);
  }
  changed_.push_back(rect);
}

void LyricsInput::Follow() {
  if (changed_.empty()) return;
  const std::vector<QRect> changed = std::move(changed_);
  // A vector that has been moved from holds no promised contents, so it is cleared before the next
  // changes arrive.
  changed_.clear();
  LyricSheet sheet = context_.document.Lyrics();
  bool moved = false;
  // The document's lines are walked while the copy is changed.
  for (const lyrics::LyricLine& line : context_.document.Lyrics().Lines()) {
    // A line's lyrics band spans the page's width and one cell's height, starting at the line's
    // top.
    const QRect band(0, line.top, context_.page.Width(), page::kCellHeight);
    int editLeft = INT_MAX;
    for (const QRect& rect : changed)
      if (rect.intersects(band)) editLeft = std::min(editLeft, rect.left());
    if (editLeft == INT_MAX) continue;
    // The notes are read as the page stands after the edits.
    moved |= sheet.Follow(line.top, lyrics::NoteItems(context_.readLine(line.top)), editLeft);
  }
  if (moved) context_.document.SetLyrics(sheet);
}

// Each line's room is the distance to the next line top, or the line spacing for the last line.
// The largest spacing wanted beyond that room is the one reported. For example, with line tops at
// 100 and 160 and 80 wanted, the room is 60, so 80 is named. A later need of 80 again stays
// silent, and one of 90 warns.
void LyricsInput::CheckRoom() {
  const LyricSheet& sheet = context_.document.Lyrics();
  const lyrics::LyricsLayout layout(sheet);
  const std::vector<int> tops = context_.lineTops();
  const int spacing = context_.document.Get(score::ScoreDocument::kLineSpacing);
  int needed = 0;
  int rows = 0;
  for (const lyrics::LyricLine& line : sheet.Lines()) {
    const auto below = std::upper_bound(tops.begin(), tops.end(), line.top);
    const int room = below == tops.end() ? spacing : *below - line.top;
    const int wanted = layout.SpacingFor(line.RowsUsed());
    if (wanted > room && wanted > needed) {
      needed = wanted;
      rows = line.RowsUsed();
    }
  }
  if (needed == 0) {
    // When everything fits, the warning is armed again.
    warnedSpacing_ = 0;
    return;
  }
  if (needed <= warnedSpacing_) return;
  warnedSpacing_ = needed;
  const int most = score::ScoreDocument::kValueRanges[score::ScoreDocument::kLineSpacing].max;
  // A need beyond the largest allowed spacing asks for a smaller font instead.
  const QString text =
      needed <= most
          ? QStringLiteral("%1 行歌词在行与行之间放不下，行距设为 %2 才放得下。")
                .arg(rows)
                .arg(needed)
          : QStringLiteral("%1 行歌词在行与行之间放不下，行距最大 %2 也放不下，请把歌词字号调小。")
                .arg(rows)
                .arg(most);
  context_.dialogs.Message(text, kHint);
}

void LyricsInput::ShowCaret() {
  const kit::WindowState& w = context_.window;
  QRect caret;
  // A caret only while on, with a line chosen and a note set. The index is checked against the
  // line as it is read now.
  if (IsOn() && w.LyricsTop > 0 && w.LyricsNote >= 0) {
    const std::vector<lyrics::NoteItem> items = Read(w.LyricsTop).items;
    if (w.LyricsNote < int(items.size()))
      caret = lyrics::LyricsLayout(context_.document.Lyrics())
                  .SlotBox(items[size_t(w.LyricsNote)], w.LyricsTop, Row());
  }
  context_.canvas->SetCaret(caret);
}

void LyricsInput::Paint(QPainter& painter) const {
  const lyrics::LyricsLayout layout(context_.document.Lyrics());
  layout.Draw(painter);
  const QRect caret = context_.canvas->Caret();
  if (!IsOn() || caret.isEmpty()) return;
  // The caret is a 2-pixel bar under the syllable's box.
  painter.fillRect(caret.left(), caret.bottom() + 1, caret.width(), 2, kCaretColour);
  const QString composing = context_.canvas->Composing();
  if (composing.isEmpty()) return;
  painter.setFont(layout.Font());
  painter.setPen(kComposingColour);
  // Text still being composed, as the canvas holds it, is drawn grey on the caret's baseline.
  painter.drawText(caret.topLeft() + QPoint(0, QFontMetrics(layout.Font()).ascent()), composing);
}

}  // namespace tarvesh::input
