#include "platform/fonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <fontconfig/fontconfig.h>
#include <cmath>
#include <utility>

namespace morva {

namespace {
// Window font name -> installed family. Sans names go to Noto Sans CJK, the Song (Ming) faces to Noto
// Serif CJK, and the brush faces (Kai, Wei and Yan styles) to AR PL UKai, the installed Kai face.
// Tahoma labels carry Chinese text too, so it maps to a CJK sans as well.
const std::pair<const char*, const char*> kSubstitutions[] = {
    {"微软雅黑", "Noto Sans CJK SC"},
    {"新宋体", "Noto Serif CJK SC"},
    {"宋体", "Noto Serif CJK SC"},
    {"华文中宋", "Noto Serif CJK SC"},
    {"华文新魏", "AR PL UKai CN"},
    {"楷体", "AR PL UKai CN"},
    {"田氏颜体大字库", "AR PL UKai CN"},
    {"Tahoma", "Noto Sans CJK SC"},
};
}  // namespace

void InstallFontSubstitutions() {
  for (const auto& [name, family] : kSubstitutions) {
    QFont::insertSubstitutions(QString::fromUtf8(name), QStringList{QString::fromUtf8(family), QStringLiteral("Noto Sans CJK SC")});
  }
}

FontListWarmUp::FontListWarmUp() {
  reader_ = std::thread([application = application_.get_future()]() mutable {
    FcInit();  // the configuration files and the font caches; the application's font list starts here
    if (application.get()) QFontDatabase::families();  // thread-safe; fills the application's list
  });
}

FontListWarmUp::~FontListWarmUp() { Wait(); }

void FontListWarmUp::ApplicationReady() {
  if (told_) return;
  told_ = true;
  application_.set_value(true);
}

void FontListWarmUp::Wait() {
  if (!told_) {
    told_ = true;
    application_.set_value(false);
  }
  if (reader_.joinable()) reader_.join();
}

QFont MakeFont(const QString& name, int points, bool bold) {
  QFont font(name);
  font.setPixelSize(std::max(1, int(std::lround(points * 96.0 / 72.0))));
  font.setBold(bold);
  return font;
}

}  // namespace morva
