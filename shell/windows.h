// The program's windows. The shell owns them and makes each when it is first needed, with what it needs
// of the others; a null pointer is a window not made yet.
#pragma once

namespace morva {

class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
class TForm7;
class TForm8;
class TForm9;

extern TForm1* Form1;
extern TForm2* Form2;
extern TForm3* Form3;
extern TForm4* Form4;
extern TForm5* Form5;
extern TForm6* Form6;
extern TForm7* Form7;
extern TForm8* Form8;
extern TForm9* Form9;

namespace windows {
// Each returns its window, made on the first call.
TForm3* Exercise();
TForm4* AnswerMark();
TForm5* Reading();
TForm6* Reader();
TForm7* IntroPage();
TForm8* Drill();
}  // namespace windows

// Gives the windows made so far what they take of each other (the answer mark, the intro page, the
// reader window); the makers above do it themselves, tests that make windows call it.
void ConnectWindows();
// Destroys every window made, the main window last, and forgets them.
void DestroyWindows();

}  // namespace morva
