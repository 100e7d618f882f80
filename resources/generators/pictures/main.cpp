// Draws every picture of the exercise, answer-mark, intro and drill windows and the mandala cards into
// the resources folder given as the only argument.
#include <QGuiApplication>

#include <cstdio>

#include "resources/generators/pictures/picture_kit.h"

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: gen_pictures <resources folder>\n");
    return 2;
  }
  const QString root = QString::fromLocal8Bit(argv[1]);
  morva::gen::WriteExercisePictures(root);
  morva::gen::WriteDrillPictures(root);
  morva::gen::WriteMandalaCards(root);
  return 0;
}
