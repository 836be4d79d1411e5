// The controls other than the edit: buttons, static, combo and list boxes, trackbar, tab control;
// their widgets, their class procedure (messages carrying numbers) and their notifications.
#include "platform/ui/controls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QWheelEvent>

#include "platform/ui/dialog.h"
#include "platform/ui/fonts.h"
#include "platform/ui/window_impl.h"

namespace ui::impl {
// makeControlWidget, setControlText and controlText hand Kind::Html controls to these three; the
// rest of this file handles no Html details itself.
QWidget* makeHtmlWidget(WinRec& r, QWidget* parent);
void setHtmlText(WinRec& r, std::u16string_view text);
std::u16string htmlText(const WinRec& r);

namespace {

// Stack of the NotifyInfo records that sendNotify has in flight, each living in that call's frame.
// A record's lParam token is its 1-based depth: an outer notify gets token 1, one sent from inside
// its handler gets 2, and notifyInfo maps a token back only while that send is still running.
std::vector<const NotifyInfo*> gNotifies;
// Same scheme as gNotifies, for the DrawItemInfo records of sendDrawItem; drawItemInfo reads them
// back by token.
std::vector<const DrawItemInfo*> gDrawItems;
// Programmatic changes do not notify.
thread_local int tQuiet = 0;

// A button whose face the parent draws: each paint asks the parent, through kWmDrawItem, to draw
// into an off-screen image, then copies that image onto the widget.
class OwnerDrawButton : public QAbstractButton {
 public:
  OwnerDrawButton(Hwnd h, QWidget* parent) : QAbstractButton(parent), hwnd_(h) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    WinRec* r = rec(hwnd_);
    if (!r) return;
    // At least 1x1, so a button laid out at zero size still gets a valid image and painter.
    QImage img(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    img.fill(palette().button().color());
    // The painter is released before the image reaches the screen, so the parent may use
    // info.painter only while it handles kWmDrawItem.
    Painter* p = painterOn(&img);
    DrawItemInfo info;
    info.ctlType = kOdtButton;
    info.ctlId = r->id;
    // Pressed, disabled and focused map to kOdsSelected, kOdsDisabled and kOdsFocus; any of them
    // may be combined.
    info.itemState = (isDown() ? kOdsSelected : 0) | (isEnabled() ? 0 : kOdsDisabled) | (hasFocus() ? kOdsFocus : 0);
    info.hwndItem = hwnd_;
    info.rect = Rect{0, 0, width(), height()};
    info.painter = p;
    sendDrawItem(info);
    releasePainter(p);
    QPainter wp(this);
    wp.drawImage(0, 0, img);
  }
  // makeControlWidget does not call watchFocusAndKeys for owner-draw buttons, so these overrides
  // are their only report of focus changes through focusChanged.
  void focusInEvent(QFocusEvent* e) override {
    QAbstractButton::focusInEvent(e);
    focusChanged(hwnd_, true);
  }
  void focusOutEvent(QFocusEvent* e) override {
    QAbstractButton::focusOutEvent(e);
    focusChanged(hwnd_, false);
  }

 private:
  Hwnd hwnd_;
};

// The style's slider measures at the screen's size (its thumb and groove are drawn in pixels of a
// 96-dpi screen otherwise).
class ScreenSizedSliderStyle : public QProxyStyle {
 public:
  // Only the four slider metrics scale with dpi. At 144 dpi a base of 20 becomes 20*144/96 = 30;
  // the division truncates.
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    const int base = QProxyStyle::pixelMetric(metric, option, widget);
    switch (metric) {
      case PM_SliderLength:
      case PM_SliderThickness:
      case PM_SliderControlThickness:
      case PM_SliderTickmarkOffset:
        return base * screenMetrics().dpi / 96;
      default:
        return base;
    }
  }
};

// One instance for the process, shared by every Trackbar. Its parent is the application object, so
// Qt deletes it with the application.
QStyle* screenSizedSliderStyle() {
  // Made once and kept for the process, as the application's own style is.
  static QStyle* s = [] {
    auto* style = new ScreenSizedSliderStyle;
    style->setParent(QApplication::instance());
    return style;
  }();
  return s;
}

class Trackbar : public QSlider {
 public:
  Trackbar(Hwnd h, QWidget* parent) : QSlider(Qt::Horizontal, parent), hwnd_(h) {
    // At 96 dpi or less the slider keeps the application's style unchanged.
    if (screenMetrics().dpi > 96) setStyle(screenSizedSliderStyle());
  }

 protected:
  // The parent hears kNmCustomDraw with drawStage 1 before each paint; its result is ignored and
  // Qt's own painting always follows.
  void paintEvent(QPaintEvent* e) override {
    if (rec(hwnd_)) {
      NotifyInfo n;
      n.code = kNmCustomDraw;
      n.drawStage = 1;
      sendNotify(hwnd_, n);
    }
    QSlider::paintEvent(e);
  }

 private:
  Hwnd hwnd_;
};

// A combo box as high as the handheld makes it: its font's size and a thin frame, so that it
// keeps within its template's slot (the window system's own height counts the Japanese fonts'
// whole line spacing). A font set later shrinks it again.
class ComboBox : public QComboBox {
 public:
  using QComboBox::QComboBox;
  // Only the height is overridden; both hints keep the widths Qt computes.
  QSize sizeHint() const override { return QSize(QComboBox::sizeHint().width(), handheldHeight()); }
  QSize minimumSizeHint() const override { return QSize(QComboBox::minimumSizeHint().width(), handheldHeight()); }

 protected:
  void changeEvent(QEvent* e) override {
    QComboBox::changeEvent(e);
    // Only shrinks: a font change that leaves the box at or below handheldHeight leaves it alone.
    if (e->type() == QEvent::FontChange && height() > handheldHeight()) resize(width(), handheldHeight());
  }

 private:
  // QFontInfo gives the pixel size the font actually resolved to, plus a fixed uiPixels(6) for the
  // frame.
  int handheldHeight() const { return QFontInfo(font()).pixelSize() + uiPixels(6); }
};

class TabBar : public QTabBar {
 public:
  TabBar(Hwnd h, QWidget* parent) : QTabBar(parent), hwnd_(h) {}
  // imageList 0 means none is set. images runs parallel to the tabs and holds each tab's index
  // into the image list; a negative index means no image.
  int imageList = 0;
  std::vector<int> images;

 protected:
  // Items the program draws share the control's width when their natural sizes do not fit, so
  // that every item shows without scroll arrows, as on the handheld.
  QSize tabSizeHint(int index) const override {
    // Worked example: width 300, natural widths 100, 150, 150 (total 400). Tab 0 gets 100*300/400
    // = 75, tab 1 gets 112 (112.5 truncated), and the last gets 300 - (75 + 112) = 113, so the
    // three add up to 300 exactly.
    QSize natural = QTabBar::tabSizeHint(index);
    WinRec* r = rec(hwnd_);
    // Tabs keep their natural size when the bar is not owner-draw, or has no width yet because it
    // is not laid out.
    if (!r || !(r->style & kTcsOwnerDrawFixed) || width() <= 0) return natural;
    int total = 0;
    for (int i = 0; i < count(); ++i) total += QTabBar::tabSizeHint(i).width();
    if (total <= width()) return natural;
    // Shares of the width in proportion, the last item taking what rounding leaves.
    int before = 0;
    // Earlier tabs' shares are summed with the same truncating formula, so the last tab's
    // remainder matches the widths the other tabs really get.
    for (int i = 0; i < index; ++i) before += QTabBar::tabSizeHint(i).width() * width() / total;
    int share = index == count() - 1 ? width() - before : natural.width() * width() / total;
    return QSize(std::max(1, share), natural.height());
  }
  // The minimum equals the shared size, so Qt's layout cannot pick anything smaller than the
  // share.
  QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }

  // Owner-draw tabs are drawn one at a time by the parent, through kWmDrawItem, into an image the
  // size of the tab rect. itemId is the tab index, and only the current tab is flagged
  // kOdsSelected. Other bars fall back to Qt's painting.
  void paintEvent(QPaintEvent* e) override {
    WinRec* r = rec(hwnd_);
    if (!r || !(r->style & kTcsOwnerDrawFixed)) {
      QTabBar::paintEvent(e);
      return;
    }
    QPainter wp(this);
    for (int i = 0; i < count(); ++i) {
      QRect tr = tabRect(i);
      QImage img(tr.size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
      img.fill(palette().window().color());
      Painter* p = painterOn(&img);
      DrawItemInfo info;
      info.ctlType = kOdtTab;
      info.ctlId = r->id;
      info.itemId = i;
      info.itemState = i == currentIndex() ? kOdsSelected : 0;
      info.hwndItem = hwnd_;
      info.rect = Rect{0, 0, tr.width(), tr.height()};
      info.painter = p;
      sendDrawItem(info);
      releasePainter(p);
      wp.drawImage(tr.topLeft(), img);
    }
  }

 private:
  Hwnd hwnd_;
};

// A radio group is a run of adjacent radio siblings in the parent's child order. A run starts at a
// radio carrying kWsGroup, or after a non-radio, and ends before the next kWsGroup or non-radio.
// Example: with children [static, R1(group), R2, R3(group), R4] and button R2, the backward walk
// stops at R1, the forward walk stops before R3, and only R1 is unchecked.
void uncheckGroupSiblings(Hwnd button) {
  Hwnd parent = plat::windowParent(button);
  std::vector<Hwnd> kids = childWindows(parent);
  auto isRadio = [](Hwnd h) {
    WinRec* r = rec(h);
    if (!r || r->kind != Kind::Button) return false;
    unsigned t = r->style & kBsTypeMask;
    return t == kBsRadioButton || t == kBsAutoRadioButton;
  };
  auto it = std::find(kids.begin(), kids.end(), button);
  // A button not found among its parent's children leaves every sibling unchanged.
  if (it == kids.end()) return;
  size_t at = static_cast<size_t>(it - kids.begin());
  size_t first = at;
  while (first > 0 && !(rec(kids[first])->style & kWsGroup) && isRadio(kids[first - 1])) --first;
  for (size_t i = first; i < kids.size() && isRadio(kids[i]); ++i) {
    if (i > first && (rec(kids[i])->style & kWsGroup)) break;
    if (kids[i] != button) {
      // setChecked does not emit clicked, so the unchecked siblings send no kBnClicked.
      if (auto* b = qobject_cast<QAbstractButton*>(widgetOf(kids[i]))) b->setChecked(false);
    }
  }
}

// kBmGetCheck answers 1 only for a checkable button that is checked. A group box is not a
// QAbstractButton, so b is null for it and it answers 0. kBmSetCheck ignores buttons that cannot
// be checked, and clears siblings only for auto radio buttons.
std::intptr_t buttonProc(WinRec& r, unsigned msg, std::uint32_t wParam) {
  auto* b = qobject_cast<QAbstractButton*>(r.widget.data());
  switch (msg) {
    case kBmGetCheck: return b && b->isCheckable() && b->isChecked() ? 1 : 0;
    case kBmSetCheck:
      if (b && b->isCheckable()) {
        b->setChecked(wParam != 0);
        if (wParam) {
          unsigned t = r.style & kBsTypeMask;
          if (t == kBsAutoRadioButton) uncheckGroupSiblings(r.hwnd);
        }
      }
      return 0;
    default: return 0;
  }
}

// The QuietNotifications guard lasts for the whole message, so any sendCommand raised by these
// changes is dropped.
std::intptr_t comboProc(WinRec& r, unsigned msg, std::uint32_t wParam) {
  auto* c = qobject_cast<QComboBox*>(r.widget.data());
  if (!c) return 0;
  QuietNotifications q;
  switch (msg) {
    case kCbGetCount: return c->count();
    case kCbGetCurSel: return c->currentIndex();
    case kCbSetCurSel:
      // wParam is read as signed, so 0xFFFFFFFF becomes -1. The reply is the index the combo
      // actually ended on, which the caller may compare with the one it asked for.
      c->setCurrentIndex(static_cast<int>(static_cast<std::int32_t>(wParam)));
      return c->currentIndex();
    case kCbResetContent: c->clear(); return 0;
    case kCbShowDropDown:
      // A nonzero wParam opens the list and zero closes it; the reply is always 1.
      if (wParam) c->showPopup();
      else c->hidePopup();
      return 1;
    default: return 0;
  }
}

// A list box scrolled past either end tells its parent (listNotifyScrollEnds): posted, so that
// the scroll finishes before the parent adds lines.
void tellListEnd(Hwnd h, bool down) {
  // Nothing is posted when the list has no parent or widget, when notifications are quiet, or when
  // no message was registered (the property reads as 0). wParam is 1 for the bottom end and 0 for
  // the top; lParam is the list's handle.
  WinRec* r = rec(h);
  if (!r || !r->widget || !r->parent || notificationsQuiet()) return;
  unsigned message = r->widget->property("suiteEndMessage").toUInt();
  if (message) plat::postMessage(r->parent, message, down ? 1 : 0, static_cast<std::int32_t>(h));
}

// A notch of the wheel that reaches an end (the scroll bar moves after the viewport saw it).
class ListWheelWatch : public QObject {
 public:
  // The filter's QObject parent is the scroll area, so it is deleted along with the list.
  ListWheelWatch(Hwnd h, QAbstractScrollArea* area) : QObject(area), hwnd_(h), area_(area) {}

 protected:
  // Predicts from one wheel event whether the scroll will reach an end. steps = wheelScrollLines *
  // singleStep * max(1, |dy|/120); for example, 3 lines, a step of 1 and dy = -120 give 3, so a
  // value of 97 with a maximum of 100 reports the bottom. A list already at the end reports again.
  // It returns false so that the list still scrolls.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::Wheel) return false;
    const int dy = static_cast<QWheelEvent*>(e)->angleDelta().y();
    QScrollBar* bar = area_->verticalScrollBar();
    const int steps = QApplication::wheelScrollLines() * bar->singleStep() * std::max(1, std::abs(dy) / 120);
    if (dy < 0 && bar->value() + steps >= bar->maximum()) tellListEnd(hwnd_, true);
    if (dy > 0 && bar->value() - steps <= bar->minimum()) tellListEnd(hwnd_, false);
    return false;
  }

 private:
  Hwnd hwnd_;
  QAbstractScrollArea* area_;
};

void watchListEnds(QListWidget* l, Hwnd h) {
  QScrollBar* bar = l->verticalScrollBar();
  // The arrows, the page areas and the thumb: told before the value moves, with the position the
  // action leads to, so that an action that reaches an end (or acts at it) counts.
  QObject::connect(bar, &QAbstractSlider::actionTriggered, [h, bar](int action) {
    // While actionTriggered runs, sliderPosition already holds the position the action leads to,
    // but value has not moved yet.
    const int to = bar->sliderPosition();
    switch (action) {
      case QAbstractSlider::SliderSingleStepAdd:
      case QAbstractSlider::SliderPageStepAdd:
      case QAbstractSlider::SliderToMaximum:
        if (to == bar->maximum()) tellListEnd(h, true);
        break;
      case QAbstractSlider::SliderSingleStepSub:
      case QAbstractSlider::SliderPageStepSub:
      case QAbstractSlider::SliderToMinimum:
        if (to == bar->minimum()) tellListEnd(h, false);
        break;
      case QAbstractSlider::SliderMove:
        // SliderMove without the thumb held comes from the wheel, which ListWheelWatch reports;
        // reporting it here as well would tell the parent twice.
        if (!bar->isSliderDown()) break;  // the wheel is watched on the viewport
        if (to == bar->maximum()) tellListEnd(h, true);
        else if (to == bar->minimum()) tellListEnd(h, false);
        break;
      default: break;
    }
  });
  // The filter's parent is the list itself, which owns it from here on.
  l->viewport()->installEventFilter(new ListWheelWatch(h, l));
}

// A positive extent gives every item that width and one font line of height, so the horizontal
// scroll bar spans the extent. Zero or less resets each item to an empty QSize, leaving Qt its
// natural hint.
void applyExtent(QListWidget* l, int extent) {
  for (int i = 0; i < l->count(); ++i) {
    QListWidgetItem* it = l->item(i);
    it->setSizeHint(extent > 0 ? QSize(extent, l->fontMetrics().height()) : QSize());
  }
}

std::intptr_t listProc(WinRec& r, unsigned msg, std::uint32_t wParam) {
  auto* l = qobject_cast<QListWidget*>(r.widget.data());
  if (!l) return 0;
  QuietNotifications q;
  // wParam is read as signed, so -1 arrives as -1 and not as a large unsigned index.
  int idx = static_cast<int>(static_cast<std::int32_t>(wParam));
  switch (msg) {
    case kLbGetCount: return l->count();
    case kLbGetCurSel: {
      const QList<QListWidgetItem*> chosen = l->selectedItems();
      // With single selection there is at most one selected item; the reply is its row, or -1 when
      // nothing is selected.
      return chosen.isEmpty() ? -1 : l->row(chosen.front());
    }
    case kLbSetCurSel:
      // Any index out of range, -1 included, clears both the current row and the selection, and
      // the reply is -1.
      if (idx < 0 || idx >= l->count()) {
        l->setCurrentRow(-1);
        l->clearSelection();
        return -1;
      }
      l->setCurrentRow(idx);
      l->scrollToItem(l->currentItem());
      return idx;
    case kLbDeleteString:
      if (idx < 0 || idx >= l->count()) return -1;
      // takeItem hands the item to the caller, so it is deleted here; the reply is the count that
      // remains.
      delete l->takeItem(idx);
      return l->count();
    case kLbResetContent: l->clear(); return 0;
    case kLbGetTopIndex: {
      // The top line is found by hit-testing a point near the viewport's corner. An empty list, or
      // no item under that point, gives 0.
      QListWidgetItem* it = l->itemAt(2, 2);
      return it ? l->row(it) : 0;
    }
    case kLbSetTopIndex:
      // An index out of range is ignored; the reply is always 0.
      if (idx >= 0 && idx < l->count()) l->scrollToItem(l->item(idx), QAbstractItemView::PositionAtTop);
      return 0;
    case kLbGetHorizontalExtent: return l->property("suiteExtent").toInt();
    case kLbSetHorizontalExtent:
      // Kept as the "suiteExtent" property so that listInsertString can give the same width to
      // items added later.
      l->setProperty("suiteExtent", idx);
      applyExtent(l, idx);
      return 0;
    default: return 0;
  }
}

std::intptr_t trackbarProc(WinRec& r, unsigned msg, std::uint32_t, std::int32_t lParam) {
  auto* s = qobject_cast<QSlider*>(r.widget.data());
  if (!s) return 0;
  QuietNotifications q;
  switch (msg) {
    case kTbmGetPos: return s->value();
    case kTbmGetRangeMin: return s->minimum();
    case kTbmGetRangeMax: return s->maximum();
    // The position comes from lParam; wParam is not used.
    case kTbmSetPos: s->setValue(lParam); return 0;
    // lParam carries both ends, read apart by loShort (minimum) and hiShort (maximum).
    case kTbmSetRange: s->setRange(loShort(lParam), hiShort(lParam)); return 0;
    default: return 0;
  }
}

std::intptr_t tabProc(WinRec& r, unsigned msg, std::uint32_t wParam) {
  auto* t = qobject_cast<QTabBar*>(r.widget.data());
  if (!t) return 0;
  QuietNotifications q;
  switch (msg) {
    case kTcmGetCurSel: return t->currentIndex();
    // The reply is the previous index. QuietNotifications is still alive while currentChanged
    // fires, so this change sends no kTcnSelChange.
    case kTcmSetCurSel: {
      int prev = t->currentIndex();
      t->setCurrentIndex(static_cast<int>(wParam));
      return prev;
    }
    case kTcmGetItemCount: return t->count();
    default: return 0;
  }
}

}  // namespace

// A nesting counter for each thread: notifications stay off while any QuietNotifications lives on
// that thread, and come back when the last one is destroyed.
QuietNotifications::QuietNotifications() { ++tQuiet; }
QuietNotifications::~QuietNotifications() { --tQuiet; }
bool notificationsQuiet() { return tQuiet != 0; }

// Drops what the edit, focus and Html-view code keep for the window, in that order.
void forgetWindow(Hwnd hwnd) {
  forgetEdit(hwnd);
  forgetFocus(hwnd);
  forgetHtmlView(hwnd);
}

// Sent synchronously as kWmCommand: wParam packs the control's id with the code, and lParam is the
// control's handle. Nothing is sent when the control is unknown, has no parent, or notifications
// are quiet.
void sendCommand(Hwnd control, unsigned code) {
  WinRec* r = rec(control);
  if (!r || notificationsQuiet()) return;
  Hwnd parent = r->parent;
  if (!parent) return;
  plat::sendMessage(parent, plat::kWmCommand, makeWParam(r->id, code), static_cast<std::int32_t>(control));
}

// info is taken by value and stamped with the sender's handle and id; the parent gets its depth
// token in lParam. This function does not check notificationsQuiet itself: the tab lambda checks
// it before calling, and Trackbar's paint does not.
std::intptr_t sendNotify(Hwnd control, NotifyInfo info) {
  WinRec* r = rec(control);
  if (!r || !r->parent) return 0;
  info.from = control;
  info.id = r->id;
  gNotifies.push_back(&info);
  std::int32_t token = static_cast<std::int32_t>(gNotifies.size());
  std::intptr_t res = plat::sendMessage(r->parent, kWmNotify, r->id, token);
  gNotifies.pop_back();
  return res;
}

// Follows the same token scheme as sendNotify. The parent is found through info.hwndItem, and
// wParam carries the control's id.
std::intptr_t sendDrawItem(DrawItemInfo info) {
  WinRec* r = rec(info.hwndItem);
  if (!r || !r->parent) return 0;
  gDrawItems.push_back(&info);
  std::int32_t token = static_cast<std::int32_t>(gDrawItems.size());
  std::intptr_t res = plat::sendMessage(r->parent, kWmDrawItem, r->id, token);
  gDrawItems.pop_back();
  return res;
}

QWidget* makeControlWidget(WinRec& r, QWidget* parent, const std::u16string& text) {
  Hwnd h = r.hwnd;
  QWidget* w = nullptr;
  switch (r.kind) {
    case Kind::Edit: w = makeEditWidget(r, parent, text); break;
    case Kind::Button: {
      unsigned t = r.style & kBsTypeMask;
      QAbstractButton* b = nullptr;
      if (t == kBsGroupBox) {
        auto* g = new QGroupBox(toQ(text), parent);
        g->setFlat(false);
        w = g;
        // A group box leaves before the clicked connection and the watchers, so it never sends
        // kBnClicked.
        break;
      }
      if (t == kBsCheckBox || t == kBsAutoCheckBox) b = new QCheckBox(toQ(text), parent);
      else if (t == kBsRadioButton || t == kBsAutoRadioButton) {
        auto* rb = new QRadioButton(toQ(text), parent);
        // With auto-exclusivity off, only uncheckGroupSiblings decides which radios share a group,
        // by its kWsGroup runs, rather than Qt grouping every radio under one parent.
        rb->setAutoExclusive(false);
        b = rb;
      } else if (t == kBsOwnerDraw) b = new OwnerDrawButton(h, parent);
      else b = new QPushButton(toQ(text), parent);
      // A click toggles a checkable button, so clicking a radio that is already checked would
      // uncheck it; the lambda forces it back to checked before clearing the group. This applies
      // to plain radios as well as auto ones.
      QObject::connect(b, &QAbstractButton::clicked, [h, t] {
        if (t == kBsAutoRadioButton || t == kBsRadioButton) {
          if (auto* self = qobject_cast<QAbstractButton*>(widgetOf(h))) self->setChecked(true);
          uncheckGroupSiblings(h);
        }
        sendCommand(h, kBnClicked);
      });
      if (t != kBsOwnerDraw) watchFocusAndKeys(b, h);
      watchGestures(b, h);
      w = b;
      break;
    }
    case Kind::Static: {
      auto* l = new QLabel(toQ(text), parent);
      // The low two style bits pick the horizontal alignment; text always sits at the top and
      // wraps.
      unsigned a = r.style & 0x3;
      l->setAlignment((a == kSsCenter ? Qt::AlignHCenter : a == kSsRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
      l->setWordWrap(true);
      w = l;
      break;
    }
    case Kind::Combo: {
      auto* c = new ComboBox(parent);
      // Only kCbsDropDown makes the combo editable; finishControl then gives it its Edit child.
      c->setEditable((r.style & 0x3) == kCbsDropDown);
      c->setInsertPolicy(QComboBox::NoInsert);
      // activated fires only on the user's choice, so setting an index in code sends no
      // kCbnSelChange.
      QObject::connect(c, &QComboBox::activated, [h](int) { sendCommand(h, kCbnSelChange); });
      if (!c->isEditable()) watchFocusAndKeys(c, h);
      watchGestures(c, h);
      w = c;
      break;
    }
    case Kind::List: {
      auto* l = new QListWidget(parent);
      l->setSelectionMode(QAbstractItemView::SingleSelection);
      // A horizontal scroll bar appears only when the style has kWsHScroll; it then spans the
      // extent set through kLbSetHorizontalExtent.
      l->setHorizontalScrollBarPolicy(r.style & kWsHScroll ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
      // Told once the selection is made: a tap moves the current line before it selects it, a
      // key selects before it moves the current line.
      QObject::connect(l, &QListWidget::itemSelectionChanged, [h] { sendCommand(h, kLbnSelChange); });
      watchListEnds(l, h);
      watchFocusAndKeys(l, h);
      watchGestures(l, h);
      w = l;
      break;
    }
    case Kind::Trackbar: {
      auto* s = new Trackbar(h, parent);
      // New trackbars start with a range of 0 to 100 until kTbmSetRange changes it.
      s->setRange(0, 100);
      QObject::connect(s, &QSlider::actionTriggered, [h](int action) {
        auto* sl = qobject_cast<QSlider*>(widgetOf(h));
        if (!sl || notificationsQuiet()) return;
        // Dragging, jumps to either end and any other action are reported as kTbThumbTrack. wParam
        // packs the code with the position the action leads to.
        unsigned code = kTbThumbTrack;
        switch (action) {
          case QAbstractSlider::SliderSingleStepAdd: code = kTbLineDown; break;
          case QAbstractSlider::SliderSingleStepSub: code = kTbLineUp; break;
          case QAbstractSlider::SliderPageStepAdd: code = kTbPageDown; break;
          case QAbstractSlider::SliderPageStepSub: code = kTbPageUp; break;
          default: break;
        }
        WinRec* tr = rec(h);
        if (tr && tr->parent) {
          plat::sendMessage(tr->parent, kWmHScroll, makeWParam(code, sl->sliderPosition()), static_cast<std::int32_t>(h));
        }
      });
      QObject::connect(s, &QSlider::sliderReleased, [h] {
        auto* sl = qobject_cast<QSlider*>(widgetOf(h));
        WinRec* tr = rec(h);
        // The end of a drag is always reported with position 0, and this handler does not check
        // notificationsQuiet.
        if (sl && tr && tr->parent) plat::sendMessage(tr->parent, kWmHScroll, makeWParam(kTbEndTrack, 0), static_cast<std::int32_t>(h));
      });
      watchFocusAndKeys(s, h);
      w = s;
      break;
    }
    case Kind::Tab: {
      auto* t = new TabBar(h, parent);
      t->setExpanding(false);
      // Owner-draw tabs get no scroll buttons; TabBar::tabSizeHint shares the width so that every
      // tab fits.
      if (r.style & kTcsOwnerDrawFixed) t->setUsesScrollButtons(false);
      QObject::connect(t, &QTabBar::currentChanged, [h](int) {
        if (notificationsQuiet()) return;
        NotifyInfo n;
        n.code = kTcnSelChange;
        sendNotify(h, n);
      });
      watchFocusAndKeys(t, h);
      w = t;
      break;
    }
    case Kind::Html: w = makeHtmlWidget(r, parent); break;
    default: w = makeGenericWidget(r, parent); break;
  }
  return w;
}

// Needs the combo's window record and widget to exist already. An editable combo gets an Edit
// window with id 1001, and the two records point at each other through ownerCombo and comboEdit.
// The QLineEdit then becomes the combo's line edit, which hands it to the combo.
void finishControl(WinRec& r) {
  auto* c = qobject_cast<QComboBox*>(r.widget.data());
  if (r.kind != Kind::Combo || !c || !c->isEditable()) return;
  Hwnd combo = r.hwnd;
  Pending p;
  p.kind = Kind::Edit;
  p.id = 1001;
  p.style = kWsVisible | kEsAutoHScroll;
  Hwnd e = createWithWidget(u"Edit", u"", combo, p);
  WinRec* er = rec(e);
  if (!er) return;
  er->ownerCombo = combo;
  if (WinRec* cr = rec(combo)) cr->comboEdit = e;
  if (auto* le = qobject_cast<QLineEdit*>(er->widget.data())) c->setLineEdit(le);
}

// Runs quietly. An edit takes the text first, and returns early once setEditText reports it
// handled. A combo that is not editable ignores the text.
void setControlText(WinRec& r, std::u16string_view text) {
  QuietNotifications q;
  QWidget* w = r.widget;
  if (!w) return;
  if (setEditText(r, text)) {
    return;
  } else if (auto* c = qobject_cast<QComboBox*>(w)) {
    if (c->isEditable()) c->setEditText(toQ(text));
  } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
    g->setTitle(toQ(text));
  } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    b->setText(toQ(text));
    b->update();
  } else if (auto* lab = qobject_cast<QLabel*>(w)) {
    lab->setText(toQ(text));
  } else if (r.kind == Kind::Html) {
    setHtmlText(r, text);
  }
}

std::u16string controlText(const WinRec& r) {
  QWidget* w = r.widget;
  if (!w) return {};
  // Checked in the same order as setControlText; a widget of no listed kind falls back to the
  // window's title.
  if (std::optional<std::u16string> t = editText(r)) return *t;
  if (auto* c = qobject_cast<QComboBox*>(w)) return fromQ(c->currentText());
  if (auto* g = qobject_cast<QGroupBox*>(w)) return fromQ(g->title());
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return fromQ(b->text());
  if (auto* lab = qobject_cast<QLabel*>(w)) return fromQ(lab->text());
  if (r.kind == Kind::Html) return htmlText(r);
  return plat::windowTitle(r.hwnd);
}

std::intptr_t controlProc(Hwnd hwnd, unsigned msg, std::uint32_t wParam, std::int32_t lParam) {
  WinRec* r = rec(hwnd);
  if (!r) return 0;
  // A context menu is passed on to the parent and its reply is returned; a control with no parent
  // answers 0.
  if (msg == kWmContextMenu) {
    // Not handled by the control: its dialog hears it.
    return r->parent ? plat::sendMessage(r->parent, msg, wParam, lParam) : 0;
  }
  // Statics, Html views and other kinds take no control messages and answer 0.
  switch (r->kind) {
    case Kind::Edit: return editProc(*r, msg, wParam, lParam);
    case Kind::Button: return buttonProc(*r, msg, wParam);
    case Kind::Combo: return comboProc(*r, msg, wParam);
    case Kind::List: return listProc(*r, msg, wParam);
    case Kind::Trackbar: return trackbarProc(*r, msg, wParam, lParam);
    case Kind::Tab: return tabProc(*r, msg, wParam);
    default: return 0;
  }
}

}  // namespace ui::impl

namespace ui {
using namespace ui::impl;

int comboAddString(Hwnd combo, std::u16string_view text) { return comboInsertString(combo, -1, text); }

int comboInsertString(Hwnd combo, int index, std::u16string_view text) {
  WinRec* r = rec(combo);
  auto* c = r ? qobject_cast<QComboBox*>(r->widget.data()) : nullptr;
  if (!c) return -1;
  QuietNotifications q;
  QString keep = c->isEditable() ? c->currentText() : QString();
  // A negative index, or one past the end, appends the item. The reply is the position used.
  int at = index < 0 || index > c->count() ? c->count() : index;
  c->insertItem(at, toQ(text));
  // The edit text read before the insert is restored after it, so adding items never changes what
  // an editable combo shows.
  if (c->isEditable()) c->setEditText(keep);
  return at;
}

std::u16string comboGetItemText(Hwnd combo, int index) {
  WinRec* r = rec(combo);
  auto* c = r ? qobject_cast<QComboBox*>(r->widget.data()) : nullptr;
  // Empty for an unknown combo or an index out of range.
  if (!c || index < 0 || index >= c->count()) return {};
  return fromQ(c->itemText(index));
}

Hwnd comboEdit(Hwnd combo) {
  WinRec* r = rec(combo);
  // 0 for an unknown window, and for a combo with no Edit child set by finishControl.
  return r ? r->comboEdit : 0;
}

void listNotifyScrollEnds(Hwnd list, unsigned message) {
  WinRec* r = rec(list);
  // The message is stored on the widget and read by tellListEnd; setting 0 stops the reports.
  if (r && r->widget && qobject_cast<QListWidget*>(r->widget.data())) r->widget->setProperty("suiteEndMessage", message);
}

int listAddString(Hwnd list, std::u16string_view text) { return listInsertString(list, -1, text); }

int listInsertString(Hwnd list, int index, std::u16string_view text) {
  WinRec* r = rec(list);
  auto* l = r ? qobject_cast<QListWidget*>(r->widget.data()) : nullptr;
  if (!l) return -1;
  QuietNotifications q;
  int at = index < 0 || index > l->count() ? l->count() : index;
  auto* item = new QListWidgetItem(toQ(text));
  int extent = l->property("suiteExtent").toInt();
  // Gives the new item the current extent, matching what applyExtent gave the items already there.
  if (extent > 0) item->setSizeHint(QSize(extent, l->fontMetrics().height()));
  l->insertItem(at, item);
  return at;
}

std::u16string listGetText(Hwnd list, int index) {
  WinRec* r = rec(list);
  auto* l = r ? qobject_cast<QListWidget*>(r->widget.data()) : nullptr;
  if (!l || index < 0 || index >= l->count()) return {};
  return fromQ(l->item(index)->text());
}

int listTextWidth(Hwnd list, std::u16string_view text) {
  QWidget* w = widgetOf(list);
  // Measured in the list's current font; 0 when the list has no widget.
  return w ? w->fontMetrics().horizontalAdvance(toQ(text)) : 0;
}

int tabInsertItem(Hwnd tab, int index, std::u16string_view text, int image) {
  WinRec* r = rec(tab);
  // dynamic_cast, because the images and imageList fields belong to TabBar and not to plain
  // QTabBar.
  auto* t = r ? dynamic_cast<TabBar*>(r->widget.data()) : nullptr;
  if (!t) return -1;
  QuietNotifications q;
  int at = index < 0 || index > t->count() ? t->count() : index;
  // insertTab returns the index Qt actually used, and images is filled at that same position so
  // that it stays parallel to the tabs.
  at = t->insertTab(at, toQ(text));
  t->images.insert(t->images.begin() + std::min<size_t>(at, t->images.size()), image);
  if (image >= 0 && t->imageList) {
    QImage img = imageListImage(t->imageList, image);
    if (!img.isNull()) t->setTabIcon(at, QIcon(QPixmap::fromImage(img)));
  }
  return at;
}

// Every tab's icon is rebuilt from the new list. Tabs with a negative image, or whose image the
// list cannot supply, are left without an icon.
void tabSetImageList(Hwnd tab, int imageList) {
  WinRec* r = rec(tab);
  auto* t = r ? dynamic_cast<TabBar*>(r->widget.data()) : nullptr;
  if (!t) return;
  t->imageList = imageList;
  for (int i = 0; i < t->count() && i < static_cast<int>(t->images.size()); ++i) {
    QImage img = t->images[i] >= 0 ? imageListImage(imageList, t->images[i]) : QImage();
    t->setTabIcon(i, img.isNull() ? QIcon() : QIcon(QPixmap::fromImage(img)));
  }
}

// Goes through kBmGetCheck, so buttonProc's rules apply: only a checkable, checked button counts.
bool isDlgButtonChecked(Hwnd dialog, unsigned id) { return plat::sendMessage(getDlgItem(dialog, id), kBmGetCheck, 0, 0) != 0; }

void checkDlgButton(Hwnd dialog, unsigned id, bool checked) {
  plat::sendMessage(getDlgItem(dialog, id), kBmSetCheck, checked ? 1 : 0, 0);
}

// Sets each button in [first, last] directly: only the id equal to checked ends up checked, and
// ids with no window are skipped. setChecked emits no clicked, so no kBnClicked is sent.
void checkRadioButton(Hwnd dialog, unsigned first, unsigned last, unsigned checked) {
  for (unsigned id = first; id <= last; ++id) {
    if (Hwnd h = getDlgItem(dialog, id)) {
      if (auto* b = qobject_cast<QAbstractButton*>(widgetOf(h))) b->setChecked(id == checked);
    }
  }
}

// Tokens are 1-based stack depths. 0 or anything past the current depth gives null, and a pointer
// returned here is valid only while its sendNotify is still running.
const NotifyInfo* notifyInfo(std::int32_t lParam) {
  if (lParam < 1 || lParam > static_cast<std::int32_t>(gNotifies.size())) return nullptr;
  return gNotifies[static_cast<size_t>(lParam - 1)];
}

const DrawItemInfo* drawItemInfo(std::int32_t lParam) {
  // Same rule as notifyInfo, for the records that sendDrawItem has in flight.
  if (lParam < 1 || lParam > static_cast<std::int32_t>(gDrawItems.size())) return nullptr;
  return gDrawItems[static_cast<size_t>(lParam - 1)];
}

}  // namespace ui
