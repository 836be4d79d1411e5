/*
 * Brings the translator up and takes it down. startUp checks the input methods, finds the
 * dictionary folder under a root folder, prepares the Japanese-to-Chinese engine and its parser
 * library, loads the tables, creates the dialog, and opens the Chinese-to-Japanese engine and the
 * check files. Every failing step returns false through a single exit that removes the splash and
 * the wait cursor. The dialog calls startJapaneseSide and stopJapaneseSide when the direction
 * changes. ExitInstance releases everything whatever the direction says.
 */
#include "apps/translator/translator_app.h"

#include <new>
#include <string>

#include "apps/common/resource_tables.h"
#include "apps/translator/jc_engine_link.h"
#include "apps/translator/translate_dlg.h"
#include "apps/translator/translator_registry.h"
#include "engine/cj/analysis/engine_data.h"
#include "engine/cj/transfer/cj_engine.h"
#include "platform/core/codepage.h"
#include "platform/core/device.h"
#include "platform/core/files.h"
#include "platform/core/input_method.h"
#include "platform/core/notify.h"
#include "platform/ui/dialog.h"

namespace orvale {
namespace {

constexpr char16_t kDataFolderTail[] = u"\\Talvenro\\Chinese\\";
constexpr int kSplashTemplate = 149;

std::u16string wide(std::string_view utf8) { return plat::utf8ToWide(utf8); }

}  // namespace

// The two message helpers differ only in the caption they show.
int frameworkMessage(const std::u16string& text, unsigned flags) { return plat::messageBox(text, kProgramTitle, flags); }
int directMessage(const std::u16string& text, unsigned flags) { return plat::messageBox(text, kDialogCaption, flags); }

CTranslatorApp::CTranslatorApp() = default;

// When an analyser, parser library, check file or parse buffer is still held, the destructor runs
// ExitInstance itself.
CTranslatorApp::~CTranslatorApp() {
  // ExitInstance normally ran; whatever is still held goes now.
  if (jcEngine.analyzer || jcEngine.parser.handle || cjCheckFile || jcCheckFile || jcEngine.parseBuffer) ExitInstance();
}

// Returns false in every case; when start-up succeeds, the dialog runs modally in between.
bool CTranslatorApp::InitInstance() {
  if (!startUp()) return false;
  destroySplash();
  plat::setWaitCursor(false);
  dialog_->DoModal();
  return false;
}

bool CTranslatorApp::startUp() {
  // Every failing step returns through this lambda, so the splash and wait cursor never outlive a
  // failed start.
  auto end = [this] {
    destroySplash();
    plat::setWaitCursor(false);
    return false;
  };
  plat::setWaitCursor(true);
  probeInputMethods();

  // A missing value means simplified characters, and the panel charset follows the stored setting
  // from the start.
  auto fanTi = readTranslatorDword(kValueIsFanTi);
  traditional = fanTi ? static_cast<std::int32_t>(*fanTi) : 0;
  writePanelCharset(static_cast<std::uint32_t>(traditional));

  programFolder = wide(plat::programFolder()) + u"/";

  if (!findDataRoot()) return end();
  buildPaths();

  if (jc::prepareJcEngine(jcEngine, japaneseSystemFolder) != jc::kJcEngineReady) {
    frameworkMessage(kOutOfMemory, plat::kMbOk | plat::kMbIconExclamation);
    return end();
  }
  if (!bindParser()) return end();

  showSplash();
  loadTables();
  // The dialog is created before the analyser, so it exists for every later step, including one
  // that fails.
  dialog_ = std::make_unique<CTranslateDlg>(*this);

  if (!createAnalyser()) return end();
  if (!loadRenderings()) return end();

  auto stored = readTranslatorDword(kValueJcCj);
  // Any stored value but Chinese-to-Japanese starts in the Japanese direction.
  direction = stored && *stored == kChineseToJapanese ? kChineseToJapanese : kJapaneseToChinese;

  if (direction == kJapaneseToChinese) {
    if (!startParser()) return end();
    openJcCheckFile(true);
  }

  // A missing check file only brings a message; start-up goes on without it.
  cjCheckFile = plat::fileOpen(cjCheckPath, "rt");
  if (!cjCheckFile) frameworkMessage(kCjCheckFileMessage, plat::kMbOk);

  cjEngine = cj::openCjEngine(dataRoot + u"LindqvarDic\\CJSYSTEMDIC\\");
  const int status = cjEngine->engineStatus;
  // A non-zero status makes the direction unusable and ends start-up. The message shows the code
  // and, when known, the data file at fault, which is preferred over a word table problem.
  if (status != 0) {
    plat::messageBeep(plat::kMbIconStop);
    // The file at fault, when a check named one, under the code.
    std::u16string text = u"システム初期化エラー（ コード = " + wide(std::to_string(status)) + u" ）";
    if (!cjEngine->dataFileProblem.empty()) {
      text += u"\n" + plat::utf8ToWide(cjEngine->dataFileProblem);
    } else if (!cjEngine->wordTableProblem.empty()) {
      text += u"\n" + plat::utf8ToWide(cjEngine->wordTableProblem);
    }
    frameworkMessage(text, plat::kMbOk | plat::kMbIconStop);
    direction = kUnusable;
    return end();
  }
  reloadJp2CwTable(jcEngine.analyzer.get());

  wordMapping = plat::NamedMapping::create(kWordMappingName, kWordMappingSize);
  if (!wordMapping) frameworkMessage(kNoLookupMessage, plat::kMbOk);
  return true;
}

// Each input method is probed by selecting it. All four are tried before any message appears, and
// each missing one gets its own message.
void CTranslatorApp::probeInputMethods() {
  const plat::ClassId probed[4] = {handwritingSearchIm(), handwritingInputIm(), pinyinIm(), japaneseHandwritingIm()};
  const char16_t* missing[4] = {u"中国語手書き検索がありません。", u"中国語手書きがありません。",
                                u"中国語ピンイン入力がありません。", u"日本語手書き入力がありません。"};
  bool available[4];
  for (int i = 0; i < 4; ++i) available[i] = plat::selectInputMethod(probed[i]);
  for (int i = 0; i < 4; ++i) {
    if (!available[i]) directMessage(missing[i], plat::kMbOk | plat::kMbIconExclamation);
  }
}

// An unlistable device root fails with only a beep. Otherwise, root entries marked both directory
// and temporary are tried in listing order, and the first one holding the Japanese-to-Chinese
// dictionary folder becomes dataRoot. dataRoot ends in a backslash so file names can be appended.
bool CTranslatorApp::findDataRoot() {
  if (plat::deviceRoot().empty()) {  // the root cannot even be listed
    plat::messageBeep(plat::kMbIconExclamation);
    return false;
  }
  for (const plat::DirEntry& e : plat::listFolder("\\")) {
    const unsigned card = plat::kAttrDirectory | plat::kAttrTemporary;
    if ((e.attributes & card) != card) continue;
    std::u16string root = u"\\" + wide(e.name) + kDataFolderTail;
    if (plat::pathExists(plat::wideToUtf8(root + u"LindqvarDic\\JCSYSTEMDIC"))) {
      dataRoot = root;
      return true;
    }
  }
  plat::messageBeep(plat::kMbIconExclamation);
  directMessage(u"辞書が見つかりません。\n\\Talvenro\\Chinese\\LindqvarDicフォルダのあるメモリカードをセットしてください。",
                plat::kMbOk | plat::kMbIconExclamation);
  return false;
}

void CTranslatorApp::buildPaths() {
  japaneseSystemFolder = dataRoot + u"LindqvarDic\\JCSystemdic\\";
  parserDictionaryPath = japaneseSystemFolder + u"Jcfrdic";
  cjCheckPath = dataRoot + u"LindqvarDic\\CJSystemdic\\" + u"cjtrans.dat";
  jcCheckPath = japaneseSystemFolder + u"jctrans.dat";
}

bool CTranslatorApp::bindParser() {
  // One that lacks an entry point is refused as one that does not load.
  if (!jc::bindSynparse(jcEngine.parser, ".\\Synparse.dll")) {
    directMessage(u"メモリ不足のため、DLLがロードできませんでした。\nソフトリセットや、ほかのプログラムを終了するなどして"
                  u"使用可能メモリ量を確保してから起動しなおしてください。",
                  plat::kMbOk | plat::kMbIconExclamation);
    return false;
  }
  return true;
}

void CTranslatorApp::showSplash() {
  if (auto t = ui::loadDialogTemplate(kSplashTemplate)) {
    splash_ = ui::createDialog(*t, 0, [](plat::Hwnd, unsigned, std::uint32_t, std::int32_t) -> std::intptr_t { return 0; });
  }
}

void CTranslatorApp::destroySplash() {
  if (splash_) ui::endDialog(splash_, 0);
  splash_ = 0;
}

void CTranslatorApp::loadTables() {
  gbTables = dbcs::loadConversionTables();
  jcEngine.tables = gbTables;
  apptext::loadTranslatorVariantTables(variantTables);
  apptext::loadEngineCodeTables(engineCodeTables);
}

bool CTranslatorApp::createAnalyser() {
  if (!newJpAnalyzer(*this)) {
    frameworkMessage(kOutOfMemory, plat::kMbOk | plat::kMbIconExclamation);
    jcEngine.parseBuffer.reset();
    return false;
  }
  // Returns false, with no message, when initialisation gives 0.
  return jc::initJpAnalyzer(jcEngine.analyzer.get()) != 0;
}

bool CTranslatorApp::loadRenderings() {
  std::string why;
  if (jc::loadJcRenderings(jcEngine, &why) == jc::kJcEngineReady) return true;
  plat::messageBeep(plat::kMbIconStop);
  frameworkMessage(u"システム初期化エラー（ jcwords.txt ）\n" + wide(why), plat::kMbOk | plat::kMbIconStop);
  return false;
}

bool CTranslatorApp::startJapaneseSide() {
  // A switch back to this direction replaces an analyser that start-up left in the other one.
  jc::releaseJcAnalyzer(jcEngine);
  // Both steps always run, so the parser starts, or reports its own failure, even when the
  // analyser could not be made. The result is true only when both worked.
  bool usable = newJpAnalyzer(*this) && jc::initJpAnalyzer(jcEngine.analyzer.get()) != 0;
  return startParser() && usable;
}

bool CTranslatorApp::startParser() {
  parserInitialised = jc::startJcParser(jcEngine, parserDictionaryPath);
  if (!parserInitialised) {
    // The parser refuses a word file that is there but damaged: the file is named.
    plat::messageBeep(plat::kMbIconStop);
    frameworkMessage(u"システム初期化エラー（ Synparse ）\n" + parserDictionaryPath, plat::kMbOk | plat::kMbIconStop);
  }
  return parserInitialised;
}

// The check file is closed before the analyser is released. The parser is terminated only if the
// library supplied the call.
void CTranslatorApp::stopJapaneseSide() {
  closeJcCheckFile();
  jc::releaseJcAnalyzer(jcEngine);
  if (jcEngine.parser.terminateJpnParse) jcEngine.parser.terminateJpnParse();
  jcEngine.parserStarted = parserInitialised = false;
}

// Any open file is closed first, so repeated calls leave one handle at most. Only start-up asks
// for a message on failure.
void CTranslatorApp::openJcCheckFile(bool reportFailure) {
  closeJcCheckFile();
  jcCheckFile = plat::fileOpen(jcCheckPath, "rt");
  if (!jcCheckFile && reportFailure) frameworkMessage(kJcCheckFileMessage, plat::kMbOk);
}

void CTranslatorApp::closeJcCheckFile() {
  if (jcCheckFile) plat::fileClose(jcCheckFile);
  jcCheckFile = nullptr;
}

// Releases in a fixed order: the Japanese side's files, analyser and parser; then the Chinese
// engine and its check file, the parse buffer, the reader window and reading mutex; then the
// parser library, the mapping, and last the dialog. Each handle it owns directly is nulled or
// reset afterwards.
int CTranslatorApp::ExitInstance() {
  // What is held is released, whatever the direction says.
  jc::closeJcFiles(jcEngine);
  jc::releaseJcAnalyzer(jcEngine);
  if (jcEngine.parser.terminateJpnParse && parserInitialised) jcEngine.parser.terminateJpnParse();
  jcEngine.parserStarted = parserInitialised = false;
  closeJcCheckFile();

  if (cjEngine) cj::closeCjEngine(*cjEngine);
  cjEngine.reset();
  if (cjCheckFile) plat::fileClose(cjCheckFile);
  cjCheckFile = nullptr;
  jcEngine.parseBuffer.reset();

  if (readerWindow) plat::sendMessage(readerWindow, plat::kWmClose, 0, 0);
  readerWindow = 0;
  if (reading.holdsMutex()) reading.readingEnded();
  if (readingMutex) {
    readingMutex->release();
    readingMutex.reset();
  }
  jc::unbindSynparse(jcEngine.parser);
  wordMapping.reset();
  dialog_.reset();
  return 0;
}

}  // namespace orvale
