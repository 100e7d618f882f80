// The exercise window: the eye-quotient exercises of a lesson and the stand-alone drills of their kinds.
#pragma once

#include <string>

#include "platform/forms.h"

namespace morva {

class TForm3 : public TForm {
 public:
  explicit TForm3(QWidget* owner = nullptr);

  // Flash and path-step time in ms and the answer countdown in seconds; the lesson sets them.
  int FFlashMs = 250;
  int FAnswerSeconds = 10;
  // Result titles already sent to the web service since the stage was started, each followed by ",".
  std::string FUploadedKeys;

  // Mark of a kind button of the strip (kind 1..18): -1 none, 0 started, 1 full score.
  void SetKindMark(int kind, int imageIndex);
  // The hidden manual speed controls: "手动调速：" ticked, and the numbers in its two edit boxes
  // (0 when the text is not a number).
  bool ManualSpeed() const;
  int ManualFlashMs() const;
  int ManualAnswerSeconds() const;
  // The kind in hand (1..18).
  int CurrentKind() const;

 private:
  int FKind = 1;
};

}  // namespace morva
