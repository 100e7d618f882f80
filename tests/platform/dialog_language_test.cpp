// The standard dialogs the program opens (files, fonts, colours) speak Chinese like the rest of it.
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "platform/dialogs.h"

namespace morva {
namespace {

// Strips the access-key marks from a button text, whether the "(&X)" suffix of a translated text
// or a bare "&". For example, "取消(&C)" becomes "取消" and "&Open" becomes "Open".
QString Plain(QString text) { return text.remove(QRegularExpression(QStringLiteral("\\(&.\\)|&"))); }

TEST(DialogLanguage, TheStandardDialogsSpeakChinese) {
  // The translations are installed before any of the dialogs below is constructed, and the button
  // texts checked are the ones those dialogs were built with.
  InstallDialogTranslations();
  QFileDialog file;
  // Qt's own widget dialog, not the platform's native one, so that a QDialogButtonBox child exists
  // to be inspected.
  file.setOption(QFileDialog::DontUseNativeDialog);
  QFontDialog font;
  font.setOption(QFontDialog::DontUseNativeDialog);
  QColorDialog color;
  color.setOption(QColorDialog::DontUseNativeDialog);
  struct Case {
    const char* what;
    QDialog* dialog;
    QDialogButtonBox::StandardButton accept;
    const char* acceptText;
  } cases[] = {
      {"file", &file, QDialogButtonBox::Open, "打开"},
      {"font", &font, QDialogButtonBox::Ok, "确定"},
      {"colour", &color, QDialogButtonBox::Ok, "确定"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The file dialog accepts with Open, while the font and colour dialogs accept with Ok; each
    // dialog also has a Cancel button.
    const auto* buttons = c.dialog->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    ASSERT_NE(buttons->button(c.accept), nullptr);
    EXPECT_EQ(Plain(buttons->button(c.accept)->text()), QString::fromUtf8(c.acceptText));
    ASSERT_NE(buttons->button(QDialogButtonBox::Cancel), nullptr);
    EXPECT_EQ(Plain(buttons->button(QDialogButtonBox::Cancel)->text()), "取消");
  }
}

}  // namespace
}  // namespace morva
