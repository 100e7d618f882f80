// Containers and lists: a page control whose tabs may all be hidden, a tool bar of picture buttons, and
// the category-button list (categories of items with pictures, one selected item).
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "platform/controls.h"

class QScrollBar;

namespace morva {

class TPageControl;

class TTabSheet : public TControl {
  Q_OBJECT
 public:
  TTabSheet(TPageControl* pageControl, const QString& name, const QString& caption = {});
  TPageControl* PageControl() const { return pageControl_; }
 private:
  TPageControl* pageControl_;
};

// Shows exactly one of its sheets, client-aligned; the tabs themselves are never drawn.
class TPageControl : public TControl {
  Q_OBJECT
 public:
  using TControl::TControl;
  TTabSheet* ActivePage() const { return active_; }
  // Makes the sheet the visible one; fires OnChange only when the learner changes pages (never here).
  void SetActivePage(TTabSheet* sheet);
  int PageCount() const { return int(pages_.size()); }
  TTabSheet* Page(int i) const { return pages_.at(size_t(i)); }
  TNotifyEvent OnChange;
  TColor BrushColor = clNone;

 protected:
  void Paint(QPainter& painter) override;

 private:
  friend class TTabSheet;
  std::vector<TTabSheet*> pages_;
  TTabSheet* active_ = nullptr;
};

class TToolButton : public TControl {
  Q_OBJECT
 public:
  explicit TToolButton(QWidget* parent = nullptr, const QString& name = {});
  QAccessible::Role AccessibleRole() const override { return QAccessible::Button; }
  int ImageIndex = -1;
  TPicture Picture;     // drawn when set, instead of the image list's
  TPicture HotPicture;  // drawn while the pointer is over the button (made only then)
  void ForgetPictures() override {
    Picture.Forget();
    HotPicture.Forget();
  }
  bool Down = false;
 protected:
  void Paint(QPainter& painter) override;
};

class TToolBar : public TControl {
  Q_OBJECT
 public:
  using TControl::TControl;
  int ButtonWidth = 80;
  int ButtonHeight = 60;
  bool Vertical = false;
  // Adds a button after the last one.
  TToolButton* AddButton(const QString& name, const QString& caption);
  std::vector<TToolButton*> Buttons;
};

struct TButtonItem {
  QString Caption;
  int ImageIndex = -1;
  intptr_t Tag = 0;
};

struct TButtonCategory {
  QString Caption;
  std::vector<TButtonItem> Items;
};

class TImageList;

// A vertical list of picture buttons grouped in categories; clicking an item selects it. A slim scroll
// bar shows when the items are taller than the list. The keyboard moves a focused item (arrows, Home,
// End, Page Up/Down) and Return or Space clicks it.
class TCategoryButtons : public TControl {
  Q_OBJECT
 public:
  explicit TCategoryButtons(QWidget* parent = nullptr, const QString& name = {});
  QAccessible::Role AccessibleRole() const override { return QAccessible::List; }
  std::vector<TButtonCategory> Categories;
  TImageList* Images = nullptr;
  int ButtonHeight = 32;
  // Blank space left and right of the items (the list may be wider than the panel that shows it); the
  // scroll bar keeps to the right of the items, inside the right margin.
  int ItemIndent = 0;
  int ItemRightMargin = 0;
  // The height of the part that shows (0: the whole list); the items scroll inside it.
  int ViewHeight = 0;
  int ScrollOffset() const { return scroll_; }
  // How far the list scrolls: to the last item and a small margin below it; 0 when the items fit.
  int ScrollOffsetLimit() const;
  void ScrollTo(int offset);
  // The selected item (category, index), or (-1, -1).
  int SelectedCategory() const { return selectedCategory_; }
  int SelectedItem() const { return selectedItem_; }
  void SelectItem(int category, int item);
  // The index of the item the keyboard is on (in its category), or -1.
  int FocusedItem() const { return focusedItem_; }
  // Runs on a click of an item, after it was selected.
  std::function<void(int category, int item)> OnButtonClicked;
  // Runs when a click selects another item, before OnButtonClicked.
  TNotifyEvent OnSelectedItemChange;
  // The rectangle of an item in this control (for tests and hit testing).
  QRect ItemRect(int category, int item) const;
  // A click on an item as the learner does it (selection, then OnButtonClicked inside the guard).
  void ClickItem(int category, int item);
  // Gradient-filled buttons in these colours (clNone: no fill).
  TColor ButtonColor = clNone;
  TColor HotButtonColor = clNone;
  TColor SelectedButtonColor = clNone;

 protected:
  void Paint(QPainter& painter) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  QString AccessibleText() const override;

 private:
  int ContentHeight() const;
  int ViewPixels() const { return ViewHeight > 0 ? ViewHeight : height(); }
  bool NeedsScrollBar() const { return ContentHeight() > ViewPixels(); }
  // Items counted through all categories.
  int ItemCount() const;
  bool ItemAt(int index, int& category, int& item) const;
  int IndexOf(int category, int item) const;
  void FocusItem(int index);
  void ScrollIntoView(int category, int item);
  // Places, sizes and shows the scroll bar as the items and the size ask.
  void SyncScrollBar();
  bool HitTest(QPoint p, int& category, int& item) const;
  QScrollBar* bar_;
  int scroll_ = 0;
  int selectedCategory_ = -1;
  int selectedItem_ = -1;
  int focusedCategory_ = -1;
  int focusedItem_ = -1;
  int hotCategory_ = -1;
  int hotItem_ = -1;
};

}  // namespace morva

#include "platform/button_group.h"
