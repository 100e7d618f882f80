// The font names of the windows resolve, through the substitution table, to installed families that
// draw Chinese; sizes given in points become pixels at 96 dots per inch.
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "platform/fonts.h"

namespace morva {
namespace {

TEST(Fonts, EveryWindowFontNameResolvesToAnInstalledChineseFace) {
  struct Case {
    const char* name;
    const char* family;
  };
  const Case cases[] = {
      {"微软雅黑", "Noto Sans CJK SC"},     {"新宋体", "Noto Serif CJK SC"}, {"宋体", "Noto Serif CJK SC"},
      {"华文中宋", "Noto Serif CJK SC"},    {"华文新魏", "AR PL UKai CN"},   {"楷体", "AR PL UKai CN"},
      {"田氏颜体大字库", "AR PL UKai CN"}, {"Tahoma", "Noto Sans CJK SC"},
  };
  const QString sample = QStringLiteral("林墨川快速阅读训练，眼商训练１２３");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QFont font = MakeFont(QString::fromUtf8(c.name), 16);
    const QString family = QFontInfo(font).family();
    EXPECT_EQ(family, QString::fromUtf8(c.family));
    EXPECT_TRUE(QFontDatabase::families(QFontDatabase::SimplifiedChinese).contains(family));
    const QFontMetrics metrics(font);
    for (QChar ch : sample) EXPECT_TRUE(metrics.inFont(ch)) << "no glyph for " << QString(ch).toStdString();
    // The text really draws: ink lands on a white picture.
    QImage image(400, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(image.rect(), Qt::AlignCenter, sample);
    p.end();
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) ink += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(ink, 300);
  }
}

TEST(Fonts, PointsArePixelsAt96Dpi) {
  const std::pair<int, int> cases[] = {{9, 12}, {10, 13}, {12, 16}, {18, 24}, {36, 48}, {1, 1}};
  for (const auto& [points, pixels] : cases) EXPECT_EQ(MakeFont(QStringLiteral("宋体"), points).pixelSize(), pixels) << points;
  EXPECT_TRUE(MakeFont(QStringLiteral("微软雅黑"), 12, true).bold());
}

TEST(FontListWarmUpTest, EndsWhetherOrNotTheApplicationWasAnnounced) {
  {
    FontListWarmUp fonts;  // never told: reads the configuration only, and its end does not wait for ever
  }
  FontListWarmUp fonts;
  fonts.ApplicationReady();
  fonts.Wait();
  fonts.Wait();
}

}  // namespace
}  // namespace morva
