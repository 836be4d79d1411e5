// Combo box, list box, trackbar, tab control and buttons: their notifications reach the dialog
// procedure when a person acts, and not when the program changes them.
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/drawing.h"
#include "platform/ui/testing.h"
#include "ui_fixture.h"

namespace {

// Control ids shared by the template below, the lookups through item() and the notification
// checks; the group box uses the literal id 999 and is looked up only for its text.
constexpr unsigned kDirection = 1003, kSearch = 1060, kList = 1054, kVolume = 1011, kTab = 1029, kSpeak = 1004,
                   kRadioA = 1000, kRadioB = 1001, kArrow = 1005;

// Fixture that builds one dialog holding every control under test and records, through its dialog
// procedure, what each control tells the dialog; the tests then drive the controls either by
// program messages or through ui::testing input, and compare the records.
class ControlsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ui::DialogTemplate t;
    t.caption = u"controls";
    t.cx = 160;
    t.cy = 200;
    // Each item gives class, text, id, style and a rectangle as x, y, width, height; the two radio
    // buttons form one group because the first carries kWsGroup, so checking one clears the other
    // in the button test.
    t.items = {
        {u"ComboBox", u"", kDirection, ui::kWsVisible | ui::kCbsDropDownList, 2, 2, 40, 60},
        {u"ComboBox", u"", kSearch, ui::kWsVisible | ui::kCbsDropDown, 50, 2, 80, 60},
        {u"ListBox", u"", kList, ui::kWsVisible | ui::kWsVScroll | ui::kWsHScroll, 2, 20, 100, 60},
        {u"msctls_trackbar32", u"", kVolume, ui::kWsVisible, 2, 90, 100, 14},
        {u"SysTabControl32", u"", kTab, ui::kWsVisible, 2, 110, 100, 14},
        {u"Button", u"朗読", kSpeak, ui::kWsVisible, 110, 20, 40, 14},
        {u"Button", u"文字セット", 999, ui::kWsVisible | ui::kBsGroupBox, 104, 40, 54, 40},
        {u"Button", u"簡体字", kRadioA, ui::kWsVisible | ui::kWsGroup | ui::kBsAutoRadioButton, 106, 50, 50, 10},
        {u"Button", u"繁体字", kRadioB, ui::kWsVisible | ui::kBsAutoRadioButton, 106, 62, 50, 10},
        {u"Button", u"", kArrow, ui::kWsVisible | ui::kBsOwnerDraw, 110, 90, 8, 40},
    };
    // The procedure records every message in heard before looking at it, so counts include
    // messages it also handles; it returns 1 only for owner-draw requests and 0 otherwise.
    dlg = ui::createDialog(t, 0, [this](plat::Hwnd, unsigned m, std::uint32_t w, std::int32_t l) -> std::intptr_t {
      heard.push_back({m, w, l});
      // The selection is read back inside the LBN_SELCHANGE handler itself, with lParam as the
      // list's handle, so selectedWhenTold shows what the dialog sees at the moment it is told.
      if (m == plat::kWmCommand && w == ui::makeWParam(kList, ui::kLbnSelChange))
        selectedWhenTold.push_back(static_cast<int>(plat::sendMessage(static_cast<plat::Hwnd>(l), ui::kLbGetCurSel, 0, 0)));
      if (m == ui::kWmNotify) {
        const ui::NotifyInfo* n = ui::notifyInfo(l);
        if (n) notes.push_back(*n);
        // For a custom-draw notice the trackbar's position is read from the sender at that moment,
        // which lets the trackbar test check that drawing already sees the dragged position.
        if (n && n->code == ui::kNmCustomDraw) positions.push_back(static_cast<int>(plat::sendMessage(n->from, ui::kTbmGetPos, 0, 0)));
      }
      if (m == ui::kWmDrawItem) {
        const ui::DrawItemInfo* d = ui::drawItemInfo(l);
        if (d) {
          drawn.push_back(*d);
          // The triangle points right, from the top-left corner to the middle of the right edge
          // and back to the bottom-left; for a rect with right 16 and bottom 80 that is (0,0),
          // (15,40), (0,79).
          ui::Point tri[3] = {{0, 0}, {d->rect.right - 1, d->rect.bottom / 2}, {0, d->rect.bottom - 1}};
          d->painter->fillRect(d->rect, {255, 255, 255});
          d->painter->fillPolygon(tri, 3, {0, 0, 0});
        }
        // Returning 1 tells the dialog the item was drawn here.
        return 1;
      }
      return 0;
    });
    ASSERT_NE(dlg, 0u);
    // Messages sent while the dialog was being built are dropped, so each test counts only what
    // its own actions cause.
    heard.clear();
  }
  plat::Hwnd item(unsigned id) { return ui::getDlgItem(dlg, id); }
  // Counts WM_COMMAND messages whose wParam packs this control id with this notification code, as
  // makeWParam builds it.
  int commands(unsigned id, unsigned code) { return countOf(heard, plat::kWmCommand, ui::makeWParam(id, code)); }

  plat::Hwnd dlg = 0;
  std::vector<Heard> heard;
  std::vector<int> selectedWhenTold;  // the list's selection as its dialog reads it in each LBN_SELCHANGE
  std::vector<ui::NotifyInfo> notes;
  std::vector<ui::DrawItemInfo> drawn;
  // Trackbar positions read during custom-draw notices, in arrival order.
  std::vector<int> positions;
};

// A program selection (CB_SETCURSEL) stays silent while a simulated choice sends exactly one
// CBN_SELCHANGE; the drop-down list has no edit child, so comboEdit answers 0 for it.
TEST_F(ControlsTest, ComboBoxesNotifyChoicesAndEditsButNotProgramChanges) {
  plat::Hwnd combo = item(kDirection);
  EXPECT_EQ(ui::comboAddString(combo, u"日→中"), 0);
  EXPECT_EQ(ui::comboAddString(combo, u"中→日"), 1);
  plat::sendMessage(combo, ui::kCbSetCurSel, 1, 0);
  EXPECT_EQ(plat::sendMessage(combo, ui::kCbGetCurSel, 0, 0), 1);
  EXPECT_EQ(commands(kDirection, ui::kCbnSelChange), 0);
  ui::testing::chooseItem(combo, 0);
  EXPECT_EQ(commands(kDirection, ui::kCbnSelChange), 1);
  EXPECT_EQ(plat::sendMessage(combo, ui::kCbGetCurSel, 0, 0), 0);
  EXPECT_EQ(ui::comboGetItemText(combo, 1), u"中→日");
  EXPECT_EQ(ui::comboEdit(combo), 0u);

  // The editable box: its edit is a window of class "Edit"; typing and focus are the box's news.
  plat::Hwnd search = item(kSearch);
  plat::Hwnd edit = ui::comboEdit(search);
  ASSERT_NE(edit, 0u);
  EXPECT_EQ(plat::windowClassName(edit), u"Edit");
  ui::comboInsertString(search, 0, u"学生");
  ui::setFocus(edit);
  EXPECT_EQ(commands(kSearch, ui::kCbnSetFocus), 1);
  ui::testing::typeText(edit, u"中国");
  EXPECT_EQ(ui::getWindowText(search), u"中国");
  // Typing two characters gives two CBN_EDITCHANGE notices, one per character.
  EXPECT_EQ(commands(kSearch, ui::kCbnEditChange), 2);
  ui::setFocus(item(kSpeak));
  // Moving the focus to the Speak button is what makes the box report losing it.
  EXPECT_EQ(commands(kSearch, ui::kCbnKillFocus), 1);
}

TEST_F(ControlsTest, ListBoxSelectionInsertAtTopAndHorizontalExtent) {
  plat::Hwnd list = item(kList);
  for (const char16_t* w : {u"あ", u"い", u"う"}) ui::listAddString(list, w);
  EXPECT_EQ(ui::listInsertString(list, 0, u"top"), 0);
  EXPECT_EQ(plat::sendMessage(list, ui::kLbGetCount, 0, 0), 4);
  EXPECT_EQ(ui::listGetText(list, 0), u"top");
  EXPECT_EQ(ui::listGetText(list, 3), u"う");
  EXPECT_EQ(plat::sendMessage(list, ui::kLbGetCurSel, 0, 0), -1);
  plat::sendMessage(list, ui::kLbSetCurSel, 2, 0);
  EXPECT_EQ(commands(kList, ui::kLbnSelChange), 0);
  ui::testing::chooseItem(list, 1);
  EXPECT_EQ(commands(kList, ui::kLbnSelChange), 1);
  EXPECT_EQ(plat::sendMessage(list, ui::kLbGetCurSel, 0, 0), 1);
  // The last line can be chosen; one past it, or before the first, clears the selection.
  const struct {
    int index, result, selected;
  } picks[] = {{3, 3, 3}, {4, -1, -1}, {0, 0, 0}, {-1, -1, -1}, {2, 2, 2}, {5, -1, -1}};
  for (const auto& p : picks) {
    EXPECT_EQ(plat::sendMessage(list, ui::kLbSetCurSel, static_cast<std::uint32_t>(p.index), 0), p.result) << p.index;
    EXPECT_EQ(plat::sendMessage(list, ui::kLbGetCurSel, 0, 0), p.selected) << p.index;
  }
  // Still one: the six program selections above add nothing to the notice from the earlier
  // simulated choice.
  EXPECT_EQ(commands(kList, ui::kLbnSelChange), 1);
  // The measured width, plus 5, is set as the horizontal extent and must read back unchanged.
  int width = ui::listTextWidth(list, u"一二三四五六七八九十一二三四五六七八九十");
  EXPECT_GT(width, 100);
  plat::sendMessage(list, ui::kLbSetHorizontalExtent, width + 5, 0);
  EXPECT_EQ(plat::sendMessage(list, ui::kLbGetHorizontalExtent, 0, 0), width + 5);
  // Deleting answers the lines left; the line past the last, or before the first, is no line.
  EXPECT_EQ(plat::sendMessage(list, ui::kLbDeleteString, 4, 0), -1);
  EXPECT_EQ(plat::sendMessage(list, ui::kLbDeleteString, static_cast<std::uint32_t>(-1), 0), -1);
  // Deleting index 3 of four lines leaves 3; deleting index 0 then leaves 2, so the survivors are
  // the second and third of the original four.
  EXPECT_EQ(plat::sendMessage(list, ui::kLbDeleteString, 3, 0), 3);
  EXPECT_EQ(plat::sendMessage(list, ui::kLbDeleteString, 0, 0), 2);
  EXPECT_EQ(ui::listGetText(list, 0), u"あ");
  EXPECT_EQ(ui::listGetText(list, 1), u"い");
  plat::sendMessage(list, ui::kLbResetContent, 0, 0);
  EXPECT_EQ(plat::sendMessage(list, ui::kLbGetCount, 0, 0), 0);
}

TEST_F(ControlsTest, ListBoxTellsItsDialogOnceTheNewSelectionIsSet) {
  plat::Hwnd list = item(kList);
  for (const char16_t* w : {u"あ", u"い", u"う", u"え"}) ui::listAddString(list, w);
  ui::testing::chooseItem(list, 2);  // from no selection
  ui::testing::chooseItem(list, 0);  // from another line
  ui::testing::chooseItem(list, 0);  // the same line again: no change
  ui::setFocus(list);
  ui::testing::pressKey(list, ui::kVkDown);
  ui::testing::pressKey(list, ui::kVkDown, true);
  ui::testing::releaseKey(list, ui::kVkDown);
  ui::testing::pressKey(list, ui::kVkUp);
  // Five notices, each reading the new selection: 2 and 0 from the clicks, 1 and 2 from the first
  // Down and its repeat, 1 from Up; the repeated click on 0 adds none and the key release moves
  // nothing.
  EXPECT_EQ(selectedWhenTold, (std::vector<int>{2, 0, 1, 2, 1}));
  EXPECT_EQ(commands(kList, ui::kLbnSelChange), 5);
}

// The hook records every message aimed at the list and lets it through, so the test sees both the
// key messages' flags and their effect on the list.
TEST_F(ControlsTest, HeldArrowKeysReachThePreTranslationWithTheRepeatAndTheRelease) {
  plat::Hwnd list = item(kList);
  for (const char16_t* w : {u"あ", u"い", u"う", u"え"}) ui::listAddString(list, w);
  plat::sendMessage(list, ui::kLbSetCurSel, 0, 0);
  std::vector<plat::Msg> keys;
  ui::setPreTranslateHook(dlg, [&](plat::Msg& m) {
    if (m.hwnd == list) keys.push_back(m);
    // Returning false passes each message on, so the list still moves.
    return false;
  });
  ui::setFocus(list);
  ui::testing::pressKey(list, ui::kVkDown);
  ui::testing::pressKey(list, ui::kVkDown, true);
  ui::testing::releaseKey(list, ui::kVkDown);
  // The hook is removed before the checks so it no longer refers to the local keys vector once the
  // test ends.
  ui::setPreTranslateHook(dlg, nullptr);
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0].message, plat::kWmKeyDown);
  EXPECT_EQ(keys[0].wParam, ui::kVkDown);
  // The first press has the repeat bit clear in lParam, the held press has it set.
  EXPECT_EQ(static_cast<std::uint32_t>(keys[0].lParam) & ui::kKeyRepeatFlag, 0u);
  EXPECT_NE(static_cast<std::uint32_t>(keys[1].lParam) & ui::kKeyRepeatFlag, 0u);
  EXPECT_EQ(keys[2].message, ui::kWmKeyUp);
  // Not taken by the pre-translation: the list moved down twice.
  EXPECT_EQ(plat::sendMessage(list, ui::kLbGetCurSel, 0, 0), 2);
}

TEST_F(ControlsTest, TrackbarReportsScrollingAndCustomDrawWithItsPosition) {
  plat::Hwnd bar = item(kVolume);
  // wParam 1 with the range packed into lParam sets minimum 0 and maximum 9.
  plat::sendMessage(bar, ui::kTbmSetRange, 1, ui::makeLParam(0, 9));
  // Setting position 7 by program must send no thumb-track scroll, which the check two lines down
  // confirms.
  plat::sendMessage(bar, ui::kTbmSetPos, 1, 7);
  EXPECT_EQ(plat::sendMessage(bar, ui::kTbmGetPos, 0, 0), 7);
  EXPECT_EQ(plat::sendMessage(bar, ui::kTbmGetRangeMax, 0, 0), 9);
  EXPECT_EQ(countOf(heard, ui::kWmHScroll, ui::makeWParam(ui::kTbThumbTrack, 7)), 0);
  // Positions from earlier drawing are dropped, so back() comes from the drag or the paint below.
  positions.clear();
  // The drag to 3 sends one horizontal scroll whose wParam packs thumb-track with position 3; the
  // paint after it brings the custom-draw notice.
  ui::testing::dragTrackbar(bar, 3);
  ui::testing::paint(bar);
  EXPECT_EQ(countOf(heard, ui::kWmHScroll, ui::makeWParam(ui::kTbThumbTrack, 3)), 1);
  ASSERT_FALSE(positions.empty());
  EXPECT_EQ(positions.back(), 3);  // the custom draw comes with the new position
  EXPECT_EQ(notes.back().code, ui::kNmCustomDraw);
  EXPECT_EQ(notes.back().id, kVolume);
}

TEST_F(ControlsTest, TabControlNotifiesTheChoice) {
  plat::Hwnd tab = item(kTab);
  ui::tabInsertItem(tab, 0, u"  日中");
  ui::tabInsertItem(tab, 1, u"  中日");
  // Filters the recorded notices to those sent by the tab control, rebuilding the list on each
  // call so it includes notices recorded since.
  auto tabNotes = [&] {
    std::vector<ui::NotifyInfo> out;
    for (const ui::NotifyInfo& n : notes) {
      if (n.from == tab) out.push_back(n);
    }
    return out;
  };
  // A program selection of tab 1 must leave no notice from the tab.
  plat::sendMessage(tab, ui::kTcmSetCurSel, 1, 0);
  EXPECT_TRUE(tabNotes().empty());
  ui::testing::chooseItem(tab, 0);
  ASSERT_EQ(tabNotes().size(), 1u);
  EXPECT_EQ(tabNotes()[0].code, ui::kTcnSelChange);
  EXPECT_EQ(plat::sendMessage(tab, ui::kTcmGetCurSel, 0, 0), 0);
  EXPECT_EQ(plat::sendMessage(tab, ui::kTcmGetItemCount, 0, 0), 2);
}

TEST_F(ControlsTest, ButtonsClickCheckChangeIdAndDrawThemselves) {
  plat::Hwnd speak = item(kSpeak);
  ui::testing::clickButton(speak);
  EXPECT_EQ(commands(kSpeak, ui::kBnClicked), 1);
  // The Speak button becomes Stop: a new id and text.
  ui::setDlgCtrlId(speak, 1005 + 100);
  ui::setWindowText(speak, u"停止");
  // The control keeps its window handle when its id changes: clicks then report 1105, and
  // getDlgItem finds the same handle under the new id.
  ui::testing::clickButton(speak);
  EXPECT_EQ(commands(1105, ui::kBnClicked), 1);
  EXPECT_EQ(ui::getWindowText(speak), u"停止");
  EXPECT_EQ(ui::getDlgItem(dlg, 1105), speak);

  // Radio buttons of one group exclude each other, by program and by hand.
  ui::checkDlgButton(dlg, kRadioB, true);
  EXPECT_TRUE(ui::isDlgButtonChecked(dlg, kRadioB));
  // Checked by program, B is then cleared by a click on A; checkRadioButton over the range A to B
  // then checks B and clears A.
  ui::testing::clickButton(item(kRadioA));
  EXPECT_TRUE(ui::isDlgButtonChecked(dlg, kRadioA));
  EXPECT_FALSE(ui::isDlgButtonChecked(dlg, kRadioB));
  ui::checkRadioButton(dlg, kRadioA, kRadioB, kRadioB);
  EXPECT_FALSE(ui::isDlgButtonChecked(dlg, kRadioA));
  // The group box's text is read back through the dialog by its id.
  EXPECT_EQ(ui::getDlgItemText(dlg, 999), u"文字セット");

  // The owner-drawn button asks the dialog to draw it on a bitmap of its size.
  ui::testing::paint(item(kArrow));
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn.back().ctlId, kArrow);
  EXPECT_EQ(drawn.back().ctlType, ui::kOdtButton);
  ui::Rect r = ui::windowRect(item(kArrow));
  // The rect starts at 0,0 and has the window's size, so the procedure's triangle spans the whole
  // button.
  EXPECT_EQ(drawn.back().rect, (ui::Rect{0, 0, r.width(), r.height()}));
}

TEST_F(ControlsTest, EnableAndShowFollowTheProgram) {
  plat::Hwnd speak = item(kSpeak);
  ui::enableWindow(speak, false);
  EXPECT_FALSE(ui::isWindowEnabled(speak));
  // A disabled button ignores the simulated click, so no BN_CLICKED reaches the dialog; hiding and
  // showing then toggle visibility.
  ui::testing::clickButton(speak);
  EXPECT_EQ(commands(kSpeak, ui::kBnClicked), 0);
  ui::showWindow(speak, false);
  EXPECT_FALSE(ui::isWindowVisible(speak));
  ui::showWindow(speak, true);
  EXPECT_TRUE(ui::isWindowVisible(speak));
}

TEST(ImageLists, CutAStripAndMakeTheMaskColourTransparent) {
  ASSERT_TRUE(ui::initApplication());
  // A 32 by 16 strip in the mask colour with one small square in each 16-wide half, so cutting at
  // width 16 yields two images.
  ui::Bitmap strip = ui::createBitmap(32, 16, {192, 192, 192});
  {
    ui::Painter p(strip);
    p.fillRect({2, 2, 6, 6}, {255, 0, 0});
    p.fillRect({18, 2, 22, 6}, {0, 0, 255});
  }
  int list = ui::createImageList(strip, 16, {192, 192, 192});
  EXPECT_EQ(ui::imageCount(list), 2);
  // Pixel 0,0 of image 0 is the mask colour and so transparent; 3,3 lies inside the square in each
  // image.
  EXPECT_TRUE(ui::imageTransparent(list, 0, 0, 0));
  EXPECT_FALSE(ui::imageTransparent(list, 0, 3, 3));
  EXPECT_FALSE(ui::imageTransparent(list, 1, 3, 3));
  ui::Bitmap second = ui::imageListBitmap(list, 1);
  EXPECT_EQ(ui::bitmapSize(second), (ui::Point{16, 16}));
  EXPECT_EQ(ui::bitmapPixel(second, 3, 3), (ui::Color{0, 0, 255}));
  EXPECT_EQ(ui::bitmapPixel(second, 0, 0), (ui::Color{255, 255, 255}));  // transparent shows white
  // Index 2 is past the two images and gives a null bitmap.
  EXPECT_EQ(ui::imageListBitmap(list, 2), 0);
  ui::deleteBitmap(strip);
  ui::deleteBitmap(second);
}

}  // namespace
