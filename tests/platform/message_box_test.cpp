// The real message box (a QMessageBox): answered by a fresh key or a click, never by a key held down
// since before it came up, and it leaves nothing behind that would keep the mouse from the windows.
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/forms.h"
#include "tests/support/harness.h"

namespace morva::test {
namespace {

class MessageBoxTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    SetDialogService(nullptr);  // the program's own boxes
  }
  // How a key reaches the box that is up: where the window system sends it, to its focused button.
  enum class Key { Fresh, MarkedRepeat, UnmarkedRepeat };
  static void PressReturnOnBox(Key kind) {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr) << "no box is up";
    QWidget* target = QApplication::focusWidget();
    if (!target || !box->isAncestorOf(target)) target = box;
    static quint64 instant = 5000;
    instant += 40;
    if (kind == Key::UnmarkedRepeat) {  // the window system's repeat: a release and a press at one instant
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
      release.setTimestamp(instant);
      QApplication::sendEvent(target, &release);
    }
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), kind == Key::MarkedRepeat);
    press.setTimestamp(instant);
    QApplication::sendEvent(target, &press);
  }
  // Runs `then` once the next box is up (boxes run their own loop).
  static void WhenBoxIsUp(std::function<void()> then) { QTimer::singleShot(0, std::move(then)); }
};

TEST_F(MessageBoxTest, AKeyHeldDownFromTheLastBoxDoesNotAnswerTheNext) {
  TForm form;
  form.SetBounds(0, 0, 300, 200);
  auto* button = new TSpeedButton(&form, "ask");
  button->SetBounds(10, 10, 80, 30);
  std::vector<int> answers;
  button->OnClick = [&] { answers.push_back(MessageBox("要继续吗？", "温馨提示", MB_YESNO | MB_ICONQUESTION)); };
  form.Show();

  // The first box is answered by a Return press; the key stays down and repeats.
  WhenBoxIsUp([] { PressReturnOnBox(Key::Fresh); });
  Click(button);
  // Its repeats reach the second box, which waits for the learner's own answer.
  bool upThroughTheRepeats = false;
  WhenBoxIsUp([&] {
    for (int i = 0; i < 3; ++i) {
      PressReturnOnBox(Key::MarkedRepeat);
      PressReturnOnBox(Key::UnmarkedRepeat);
    }
    QWidget* box = QApplication::activeModalWidget();
    upThroughTheRepeats = box && box->isVisible();
    if (!box) return;
    for (auto* b : box->findChildren<QPushButton*>()) {
      if (b->text() == "否") b->click();
    }
  });
  Click(button);
  EXPECT_TRUE(upThroughTheRepeats);
  EXPECT_EQ(answers, (std::vector<int>{mrYes, mrNo}));

  // Nothing is left that would keep the mouse from the windows.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(form.isEnabled());
  WhenBoxIsUp([] { PressReturnOnBox(Key::Fresh); });
  Click(button);
  EXPECT_EQ(answers.size(), 3u) << "a click after the boxes still reaches the button";
  form.Hide();
}

}  // namespace
}  // namespace morva::test
