/*
 * Shared drawing and output helpers. Pictures start as premultiplied ARGB images from NewImage,
 * are painted with painters set up by Prepare, and are written by Save under the folder given to
 * SetOutputRoot, which has to be set first because every path is joined onto it. Blur is a
 * separable box blur that DrawShadow and Background reuse to soften layers drawn apart from the
 * main picture. Save and SaveImageList add each written relative path to a module-wide list that
 * Written returns, and any failed write ends the process with status 1. DrawEmoji keeps a cache of
 * trimmed glyph renders for the whole run, keyed by the emoji text.
 */
#include "paint_kit.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImageWriter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QStringList>
#include <QtMath>
#include <cstdio>
#include <cstdlib>

namespace gen {

namespace {
// Folder that every relative path passed to Save is joined onto with a slash.
QString g_root;
// Relative paths in the order they were written; Save adds one only after its write has succeeded.
QStringList g_written;
}  // namespace

void SetOutputRoot(const QString& root) { g_root = root; }

void Save(const QImage& image, const QString& relative_path) {
  const QString path = g_root + "/" + relative_path;
  // Parent folders are created first, so a path such as imagelists/a/0.png can be written into a
  // fresh output tree.
  QDir().mkpath(QFileInfo(path).absolutePath());
  QImageWriter writer(path);
  // The suffix test is case-sensitive: only names ending in exactly ".jpg" become JPEG, and every
  // other name is written as PNG.
  if (relative_path.endsWith(".jpg")) {
    writer.setFormat("jpeg");
    writer.setQuality(90);
    writer.setOptimizedWrite(true);
    writer.setProgressiveScanWrite(false);
    // JPEG carries no alpha, so the picture is flattened to RGB32 first; a failed write stops the
    // whole generator with exit status 1.
    if (!writer.write(image.convertToFormat(QImage::Format_RGB32))) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      std::exit(1);
    }
  } else {
    writer.setFormat("png");
    writer.setQuality(0);  // PNG: quality 0 asks for the strongest zlib compression
    if (!writer.write(image)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      std::exit(1);
    }
  }
  g_written << relative_path;
}

void SaveImageList(const QString& folder, const std::map<int, QImage>& pictures) {
  // The lowest-keyed picture sets the size that every slot must have, so the map must hold at
  // least one picture.
  const QSize size = pictures.begin()->second.size();
  const int last = pictures.rbegin()->first;
  // Every index from 0 up to the highest key is written: {0: a, 3: b} yields 0.png, 1.png, 2.png
  // and 3.png, with 1 and 2 transparent.
  for (int i = 0; i <= last; ++i) {
    const auto it = pictures.find(i);
    QImage img = it != pictures.end() ? it->second : NewImage(size.width(), size.height());
    // A picture of any other size ends the run instead of writing a list of mixed sizes.
    if (img.size() != size) {
      std::fprintf(stderr, "image list %s: picture %d has another size\n", qPrintable(folder), i);
      std::exit(1);
    }
    Save(img, QString("imagelists/%1/%2.png").arg(folder).arg(i));
  }
}

const QStringList& Written() { return g_written; }

QFont Cjk(int pixels, int weight, bool serif) {
  QFont f(serif ? "Noto Serif CJK SC" : "Noto Sans CJK SC");
  f.setPixelSize(pixels);
  // The weight is cast straight to QFont::Weight, so callers pass values such as QFont::Bold;
  // hinting is off so glyph outlines are not snapped to the pixel grid.
  f.setWeight(QFont::Weight(weight));
  f.setHintingPreference(QFont::PreferNoHinting);
  f.setStyleStrategy(QFont::PreferAntialias);
  return f;
}

QImage NewImage(int width, int height, QColor fill) {
  // Premultiplied ARGB is also the format Blur converts to, so layers made here pass through it
  // without a format change.
  QImage img(width, height, QImage::Format_ARGB32_Premultiplied);
  img.fill(fill);
  return img;
}

void Prepare(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
}

QPainterPath Rounded(const QRectF& r, qreal radius) {
  QPainterPath path;
  path.addRoundedRect(r, radius, radius);
  return path;
}

// Repeats a horizontal and then a vertical running-sum pass three times; each channel is averaged
// separately with integer division, so averages round down.
QImage Blur(const QImage& source, int radius) {
  // A radius below 1 returns the source unchanged, in its own format.
  if (radius < 1) return source;
  QImage img = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const int w = img.width(), h = img.height();
  std::vector<int> acc(4);
  QImage tmp(w, h, QImage::Format_ARGB32_Premultiplied);
  auto pass = [&](const QImage& in, QImage& out, bool horizontal) {
    // One pass runs along rows when horizontal and along columns otherwise: n is the length of
    // each line and m the number of lines.
    const int n = horizontal ? w : h, m = horizontal ? h : w;
    for (int j = 0; j < m; ++j) {
      auto px = [&](int i) -> QRgb {
        // Indices past either end are clamped, so edge pixels are repeated instead of fading the
        // border toward transparent.
        i = std::clamp(i, 0, n - 1);
        return horizontal ? reinterpret_cast<const QRgb*>(in.constScanLine(j))[i]
                          : reinterpret_cast<const QRgb*>(in.constScanLine(i))[j];
      };
      int a = 0, r = 0, g = 0, b = 0;
      // Seeds the window sum for pixel 0: with radius 1 it adds px(-1), px(0) and px(1), where
      // px(-1) is px(0) again.
      for (int i = -radius; i <= radius; ++i) {
        QRgb c = px(i);
        a += qAlpha(c); r += qRed(c); g += qGreen(c); b += qBlue(c);
      }
      const int d = 2 * radius + 1;
      for (int i = 0; i < n; ++i) {
        // Writes the window average, then slides the window one step by adding the pixel that
        // enters and removing the one that leaves; radius 2 gives d = 5, so each output is a sum
        // of five pixels divided by five.
        QRgb v = qRgba(r / d, g / d, b / d, a / d);
        if (horizontal) reinterpret_cast<QRgb*>(out.scanLine(j))[i] = v;
        else reinterpret_cast<QRgb*>(out.scanLine(i))[j] = v;
        QRgb add = px(i + radius + 1), sub = px(i - radius);
        a += qAlpha(add) - qAlpha(sub); r += qRed(add) - qRed(sub);
        g += qGreen(add) - qGreen(sub); b += qBlue(add) - qBlue(sub);
      }
    }
  };
  // Three box passes per direction approach a Gaussian; the result ends in img because each
  // vertical pass writes back into it.
  for (int k = 0; k < 3; ++k) {
    pass(img, tmp, true);
    pass(tmp, img, false);
  }
  return img;
}

void DrawShadow(QPainter& p, const QRectF& r, qreal radius, int blur, QColor colour, QPointF offset) {
  // Each of the three box passes spreads colour by up to blur pixels, so the layer gets 3 * blur
  // of spare room per side: blur 3 gives a margin of 9, and a 100 x 40 shape gets a 118 x 58
  // layer.
  const int margin = blur * 3;
  QImage layer = NewImage(int(r.width()) + 2 * margin, int(r.height()) + 2 * margin);
  {
    QPainter lp(&layer);
    Prepare(lp);
    lp.fillPath(Rounded(QRectF(margin, margin, r.width(), r.height()), radius), colour);
  }
  layer = Blur(layer, blur);
  // The layer is placed so that the shape inside it lines up with r, then it is moved by offset.
  p.drawImage(QPointF(r.x() - margin, r.y() - margin) + offset, layer);
}

void DrawEmoji(QPainter& p, const QRectF& r, const QString& emoji) {
  // Renders persist for the whole run, so each emoji is rasterised and trimmed only once.
  static QHash<QString, QImage> cache;
  // operator[] inserts a null image for a new key, and the isNull test below then fills it.
  QImage& big = cache[emoji];
  if (big.isNull()) {
    big = NewImage(160, 160);
    QPainter ep(&big);
    Prepare(ep);
    QFont f("Noto Color Emoji");
    f.setPixelSize(128);
    ep.setFont(f);
    ep.drawText(QRectF(0, 0, 160, 160), Qt::AlignCenter, emoji);
    ep.end();
    // Trim to the drawn glyph so that every emoji fills its box the same way.
    QRect box;
    for (int y = 0; y < big.height(); ++y)
      for (int x = 0; x < big.width(); ++x)
        if (qAlpha(big.pixel(x, y)) > 8) box |= QRect(x, y, 1, 1);
    // An empty box means nothing visible was drawn, and the run stops with exit status 1.
    if (box.isEmpty()) {
      std::fprintf(stderr, "emoji %s did not render\n", qPrintable(emoji));
      std::exit(1);
    }
    // The crop is a square around the box centre using the longer side: a 100 x 120 glyph box
    // gives a 120 x 120 crop.
    const int side = std::max(box.width(), box.height());
    big = big.copy(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
  }
  // The picture fills the largest square centred in r: a 60 x 40 rectangle gets a 40 x 40 square,
  // 10 px in from its left edge.
  const qreal side = std::min(r.width(), r.height());
  const QRectF target(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
  const QImage scaled = big.scaled(int(side + 0.5), int(side + 0.5), Qt::KeepAspectRatio, Qt::SmoothTransformation);
  p.drawImage(target.topLeft(), scaled);
}

void DrawCentred(QPainter& p, const QRectF& r, const QString& text, const QFont& font, QColor colour, QColor shadow) {
  // save and restore hand the caller back its own pen and font.
  p.save();
  p.setFont(font);
  // A shadow with zero alpha, the default, is skipped; otherwise it is drawn one pixel lower and
  // before the text, so the text covers it.
  if (shadow.alpha() > 0) {
    p.setPen(shadow);
    p.drawText(r.translated(0, 1), Qt::AlignCenter, text);
  }
  p.setPen(colour);
  p.drawText(r, Qt::AlignCenter, text);
  p.restore();
}

// The same size, seed and light flag always give the same picture, because every random value
// comes from the seeded generator in a fixed order.
QImage Background(int width, int height, unsigned seed, bool light) {
  QImage img = NewImage(width, height, Qt::white);
  QPainter p(&img);
  Prepare(p);
  QLinearGradient g(0, 0, width, height);
  if (light) {
    g.setColorAt(0, QColor(238, 246, 255));
    g.setColorAt(0.55, QColor(214, 232, 252));
    g.setColorAt(1, QColor(190, 217, 248));
  } else {
    g.setColorAt(0, QColor(16, 58, 120));
    g.setColorAt(0.5, QColor(28, 100, 186));
    g.setColorAt(1, QColor(70, 160, 232));
  }
  p.fillRect(img.rect(), g);
  QRandomGenerator rng(seed);
  // Soft light circles, blurred on their own layer.
  QImage glow = NewImage(width, height);
  {
    QPainter gp(&glow);
    Prepare(gp);
    const int count = 14;
    for (int i = 0; i < count; ++i) {
      // Radii run from 4% to 14% of the shorter side: at 693 x 457 that is about 18 to 64 px.
      const qreal rad = (0.04 + 0.1 * rng.generateDouble()) * std::min(width, height);
      const QPointF c(rng.bounded(width), rng.bounded(height));
      QRadialGradient rg(c, rad);
      // Light backgrounds get circle alpha from 70 to 129, dark ones from 30 to 69.
      const int alpha = light ? 70 + rng.bounded(60) : 30 + rng.bounded(40);
      rg.setColorAt(0, QColor(255, 255, 255, alpha));
      rg.setColorAt(0.7, QColor(255, 255, 255, alpha / 2));
      rg.setColorAt(1, QColor(255, 255, 255, 0));
      gp.setBrush(rg);
      gp.setPen(Qt::NoPen);
      gp.drawEllipse(c, rad, rad);
    }
  }
  // The circles are blurred on their own transparent layer so the softening never touches the
  // gradient under them.
  p.drawImage(0, 0, Blur(glow, 4));
  // Flowing lines across the lower half.
  for (int k = 0; k < 7; ++k) {
    QPainterPath wave;
    // The k-th line rests at 62% + 5k% of the height with an amplitude of 5% + 1.2k%, so the seven
    // lines spread from 62% to 92% down the picture.
    const qreal base = height * (0.62 + 0.05 * k);
    const qreal amp = height * (0.05 + 0.012 * k);
    const qreal phase = rng.generateDouble() * 6.28;
    wave.moveTo(-10, base);
    // Running from 10 px outside each edge hides the line ends; a point falls every 8 px, and one
    // full wave spans width * (0.9 + 0.1k).
    for (int x = -10; x <= width + 10; x += 8)
      wave.lineTo(x, base + amp * std::sin(phase + x * 6.28 / (width * (0.9 + 0.1 * k))));
    // Alpha fades with k, from 150 to 66 on light and from 60 to 24 on dark; pen widths cycle
    // through 1.4, 1.7 and 2.0.
    QColor c = light ? QColor(255, 255, 255, 150 - 14 * k) : QColor(255, 255, 255, 60 - 6 * k);
    p.setPen(QPen(c, 1.4 + 0.3 * (k % 3)));
    p.setBrush(Qt::NoBrush);
    p.drawPath(wave);
  }
  // A faint vignette keeps the edges calm.
  QRadialGradient vg(QPointF(width * 0.5, height * 0.45), std::max(width, height) * 0.75);
  // Fully transparent out to 60% of the radius, then darkening toward the corners.
  vg.setColorAt(0.6, QColor(0, 0, 0, 0));
  vg.setColorAt(1, QColor(0, 20, 60, light ? 25 : 60));
  p.fillRect(img.rect(), vg);
  return img;
}

void DrawEmblem(QPainter& p, const QRectF& r, QColor badge, QColor ink) {
  p.save();
  Prepare(p);
  // Every size below is a fraction of the shorter side s, so the emblem stays round and in
  // proportion in any rectangle.
  const qreal s = std::min(r.width(), r.height());
  const QPointF c = r.center();
  // The gradient centre sits up and to the left of the middle, which lights the badge from the
  // upper left.
  QRadialGradient rg(c - QPointF(s * 0.15, s * 0.2), s * 0.7);
  rg.setColorAt(0, badge.lighter(125));
  rg.setColorAt(1, badge);
  p.setPen(Qt::NoPen);
  p.setBrush(rg);
  p.drawEllipse(c, s / 2, s / 2);
  p.setPen(QPen(QColor(255, 255, 255, 120), s * 0.025));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(c, s * 0.44, s * 0.44);
  // Open book.
  const qreal bw = s * 0.30, bh = s * 0.20, by = c.y() + s * 0.06;
  QPen pen(ink, s * 0.04, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  // One page outline is mirrored: side -1 draws the left page and 1 the right.
  for (int side : {-1, 1}) {
    QPainterPath page;
    page.moveTo(c.x(), by + bh * 0.15);
    page.cubicTo(c.x() + side * bw * 0.4, by - bh * 0.15, c.x() + side * bw * 0.8, by - bh * 0.1, c.x() + side * bw, by);
    page.lineTo(c.x() + side * bw, by + bh);
    page.cubicTo(c.x() + side * bw * 0.8, by + bh * 0.9, c.x() + side * bw * 0.4, by + bh * 0.85, c.x(), by + bh * 1.15);
    page.closeSubpath();
    p.setBrush(QColor(255, 255, 255, 60));
    p.drawPath(page);
  }
  p.drawLine(QPointF(c.x(), by + bh * 0.15), QPointF(c.x(), by + bh * 1.15));
  // Eye above the book.
  const qreal ew = s * 0.34, eh = s * 0.15, ey = c.y() - s * 0.16;
  QPainterPath eye;
  eye.moveTo(c.x() - ew / 2, ey);
  // Two quadratic curves bulge above and below the same end points to make the eye; the pupil is a
  // filled circle of radius 0.42 * eh.
  eye.quadTo(c.x(), ey - eh * 1.2, c.x() + ew / 2, ey);
  eye.quadTo(c.x(), ey + eh * 1.2, c.x() - ew / 2, ey);
  p.setBrush(Qt::NoBrush);
  p.drawPath(eye);
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  p.drawEllipse(QPointF(c.x(), ey), eh * 0.42, eh * 0.42);
  p.restore();
}

QImage CornerButton(int width, int height, bool close, bool hot, bool on_dark) {
  QImage img = NewImage(width, height);
  QPainter p(&img);
  Prepare(p);
  // Inset by one pixel so the rounded edge and its stroke stay inside the picture.
  const QRectF r(1, 1, width - 2, height - 2);
  if (hot) {
    // Only hot states get a solid face: red for close, white for minimise on light pages and
    // translucent white on dark ones.
    p.fillPath(Rounded(r, 4), close ? QColor(224, 72, 72) : QColor(255, 255, 255, on_dark ? 70 : 255));
    if (!close && !on_dark) p.strokePath(Rounded(r, 4), QPen(QColor(180, 200, 225), 1));
  } else if (!on_dark) {
    p.fillPath(Rounded(r, 4), QColor(255, 255, 255, 0));
  }
  const QColor ink = hot ? (close ? Qt::white : (on_dark ? Qt::white : colours::kNavy))
                         : (on_dark ? QColor(255, 255, 255, 235) : QColor(110, 124, 145));
  // The stroke grows with width but never drops below 1.6 px; a width of 23 gives about 1.92.
  QPen pen(ink, std::max(1.6, width / 12.0), Qt::SolidLine, Qt::RoundCap);
  p.setPen(pen);
  const QPointF c = r.center();
  // Arm length is 22% of the shorter side: 23 x 25 gives about 5.1 px, so the cross spans roughly
  // 10 px.
  const qreal a = std::min(width, height) * 0.22;
  if (close) {
    p.drawLine(c + QPointF(-a, -a), c + QPointF(a, a));
    p.drawLine(c + QPointF(a, -a), c + QPointF(-a, a));
  } else {
    // The minimise bar sits below the centre, at 60% of the arm length.
    p.drawLine(c + QPointF(-a, a * 0.6), c + QPointF(a, a * 0.6));
  }
  return img;
}

}  // namespace gen
