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

// Two seven-segment digits of a countdown: below ten the tens digit shows unlit (picture 10).
void ShowTwoDigits(const TImageList& digits, int n, TImage& tens, TImage& units);

}  // namespace morva
