// A picture that may be made (decoded, drawn) only when it is first used. The controls hold their
// pictures this way, so a compiled-in picture costs its pixels only once a control draws it: a window
// that is built but not shown, a hot picture never hovered, keep only the handle.
#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <future>
#include <memory>

namespace morva {

class TPicture {
 public:
  TPicture() = default;
  TPicture(const QImage& image) : image_(image) {}  // NOLINT: a made picture stands wherever one is asked
  // Made by `make` when first used, then kept. Copies of the handle share what is made.
  static TPicture Deferred(std::function<QImage()> make);
  // As Deferred, and every handle asked for under the same key while one is alive shares it (the
  // compiled-in pictures: one decoding however many controls show it).
  static TPicture Shared(const QString& key, std::function<QImage()> make);

  // Starts making the pixels on another thread, so they are ready (or nearly) when first drawn; the first
  // use waits for them. Only for a maker that is safe off the GUI thread (decoding a file is). Does
  // nothing for a picture already made or on its way.
  void Prefetch() const;
  // The pixels, made on the first call.
  const QImage& Image() const;
  operator const QImage&() const { return Image(); }  // NOLINT: drawn and compared as an image
  bool isNull() const { return Image().isNull(); }
  QSize size() const { return Image().size(); }
  int width() const { return Image().width(); }
  int height() const { return Image().height(); }
  QRgb pixel(int x, int y) const { return Image().pixel(x, y); }
  // Whether the pixels exist yet; asking makes nothing.
  bool IsMade() const { return !source_ || source_->made; }
  // Lets the pixels of a compiled-in picture go (for every holder); the next use decodes it again.
  // Other pictures keep theirs.
  void Forget();

  friend bool operator==(const TPicture& a, const TPicture& b) { return a.Image() == b.Image(); }

 private:
  struct Source {
    std::function<QImage()> make;
    std::shared_future<QImage> coming;  // valid while a prefetch is on its way
    QImage image;
    bool made = false;
    bool remakeable = false;  // the maker is kept, so the pixels may be let go
  };
  std::shared_ptr<Source> source_;  // null when the picture was made from the start
  QImage image_;
};

}  // namespace morva
