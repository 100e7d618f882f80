// gen_windows: draws the window and page pictures of the program into resources/embedded
// (pic/ and imagelists/). Usage: gen_windows <resources/embedded folder>
#include <QApplication>
#include <cstdio>

#include "paint_kit.h"
#include "pictures.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: gen_windows <embedded folder>\n");
    return 2;
  }
  gen::SetOutputRoot(QString::fromLocal8Bit(argv[1]));
  gen::MakeStartWindow();
  gen::MakeUpdateWindow();
  gen::MakeMainWindow();
  gen::MakeMainPages();
  gen::MakeStudentCentre();
  gen::MakeReadingWindow();
  std::printf("%d pictures written\n", int(gen::Written().size()));
  return 0;
}
