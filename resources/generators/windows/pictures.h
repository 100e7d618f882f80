// The groups of window pictures; each writes its files through gen::Save.
#pragma once

#include <QImage>
#include <QString>

namespace gen {

// The program logo (emblem and name) at a size.
QImage LogoPicture(int width, int height);
// A toolbar button face: an emoji icon on a tile above its caption; hot = highlighted.
QImage ToolFace(int width, int height, const QString& emoji, const QString& caption, bool hot);
// A rounded action button face (blue, warm orange when hot) with an optional caption.
QImage ActionButton(int width, int height, const QString& caption, bool hot, int font_px);
// A flat text button face with an emoji icon left of the caption.
QImage SmallButton(int width, int height, const QString& emoji, const QString& caption, bool hot);

void MakeStartWindow();
void MakeUpdateWindow();
void MakeMainWindow();       // background, frame, corner buttons, tool bar, lesson list
void MakeMainPages();        // pages: lesson entry, drill pages, statistics, library
void MakeStudentCentre();    // student centre page
void MakeReadingWindow();

}  // namespace gen
