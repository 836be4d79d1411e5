/*
 * Runs the translator's main window. A dialog procedure routes window messages and commands to
 * handlers that move text between the three edit panes and the members sourceText, resultText and
 * readingText, swap fonts and input methods to follow the direction and character set, and store
 * settings under the translator's registry key. OnInitDialog builds the menus, fonts and saved
 * settings before any command arrives; OnOK saves them and ends the dialog, after which closed_
 * makes further closes do nothing. The panes, not the members, hold what the user typed, so
 * takeTexts must come before any change to the members and showTexts after it.
 */
#include "apps/translator/translate_dlg.h"

#include <algorithm>
#include <optional>

#include "apps/translator/translator_app.h"
#include "apps/translator/translator_bitmaps.h"
#include "apps/translator/translator_registry.h"
#include "platform/core/notify.h"
#include "platform/ui/app.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/fonts.h"
#include "platform/ui/panel_host.h"
#include "platform/ui/shell.h"
#include "speech/reader/reading_protocol.h"

namespace orvale {
namespace {

constexpr char16_t kJapaneseFace[] = u"ＭＳ ゴシック";
constexpr char16_t kGbFace[] = u"ZQ-GB Mincho";
constexpr char16_t kBig5Face[] = u"ZQ-B5 Mincho";
constexpr int kButtonFontSize = 16;
constexpr int kClearTypeQuality = 5;
constexpr char16_t kViewerTitle[] = u"日中・中日辞典";

// True only for a window whose class name, folded to lower-case ASCII, is "edit", so "EDIT" and
// "Edit" both match. A null handle gives false.
bool isEditWindow(plat::Hwnd h) {
  std::u16string cls = plat::windowClassName(h);
  for (char16_t& c : cls) c = (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
  return h && cls == u"edit";
}

}  // namespace

CTranslateDlg::CTranslateDlg(CTranslatorApp& app) : app_(app) {}

// A modeless dialog closed by OnOK already has hwnd_ set to 0, so only a window still alive is
// detached and destroyed here. Fonts, menus and bitmaps are freed in any case.
CTranslateDlg::~CTranslateDlg() {
  if (hwnd_ && plat::isWindow(hwnd_)) {
    ui::detachInputPanelHost();
    plat::destroyWindow(hwnd_);
  }
  deleteFonts();
  if (menu) ui::destroyMenu(menu);
  if (paneMenu) ui::destroyMenu(paneMenu);
  if (menuImages_) ui::deleteBitmap(menuImages_);
  if (icon_) ui::deleteBitmap(icon_);
}

// Returns -1 without showing anything when the portrait template cannot be loaded; otherwise it
// returns the result of the modal loop, which OnOK ends with the OK id.
int CTranslateDlg::DoModal() {
  auto t = ui::loadDialogTemplate(kPortraitTemplate);
  if (!t) return -1;
  modal_ = true;
  return ui::dialogBox(*t, 0, [this](plat::Hwnd h, unsigned m, std::uint32_t w, std::int32_t l) { return proc(h, m, w, l); });
}

// With modal_ false, OnOK forgets the handle at once, because ending a modeless dialog destroys
// it.
plat::Hwnd CTranslateDlg::Create() {
  auto t = ui::loadDialogTemplate(kPortraitTemplate);
  if (!t) return 0;
  modal_ = false;
  return ui::createDialog(*t, 0, [this](plat::Hwnd h, unsigned m, std::uint32_t w, std::int32_t l) { return proc(h, m, w, l); });
}

plat::Hwnd CTranslateDlg::item(unsigned id) const { return ui::getDlgItem(hwnd_, id); }

// In the Chinese-to-Japanese direction the source pane holds Chinese and the result pane Japanese.
// Any other direction value, kUnusable included, gives the opposite pair.
unsigned CTranslateDlg::chinesePaneId() const { return app_.direction == kChineseToJapanese ? kIdSource : kIdResult; }
unsigned CTranslateDlg::japanesePaneId() const { return app_.direction == kChineseToJapanese ? kIdResult : kIdSource; }

// Fixed list of the command ids that proc dispatches. OnInitMenuPopup enables a menu item only
// when it is listed here.
bool CTranslateDlg::handles(unsigned command) {
  switch (command) {
    case kIdDirection: case kIdCharset: case kIdClear: case kIdTranslate: case kCmdOpen: case kCmdSave:
    case kIdSpeak: case kIdStop: case kCmdLookup: case kCmdVoice:
    case kCmdKatakana: case kCmdToneMarks: case kCmdNoTones: case kCmdNumbered:
    case kCmdUndo: case kCmdCut: case kCmdCopy: case kCmdPaste: case kCmdDelete: case kCmdSelectAll:
    case kCmdAbout: case kCmdLarge: case kCmdMedium: case kCmdSmall: case kCmdPanes:
      return true;
    default:
      return false;
  }
}

// Returns 1 for a message it handled and 0 to leave the message to the default dialog handling.
// Window messages are dispatched first; only command messages fall through to the id checks below.
std::intptr_t CTranslateDlg::proc(plat::Hwnd h, unsigned msg, std::uint32_t wParam, std::int32_t lParam) {
  switch (msg) {
    case ui::kWmInitDialog:
      hwnd_ = h;
      return OnInitDialog() ? 1 : 0;
    case ui::kWmSize:
      // A size message can arrive before init dialog has stored the handle.
      if (!hwnd_) hwnd_ = h;
      OnSize();
      return 0;
    case plat::kWmClose:
      // Closing the window goes through OnOK, so settings are saved and the dialog ends the same
      // way as with the OK command.
      OnOK();
      return 1;
    case ui::kWmInitMenuPopup:
      OnInitMenuPopup(static_cast<ui::Menu>(wParam));
      return 1;
    case ui::kWmContextMenu:
      OnContextMenu(static_cast<plat::Hwnd>(wParam), {ui::loShort(lParam), ui::hiShort(lParam)});
      return 1;
    case vocra::kWmSpeechStarted:
      plat::setWaitCursor(false);
      return 1;
    case vocra::kWmSpeechStatus:
      // Only the end status is acted on; other speech statuses are accepted and ignored.
      if (wParam == vocra::kStatusEnded) onSpeechDone();
      return 1;
    case plat::kWmCommand: break;
    default: return 0;
  }
  const unsigned id = ui::loWord(wParam), code = ui::hiWord(wParam);
  // Notifications from the two text panes only switch input methods on focus changes; other
  // notifications from them, such as text changes, are swallowed.
  if (id == kIdSource || id == kIdResult) {
    if (code == ui::kEnSetFocus || code == ui::kEnKillFocus) OnPaneFocus(id, code == ui::kEnSetFocus);
    return 1;
  }
  if (id == kIdDirection) {
    // Only a completed selection change moves the refresh count on, and it does so before the
    // switch, so a running refresh stops before the panes are swapped.
    if (code == ui::kCbnSelChange) {
      ++readingRun_;
      OnDirectionChange();
    }
    return 1;
  }
  // Only notification codes 0 and 1 reach the command switches; higher codes go to the default
  // handling.
  if (code > 1) return 0;  // other notifications
  switch (id) {
    // Commands that give the panes other texts end a refresh of the reading pane under way.
    case kIdClear: case kIdTranslate: case kCmdOpen:
    case kCmdKatakana: case kCmdToneMarks: case kCmdNoTones: case kCmdNumbered:
      ++readingRun_;
      break;
    default:
      break;
  }
  switch (id) {
    case ui::kIdOk: OnOK(); return 1;
    case ui::kIdCancel: return 1;  // Escape does not close the translator
    case kIdCharset: OnCharset(); return 1;
    case kIdClear: OnClear(); return 1;
    case kCmdUndo: case kCmdCut: case kCmdCopy: case kCmdPaste: case kCmdDelete: case kCmdSelectAll:
      OnEditCommand(id);
      return 1;
    case kCmdLarge: case kCmdMedium: case kCmdSmall: OnFontSize(id); return 1;
    case kCmdPanes: OnPanes(); return 1;
    case kIdTranslate: OnTranslate(); return 1;
    case kCmdOpen: OnOpen(); return 1;
    case kCmdSave: saveDocument(); return 1;
    case kIdSpeak: speakResult(); return 1;
    case kIdStop: stopSpeaking(); return 1;
    case kCmdLookup: lookUpInViewer(); return 1;
    case kCmdVoice: OnVoiceSettings(); return 1;
    case kCmdKatakana: case kCmdToneMarks: case kCmdNoTones: case kCmdNumbered: OnReadingMode(id); return 1;
    case kCmdAbout: OnAbout(); return 1;
    default: return 0;
  }
}

// Order matters here. The menu bar and input panel come before the fonts. The stored size and
// reading mode are read before the menu checks and applyFontSize. The input method is selected
// last, once the class ids have been read, written as defaults, or filled in further down when no
// key opened.
bool CTranslateDlg::OnInitDialog() {
  registerTranslatorBitmaps();
  icon_ = ui::loadBitmapResource(kProgramIcon);
  if (icon_) ui::setWindowIcon(hwnd_, icon_);

  // Default before the registry is read; 3 is the offset of kCmdNumbered from kCmdKatakana in the
  // menu loop below.
  app_.readingMode = 3;
  paneMenu = 0;
  if (auto pm = ui::loadMenuTemplate(kPaneMenu)) paneMenu = ui::createMenu(*pm);
  if (auto mt = ui::loadMenuTemplate(kMenuBar)) menu = ui::createMenu(*mt);
  menuImages_ = ui::loadBitmapResource(kLookupBitmap);
  // Without a menu bar the dialog still sets up everything below.
  if (menu && !ui::setMenuBar(hwnd_, menu, menuImages_, 16)) {
    ui::destroyMenu(menu);
    menu = 0;
  }
  ui::attachInputPanelHost(hwnd_);

  // Creates fonts at size 20 so the panes have one now; applyFontSize below recreates them at the
  // stored size and assigns them again.
  createFonts(20);
  plat::Hwnd combo = item(kIdDirection);
  ui::comboAddString(combo, u"日→中");
  ui::comboAddString(combo, u"中→日");
  // OnDirectionChange compares the combo index directly with app_.direction, so the order of the
  // two strings must match the direction values: index 1 for Chinese-to-Japanese, 0 otherwise.
  plat::sendMessage(combo, ui::kCbSetCurSel, app_.direction == kChineseToJapanese ? 1 : 0, 0);
  ui::setWindowFont(item(japanesePaneId()), japaneseFont);
  ui::setWindowFont(item(chinesePaneId()), gbFont);
  ui::setFocus(item(kIdSource));

  app_.readerCommandLine = app_.dataRoot + u"ChTTSData\\";

  clsidJapaneseIM = clsidChineseIM = plat::ClassId{};
  if (auto key = openTranslatorKey()) {
    if (auto v = plat::regGetDword(*key, kValueFontSize)) fontSize = static_cast<int>(*v);
    if (auto v = plat::regGetDword(*key, kValueReadingMode)) app_.readingMode = static_cast<std::int32_t>(*v);
    // A missing value is replaced by a default input method and written back, so the next start
    // reads it.
    if (auto id = readClassIdValue(*key, kValueJapaneseIm)) {
      clsidJapaneseIM = *id;
    } else {
      clsidJapaneseIM = japaneseHandwritingIm();
      writeClassIdValue(*key, kValueJapaneseIm, clsidJapaneseIM);
    }
    if (auto id = readClassIdValue(*key, kValueChineseIm)) {
      clsidChineseIM = *id;
    } else {
      clsidChineseIM = handwritingSearchIm();
      writeClassIdValue(*key, kValueChineseIm, clsidChineseIM);
    }
  }

  giveChinesePaneFont();
  showTexts();

  if (menu) {
    // The four reading-mode commands have consecutive ids, and the one whose offset from
    // kCmdKatakana equals the mode gets the check. For example, mode 2 checks kCmdNoTones.
    for (unsigned id = kCmdKatakana; id <= kCmdNumbered; ++id)
      ui::checkMenuItem(menu, id, static_cast<std::int32_t>(id - kCmdKatakana) == app_.readingMode);
  }
  applyFontSize();

  // The button font is kept apart from the pane fonts: createFonts never replaces it, and only
  // deleteFonts frees it.
  buttonFont = ui::createFont({kGbFace, ui::kGb2312CharSet, kButtonFontSize * ui::screenMetrics().dpi / 96, 400, false, 0x20, 0});
  ui::setWindowFont(item(kIdCharset), buttonFont);
  ui::setDlgItemText(hwnd_, kIdCharset, app_.traditional ? u"繁" : u"简");
  giveReadingPaneFont();

  // Covers the case where the registry key could not be opened and the class ids are still empty.
  if (clsidJapaneseIM.isNull()) clsidJapaneseIM = japaneseHandwritingIm();
  if (clsidChineseIM.isNull()) clsidChineseIM = handwritingSearchIm();
  plat::selectInputMethod(app_.direction == kChineseToJapanese ? clsidChineseIM : clsidJapaneseIM);

  ui::setPreTranslateHook(hwnd_, [this](plat::Msg& m) { return keyHook(m); });
  return false;  // the source pane has the focus
}

// The hook answers true, taking the key, for every Escape key-down and for Return outside the
// source and result panes; so of all windows only those two panes receive Return. Every other
// message passes with false.
bool CTranslateDlg::keyHook(const plat::Msg& m) {
  if (m.message != plat::kWmKeyDown) return false;
  if (m.wParam == ui::kVkEscape) return true;
  if (m.wParam == ui::kVkReturn) return m.hwnd != item(kIdSource) && m.hwnd != item(kIdResult);
  return false;
}

// The input method active now is credited to the language of the focused pane. With the focus
// elsewhere, the values saved on focus loss are reloaded so that the registry keeps them. Null
// class ids are never written.
void CTranslateDlg::OnOK() {
  // A second close, for example a close message after OK, must not save again or end the dialog
  // twice.
  if (closed_) return;
  plat::ClassId current;
  plat::currentInputMethod(current);
  const plat::Hwnd focus = ui::getFocus();
  auto key = openTranslatorKey();
  if (focus && focus == item(chinesePaneId())) {
    clsidChineseIM = current;
  } else if (focus && focus == item(japanesePaneId())) {
    clsidJapaneseIM = current;
  } else if (key) {
    // Focus outside the two text panes: what the panes saved when the focus left them stays.
    if (auto id = readClassIdValue(*key, kValueJapaneseIm)) clsidJapaneseIM = *id;
    if (auto id = readClassIdValue(*key, kValueChineseIm)) clsidChineseIM = *id;
  }
  if (key) {
    plat::regSetDword(*key, kValueFontSize, static_cast<std::uint32_t>(fontSize));
    plat::regSetDword(*key, kValueReadingMode, static_cast<std::uint32_t>(app_.readingMode));
    if (!clsidJapaneseIM.isNull()) writeClassIdValue(*key, kValueJapaneseIm, clsidJapaneseIM);
    if (!clsidChineseIM.isNull()) writeClassIdValue(*key, kValueChineseIm, clsidChineseIM);
  }
  lastReadingRequest.clear();
  closed_ = true;
  ui::setPreTranslateHook(hwnd_, nullptr);
  ui::detachInputPanelHost();
  // The handle is copied first because, for a modeless dialog, hwnd_ is cleared before endDialog
  // destroys the window.
  const plat::Hwnd dialog = hwnd_;
  if (!modal_) hwnd_ = 0;  // a modeless dialog is destroyed at once
  ui::endDialog(dialog, ui::kIdOk);
  // After closing, a dialog window carrying the viewer's title, if one exists, is brought to the
  // front.
  if (plat::Hwnd viewer = plat::findWindow(u"Dialog", kViewerTitle)) plat::setForegroundWindow(viewer);
}

// Copies what the three panes display into the members. It must run before code that changes or
// swaps the members, or typed text is lost when showTexts writes them back.
void CTranslateDlg::takeTexts() {
  sourceText = ui::getDlgItemText(hwnd_, kIdSource);
  resultText = ui::getDlgItemText(hwnd_, kIdResult);
  readingText = ui::getDlgItemText(hwnd_, kIdReading);
}

void CTranslateDlg::showTexts() {
  ui::setDlgItemText(hwnd_, kIdSource, sourceText);
  ui::setDlgItemText(hwnd_, kIdResult, resultText);
  ui::setDlgItemText(hwnd_, kIdReading, readingText);
}

// A missing selection (-1) does nothing, and reselecting the current direction only refocuses. A
// switch into or out of Japanese-to-Chinese starts or stops the Japanese engine side, swaps source
// and result so the old result becomes the new source, and stores the direction.
void CTranslateDlg::OnDirectionChange() {
  const int selected = static_cast<int>(plat::sendMessage(item(kIdDirection), ui::kCbGetCurSel, 0, 0));
  if (selected < 0) return;
  if (selected == app_.direction) {
    ui::setFocus(item(kIdSource));
    return;
  }
  if (app_.direction == kJapaneseToChinese || selected == kJapaneseToChinese) {
    takeTexts();
    app_.direction = selected;
    if (selected == kChineseToJapanese) {
      ui::setWindowFont(item(kIdSource), app_.traditional ? big5Font : gbFont);
      ui::setWindowFont(item(kIdResult), japaneseFont);
      // A check file open now is expected back with the Japanese side.
      app_.jcCheckLost = app_.jcCheckFile || app_.jcCheckLost;
      app_.stopJapaneseSide();
    } else {
      ui::setWindowFont(item(kIdSource), japaneseFont);
      ui::setWindowFont(item(kIdResult), app_.traditional ? big5Font : gbFont);
      // If the Japanese side cannot be brought up, the direction becomes kUnusable and the dialog
      // closes with the texts taken but unswapped.
      if (!app_.startJapaneseSide()) app_.direction = kUnusable;
      if (app_.direction == kUnusable) {
        OnOK();
        return;
      }
      app_.openJcCheckFile(false);
      // One that cannot be reopened is lost to a stale card: tried again at the next line, as
      // the Translate command does after it brought the side up again.
      if (app_.jcCheckFile) app_.jcCheckLost = false;
    }
    // Example: after Japanese "A" is translated to Chinese "B", switching shows "B" as the source
    // and "A" as the result.
    std::swap(sourceText, resultText);
    writeTranslatorDword(kValueJcCj, static_cast<std::uint32_t>(app_.direction));
    showTexts();
    plat::messageBeep(plat::kMbOk);
    ui::setFocus(item(kIdSource));
    return;
  }
  // Reached only when neither the old nor the new direction is Japanese-to-Chinese, such as
  // kUnusable to Chinese-to-Japanese; no engine is started or stopped.
  app_.direction = selected;
  if (app_.direction == kChineseToJapanese) ui::setWindowFont(item(kIdResult), japaneseFont);
  writeTranslatorDword(kValueJcCj, static_cast<std::uint32_t>(app_.direction));
  ui::setFocus(item(kIdSource));
}

// Converts only the pane holding Chinese, through the variant tables; the Japanese and reading
// panes are untouched. The new setting is sent to the registry and to the input panel charset.
void CTranslateDlg::OnCharset() {
  app_.traditional = app_.traditional ? 0 : 1;
  takeTexts();
  giveChinesePaneFont();
  std::u16string& chinese = chinesePaneId() == kIdSource ? sourceText : resultText;
  if (app_.traditional) {
    apptext::toTraditional(app_.variantTables, chinese);
  } else {
    apptext::toSimplified(app_.variantTables, chinese);
  }
  showTexts();
  ui::setDlgItemText(hwnd_, kIdCharset, app_.traditional ? u"繁" : u"简");
  writeTranslatorDword(kValueIsFanTi, static_cast<std::uint32_t>(app_.traditional));
  writePanelCharset(static_cast<std::uint32_t>(app_.traditional));
  ui::setFocus(item(kIdSource));
}

void CTranslateDlg::OnClear() {
  sourceText.clear();
  resultText.clear();
  readingText.clear();
  for (unsigned id : {kIdSource, kIdResult, kIdReading}) {
    plat::Hwnd pane = item(id);
    // Each pane is emptied by selecting everything and clearing the selection, not by replacing
    // its text.
    ui::editSetSel(pane, 0, -1);
    plat::sendMessage(pane, ui::kWmClear, 0, 0);
  }
  plat::messageBeep(plat::kMbOk);
  ui::setFocus(item(kIdSource));
}

// Acts on whichever window has the focus, which may be any of the three panes; with no focus
// nothing happens.
void CTranslateDlg::OnEditCommand(unsigned id) {
  const plat::Hwnd focus = ui::getFocus();
  if (!focus) return;
  switch (id) {
    case kCmdUndo: plat::sendMessage(focus, ui::kWmUndo, 0, 0); break;
    case kCmdCut: plat::sendMessage(focus, ui::kWmCut, 0, 0); break;
    case kCmdCopy: plat::sendMessage(focus, ui::kWmCopy, 0, 0); break;
    case kCmdPaste: plat::sendMessage(focus, ui::kWmPaste, 0, 0); break;
    case kCmdDelete: plat::sendMessage(focus, ui::kWmClear, 0, 0); break;
    case kCmdSelectAll: plat::sendMessage(focus, ui::kEmSetSel, 0, -1); break;
    default: break;
  }
}

// On focus gain, the class ids stored in the registry are reloaded and the one for the pane's
// language is selected. On focus loss, the current input method is stored for that language unless
// skipNextSave asks to skip this one loss; the flag clears after one use.
void CTranslateDlg::OnPaneFocus(unsigned id, bool in) {
  const bool chinese = id == chinesePaneId();
  auto key = openTranslatorKey();
  if (in) {
    writeTranslatorDword(kValueIsFanTi, static_cast<std::uint32_t>(app_.traditional));
    writePanelCharset(static_cast<std::uint32_t>(app_.traditional));
    if (key) {
      if (auto v = readClassIdValue(*key, kValueJapaneseIm)) clsidJapaneseIM = *v;
      if (auto v = readClassIdValue(*key, kValueChineseIm)) clsidChineseIM = *v;
    }
    plat::selectInputMethod(chinese ? clsidChineseIM : clsidJapaneseIM);
    return;
  }
  if (skipNextSave) {
    skipNextSave = false;
    return;
  }
  plat::ClassId current;
  if (key && plat::currentInputMethod(current) && !current.isNull())
    writeClassIdValue(*key, chinese ? kValueChineseIm : kValueJapaneseIm, current);
}

// Runs each time a popup opens. A command is enabled if handles lists it, except that Cut, Copy
// and Delete need an edit control with a non-empty selection, and Paste needs a writable edit
// control and text on the clipboard.
void CTranslateDlg::OnInitMenuPopup(ui::Menu popup) {
  const plat::Hwnd focus = ui::getFocus();
  const bool edit = isEditWindow(focus);
  bool selection = false;
  if (edit) {
    auto [a, b] = ui::editGetSel(focus);
    selection = a != b;
  }
  const bool paste = edit && !ui::editIsReadOnly(focus) && ui::clipboardHasText();
  // Every command item of the popup and the popups below it.
  auto refresh = [&](auto&& self, ui::Menu m) -> void {
    for (int i = 0, n = ui::menuItemCount(m); i < n; ++i) {
      if (ui::Menu sub = ui::subMenu(m, i)) {
        self(self, sub);
        continue;
      }
      const unsigned id = ui::menuItemId(m, i);
      if (id == 0) continue;
      bool enabled = handles(id);
      if (id == kCmdCut || id == kCmdCopy || id == kCmdDelete) enabled = edit && selection;
      if (id == kCmdPaste) enabled = paste;
      ui::enableMenuItem(m, id, enabled);
    }
  };
  refresh(refresh, popup);
}

// Only the three panes get the pane menu. The pane is focused first so the edit commands chosen
// from the menu act on it.
void CTranslateDlg::OnContextMenu(plat::Hwnd pane, ui::Point screen) {
  if (pane != item(kIdSource) && pane != item(kIdResult) && pane != item(kIdReading)) return;
  ui::setFocus(pane);
  if (paneMenu) ui::trackPopupMenu(ui::subMenu(paneMenu, 0), screen, hwnd_);
}

// Frees and rebuilds the three pane fonts at the given size. Example at 96 dpi and size 20: the
// Japanese face is below its threshold of 21 and gets quality 0, while the Chinese faces
// (threshold 17) get ClearType. At 192 dpi the height doubles to 40 and every face gets ClearType.
void CTranslateDlg::createFonts(int size) {
  for (ui::Font* f : {&japaneseFont, &gbFont, &big5Font}) {
    if (*f) ui::deleteFont(*f);
    *f = 0;
  }
  // ClearType, except for small sizes on a coarse screen.
  const bool coarse = ui::screenMetrics().dpi < 97;
  auto make = [&](const char16_t* face, int charSet, int smallBelow) {
    const int quality = coarse && size < smallBelow ? 0 : kClearTypeQuality;
    // The sizes are the handheld's pixels at 96 dots per inch: a finer screen scales them.
    return ui::createFont({face, charSet, size * ui::screenMetrics().dpi / 96, 400, false, 0x20, quality});
  };
  japaneseFont = make(kJapaneseFace, ui::kShiftJisCharSet, 21);
  gbFont = make(kGbFace, ui::kGb2312CharSet, 17);
  big5Font = make(kBig5Face, ui::kBig5CharSet, 17);
}

void CTranslateDlg::deleteFonts() {
  for (ui::Font* f : {&japaneseFont, &gbFont, &big5Font, &buttonFont}) {
    if (*f) ui::deleteFont(*f);
    *f = 0;
  }
}

void CTranslateDlg::giveChinesePaneFont() {
  ui::setWindowFont(item(chinesePaneId()), app_.traditional ? big5Font : gbFont);
}

void CTranslateDlg::giveReadingPaneFont() {
  // Reading mode 0, the kCmdKatakana entry, shows Japanese text. Every other mode uses the
  // simplified Chinese font, even when the traditional set is chosen.
  ui::setWindowFont(item(kIdReading), app_.readingMode == 0 ? japaneseFont : gbFont);
}

void CTranslateDlg::givePaneFonts() {
  ui::setWindowFont(item(japanesePaneId()), japaneseFont);
  giveChinesePaneFont();
  giveReadingPaneFont();
}

// Only sizes 24, 20 and 16 have a menu check; a stored value outside these checks none but still
// sizes the fonts.
void CTranslateDlg::applyFontSize() {
  if (menu) {
    ui::checkMenuItem(menu, kCmdLarge, fontSize == 24);
    ui::checkMenuItem(menu, kCmdMedium, fontSize == 20);
    ui::checkMenuItem(menu, kCmdSmall, fontSize == 16);
  }
  createFonts(fontSize);
  givePaneFonts();
}

void CTranslateDlg::OnFontSize(unsigned id) {
  fontSize = id == kCmdLarge ? 24 : id == kCmdMedium ? 20 : 16;
  applyFontSize();
}

// The menu item names the layout that choosing it again would give.
void CTranslateDlg::OnPanes() {
  threePanes = !threePanes;
  layoutPanes();
  if (menu) ui::setMenuItemText(menu, kCmdPanes, threePanes ? u"２画面" : u"３画面");
}

// The layout spans from the source pane's top to the reading pane's bottom, and the hidden reading
// pane keeps its place so this span survives each switch. Example with top 0 and bottom 300: three
// panes give height 100, with the source at 0–98 and the result at 102–200. Two panes give height
// 150, with the source at 0–149 and the result at 151–300.
void CTranslateDlg::layoutPanes() {
  plat::Hwnd source = item(kIdSource), result = item(kIdResult), reading = item(kIdReading);
  if (!source || !result || !reading) return;
  const ui::Rect s = ui::windowRect(source), r = ui::windowRect(result), g = ui::windowRect(reading);
  const int top = s.top, bottom = g.bottom;
  auto at = [](const ui::Rect& pane, int y, int height) { return ui::Rect{pane.left, y, pane.right, y + height}; };
  if (threePanes) {
    const int h = (bottom - top) / 3;
    ui::moveWindow(source, at(s, top, h - 2));
    ui::moveWindow(result, at(r, top + h + 2, h - 2));
    ui::moveWindow(reading, at(g, top + 2 * (h + 2), h - 2));
  } else {
    const int h = (bottom - top) / 2;
    ui::moveWindow(source, at(s, top, h - 1));
    ui::moveWindow(result, at(r, bottom - h + 1, h - 1));
  }
  // The reading pane stays where it is; with two panes the result pane covers it.
  ui::showWindow(reading, threePanes);
}

// Relayout happens only when the screen orientation flips; landscape starts false, so a first
// portrait size changes nothing. The template layout resets the controls, so layoutPanes runs
// after it to restore two or three panes.
void CTranslateDlg::OnSize() {
  if (!item(kIdSource)) return;
  const ui::ScreenMetrics sm = ui::screenMetrics();
  const bool wide = sm.width > sm.height;
  if (wide == landscape) return;
  landscape = wide;
  if (auto t = ui::loadDialogTemplate(landscape ? kLandscapeTemplate : kPortraitTemplate)) ui::applyTemplateLayout(hwnd_, *t);
  layoutPanes();
}

// The about box draws the program icon, scaled to the item's rectangle, into its owner-drawn item;
// every other message is left to the default handling.
void CTranslateDlg::OnAbout() {
  auto t = ui::loadDialogTemplate(kAboutTemplate);
  if (!t) return;
  ui::dialogBox(*t, hwnd_, [this](plat::Hwnd, unsigned msg, std::uint32_t wParam, std::int32_t lParam) -> std::intptr_t {
    if (msg == ui::kWmDrawItem) {
      const ui::DrawItemInfo* d = ui::drawItemInfo(lParam);
      if (d && d->painter && icon_) d->painter->drawBitmapScaled(d->rect, icon_);
      return 1;
    }
    (void)wParam;
    return 0;
  });
}

}  // namespace orvale
