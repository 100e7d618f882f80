#include "platform/picture.h"

#include <QHash>

namespace morva {

TPicture TPicture::Deferred(std::function<QImage()> make) {
  TPicture picture;
  picture.source_ = std::make_shared<Source>();
  picture.source_->make = std::move(make);
  return picture;
}

TPicture TPicture::Shared(const QString& key, std::function<QImage()> make) {
  // Weak: the pixels go with the last control that holds them, and are made again if asked again.
  static QHash<QString, std::weak_ptr<Source>> alive;
  if (std::shared_ptr<Source> source = alive.value(key).lock()) {
    TPicture picture;
    picture.source_ = std::move(source);
    return picture;
  }
  TPicture picture = Deferred(std::move(make));
  picture.source_->remakeable = true;
  alive.insert(key, picture.source_);
  return picture;
}

void TPicture::Prefetch() const {
  if (!source_ || source_->made || source_->coming.valid()) return;
  source_->coming = std::async(std::launch::async, source_->make).share();
}

const QImage& TPicture::Image() const {
  if (!source_) return image_;
  if (!source_->made) {
    source_->image = source_->coming.valid() ? source_->coming.get() : source_->make();
    source_->coming = {};
    source_->made = true;
    if (!source_->remakeable) source_->make = nullptr;  // what it captured goes
  }
  return source_->image;
}

void TPicture::Forget() {
  if (source_ && source_->coming.valid()) Image();  // a prefetch on its way lands first
  if (!source_ || !source_->remakeable || !source_->made) return;
  source_->image = QImage();
  source_->made = false;
}

}  // namespace morva
