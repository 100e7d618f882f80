// The reading window: method practice and independent use.
#pragma once

#include <QList>
#include <string>

#include "platform/button_group.h"
#include "platform/forms.h"

namespace morva {

class TForm5 : public TForm {
 public:
  explicit TForm5(QWidget* owner = nullptr);

  // Starts a reading mode (1 线式阅读, 2 直式阅读, 3 面式阅读, 4 自主阅读) for the lesson in hand and
  // returns when it has ended or the window was closed.
  void StartMode(int mode);

  int FMode = 0;
  float FScore = 0;
  int FRightCount = 0;
  int FWrongCount = 0;
  // Set by the window's close: ends its loops and waits.
  bool FStopRequested = false;
  // While set, a result is neither recorded nor sent.
  bool FNoRecord = false;
  // Keys of the results already sent while the window is open, each followed by ",".
  std::string FUploadedKeys;
  // Characters per minute of the paced reading modes; the lesson in hand sets it.
  float FSpeed = 2200.0f;

  // The three mode buttons; their pictures mark a started mode (0) and one done with full score (1).
  TButtonGroup* ButtonGroup1;
  TImageList ImageList7;
};

// Ids of the lesson articles already read in this run; -999 alone when none has been.
extern QList<int> UsedArticleIds;
// Lets the article picks draw every article again.
void ResetUsedArticleIds();

}  // namespace morva
