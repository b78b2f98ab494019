/*
 * Drives the window through WindowHarness scripts and checks the layout sliders, the note spacing
 * labels, the duration switches and the guide marks. Most cases build a fresh window, run a script
 * of set, click or mousedown commands, and read the results back from the JSON that Dump, Control
 * and State return. The guide-mark tests also reach a LineMark directly to tie its Revision to its
 * ControlState.
 */
#include <gtest/gtest.h>
#include <QJsonArray>
#include <functional>

#include "app/form1.h"
#include "app/windowharness.h"
#include "kit/controlregistry.h"
#include "kit/controlstate.h"
#include "kit/linemark.h"

namespace tarvesh::testing {
namespace {

// Counts the Line2 marks whose dump entry says visible, over indices 0 to 888. A mark with no
// entry reads as hidden.
int ShownGuideMarks(WindowHarness& window) {
  const QJsonObject controls = window.Dump()["controls"].toObject();
  int shown = 0;
  for (int i = 0; i < 889; ++i)
    if (controls[QStringLiteral("Line2(%1)").arg(i)].toObject()["visible"].toBool()) ++shown;
  return shown;
}

struct SliderCase {
  const char* script;
  const char* caption;  // the label of the slider that was moved
  const char* text;
  // This width is also expected for Label1, with Line3 placed 14 less.
  int pageWidth;
};

// A slider change rewrites its caption with the row's prefix and lays the page out again.
const SliderCase kSliderCases[] = {
    {"set HScroll2(0) 124\n", "Label4(0)", "小节宽度 124", 1020},
    {"set HScroll2(1) 9\n", "Label4(1)", "第行小节数 9", 9 * 120 + 28},
    {"set HScroll2(2) 70\n", "Label4(2)", "行距 70", 988},
    {"set HScroll2(3) 24\n", "Label4(3)", "和弦距离 24", 988},
    {"set HScroll2(1) 4\nset HScroll2(0) 60\n", "Label4(0)", "小节宽度 60", 4 * 60 + 28},
};

TEST(LayoutSliders, ChangeRewritesCaptionAndResizesPage) {
  // Each case starts from a fresh window, so no slider value carries over. The last case sets four
  // bars before a width of 60, giving 4 × 60 + 28 = 268.
  for (const SliderCase& c : kSliderCases) {
    SCOPED_TRACE(c.script);
    WindowHarness window;
    ASSERT_EQ(window.Run(QString::fromUtf8(c.script)), 0) << window.LastError().toStdString();
    EXPECT_EQ(window.Control(c.caption)["text"].toString(), QString::fromUtf8(c.text));
    const QJsonObject page = window.Dump()["page"].toObject();
    EXPECT_EQ(page["width"].toInt(), c.pageWidth);
    EXPECT_EQ(window.Control("Label1")["width"].toInt(), c.pageWidth);
    // Line3 follows the page's right edge: a width of 1020 puts it at 1006.
    EXPECT_EQ(window.Control("Line3")["x1"].toInt(), c.pageWidth - 14);
  }
}

// The margin line that a right-click on the title moved shows whether the page was laid out.
TEST(LayoutSliders, SliderSetToItsValueDoesNotLayOutAgain) {
  WindowHarness window;
  // The right-click on the title at x 500 moves Line3 there. Both sliders are then set to the
  // values their captions show afterwards, so nothing is laid out again and Line3 stays at 500.
  ASSERT_EQ(window.Run("mousedown Label1 2 0 500 5\nset HScroll2(0) 120\nset HScroll2(1) 8\n"), 0);
  EXPECT_EQ(window.Control("Line3")["x1"].toInt(), 500);
  EXPECT_EQ(window.Control("Label4(0)")["text"].toString(), "小节宽度 120");
  EXPECT_EQ(window.Control("Label4(1)")["text"].toString(), "每行小节数 8");
  ASSERT_EQ(window.Run("set HScroll2(3) 24\n"), 0);
  // A real change lays the page out again, putting Line3 at 988 - 14 = 974, the page width of the
  // chord-distance case above.
  EXPECT_EQ(window.Control("Line3")["x1"].toInt(), 974);
}

struct SpacingCase {
  const char* label;
  int index;
  int clicks;
  const char* shown;
  double value;
};

// Both labels of a spacing step through 0 -> 0.5 -> 1 -> 0.
const SpacingCase kSpacingCases[] = {
    {"Label6(1)", 1, 1, "1", 1.0},   {"Label6(1)", 1, 2, "0", 0.0},
    {"Label6(1)", 1, 3, "0.5", 0.5}, {"Label6s(1)", 1, 1, "1", 1.0},
    {"Label6s(1)", 1, 2, "0", 0.0},  {"Label6s(1)", 1, 3, "0.5", 0.5},
    {"Label6(2)", 2, 1, "0.5", 0.5}, {"Label6(4)", 4, 1, "1", 1.0},
    {"Label6s(3)", 3, 3, "0", 0.0},
};

TEST(NoteSpacing, LabelsCycleTheValue) {
  // By the cases, indices 1 and 4 start at 0.5 and indices 2 and 3 at 0: one click on Label6(2)
  // gives 0.5, and three on Label6s(3) wrap back to 0. Either label moves the value, but the shown
  // text is always read from Label6s.
  for (const SpacingCase& c : kSpacingCases) {
    SCOPED_TRACE(QStringLiteral("%1 x%2").arg(c.label).arg(c.clicks).toStdString());
    WindowHarness window;
    QString script;
    for (int i = 0; i < c.clicks; ++i) script += QStringLiteral("click %1\n").arg(c.label);
    ASSERT_EQ(window.Run(script), 0) << window.LastError().toStdString();
    EXPECT_EQ(window.Control(QStringLiteral("Label6s(%1)").arg(c.index))["text"].toString(),
              QString::fromUtf8(c.shown));
    EXPECT_EQ(window.State()["NoteSpacing"].toArray()[c.index].toDouble(), c.value);
  }
}

struct SwitchCase {
  const char* script;
  // Expected values of Check5(0) to Check5(3) after the script.
  int on[4];
};

// The Esc key must always have a duration to step to: the last switch on cannot go off.
const SwitchCase kSwitchCases[] = {
    {"click Check5(1)\n", {1, 0, 0, 0}},
    {"click Check5(1)\nclick Check5(0)\n", {1, 0, 0, 0}},
    {"click Check5(2)\nclick Check5(1)\nclick Check5(0)\n", {0, 0, 1, 0}},
    {"click Check5(2)\nclick Check5(1)\nclick Check5(0)\nclick Check5(2)\n", {0, 0, 1, 0}},
    {"click Check5(3)\n", {1, 1, 0, 1}},
};

TEST(DurationSwitches, LastSwitchOnStaysOn) {
  // By the cases, Check5(0) and Check5(1) start on. Clicking (1) leaves (0) alone, so its click is
  // refused. When (2) is turned on first, (1) and (0) can both go off, and then (2) stays on.
  for (const SwitchCase& c : kSwitchCases) {
    SCOPED_TRACE(c.script);
    WindowHarness window;
    ASSERT_EQ(window.Run(QString::fromUtf8(c.script)), 0) << window.LastError().toStdString();
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(window.Control(QStringLiteral("Check5(%1)").arg(i))["value"].toInt(), c.on[i])
          << "Check5(" << i << ")";
  }
}

TEST(GuideMarks, SwitchHidesAndShowsTheMarksOfTheCurrentLayout) {
  WindowHarness window;
  ASSERT_EQ(window.Run("set HScroll2(1) 16\n"), 0);
  // At 16 bars per row, 16 × 33 = 528 marks are shown.
  EXPECT_EQ(ShownGuideMarks(window), 16 * 33);
  ASSERT_EQ(window.Run("set Check2 0\n"), 0);
  EXPECT_EQ(ShownGuideMarks(window), 0);
  // Hidden marks follow a slider change without showing up.
  ASSERT_EQ(window.Run("set HScroll2(2) 50\n"), 0);
  EXPECT_EQ(ShownGuideMarks(window), 0);
  ASSERT_EQ(window.Run("set Check2 1\n"), 0);
  // After row spacing 50, switching back on shows 640 = 16 × 40 marks, the layout made while they
  // were hidden.
  EXPECT_EQ(ShownGuideMarks(window), 640);
  const QJsonObject last = window.Control("Line2(639)");
  // The last mark lies at x = 16 × 120 + 14 = 1934 and y = 96 + 39 × 50 = 2046.
  EXPECT_EQ(last["x1"].toInt(), 16 * 120 + 14);
  EXPECT_EQ(last["y1"].toInt(), 96 + 39 * 50);
  ASSERT_EQ(window.Run("set HScroll2(1) 4\n"), 0);
  // Four bars per row leave 160 marks shown.
  EXPECT_EQ(ShownGuideMarks(window), 4 * 40);
}

// An undo step reads again only the marks whose revision moved since they were last read, so
// every change of what the window shows of a mark must move it.
TEST(GuideMarks, EveryChangeShownMovesTheRevision) {
  WindowHarness window;
  auto* mark = window.Form().Controls().Get<kit::LineMark>(QStringLiteral("Line2(0)"));
  ASSERT_NE(mark, nullptr);
  struct Change {
    const char* name;
    std::function<void()> apply;
  };
  // The changes run in order on the same mark, each starting from what the previous one left, so
  // "tagged again" replaces an existing tag.
  const Change changes[] = {
      {"the same line", [&] { mark->SetLine(mark->Line()); }},
      {"another line", [&] { mark->SetLine(mark->Line().translated(5, 0)); }},
      {"shown the same", [&] { mark->SetShown(mark->IsShown()); }},
      {"shown or hidden", [&] { mark->SetShown(!mark->IsShown()); }},
      {"tagged", [&] { mark->setProperty("tag", QStringLiteral("7")); }},
      {"tagged again", [&] { mark->setProperty("tag", QStringLiteral("8")); }},
      {"untagged", [&] { mark->setProperty("tag", QVariant()); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    const kit::ControlState before = kit::ControlState::Of(mark);
    const quint64 revision = mark->Revision();
    change.apply();
    // Only a change that ControlState sees must move the revision. Setting the same line or the
    // same shown state may leave it alone, and nothing is then checked.
    if (!(kit::ControlState::Of(mark) == before)) {
      EXPECT_NE(mark->Revision(), revision);
    }
  }
}

}  // namespace
}  // namespace tarvesh::testing
