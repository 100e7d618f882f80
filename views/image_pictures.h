// Pictures of an image list put into an image control, as the exercise windows draw their digits,
// marks and picture sets.
#pragma once

#include "platform/controls.h"

namespace morva {

// Puts picture `index` of the list into the image, with the colour of its top-left pixel drawn
// transparent. An index the list does not hold leaves the image empty.
void DrawImageListPicture(const TImageList& imageList, int index, TImage& image);
// The picture DrawImageListPicture puts into the image (null for an index the list does not hold).
QImage TransparentPicture(const TImageList& imageList, int index);

// The countdown box: 89 x 41, a raised outer and a lowered inner bevel on the desktop's background
// colour, holding the tens and the units digit, 37 x 37 each, side by side from the left.
struct CountdownBox {
  TPanel* box = nullptr;
  TImage* tens = nullptr;
  TImage* units = nullptr;
  // Shows 0-99 in two seven-segment digits: below ten the tens digit shows unlit (picture 10).
  void Show(const TImageList& digits, int n) const;
};
CountdownBox BuildCountdownBox(QWidget* parent);

}  // namespace morva
