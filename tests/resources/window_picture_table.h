// The window and page pictures with the sizes of their controls, the button faces and the image
// lists: what the picture tests check and the contact-sheet tool draws.
#pragma once

namespace morva::pictures {

struct Picture {
  const char* path;
  int width, height;
  bool opaque;  // a background or frame: no transparent pixel
};

// Every window picture, with the size its control has.
const Picture kPictures[] = {
    {":/pic/TForm2.Image1.jpg", 693, 457, true},      {":/pic/TForm2.Image3.png", 649, 401, true},
    {":/pic/TForm2.Image5.png", 58, 26, false},       {":/pic/TForm2.Image5.hot.png", 58, 26, false},
    {":/pic/TForm2.SpeedButton1.png", 23, 25, false}, {":/pic/TForm2.SpeedButton1.hot.png", 23, 25, false},
    {":/pic/TForm1.Image1.jpg", 1075, 769, true},     {":/pic/TForm1.Image3.png", 928, 690, true},
    {":/pic/TForm1.SpeedButton1.png", 23, 25, false}, {":/pic/TForm1.SpeedButton1.hot.png", 23, 25, false},
    {":/pic/TForm1.SpeedButton2.png", 23, 25, false}, {":/pic/TForm1.SpeedButton2.hot.png", 23, 25, false},
    {":/pic/TForm1.Image15.png", 97, 33, false},      {":/pic/TForm1.Image15.hot.png", 97, 33, false},
    {":/pic/TForm1.Image7.png", 79, 31, false},       {":/pic/TForm1.Image22.png", 79, 31, false},
    {":/pic/TForm1.Image11.jpg", 864, 405, true},     {":/pic/TForm1.SpeedButton9.png", 64, 64, false},
    {":/pic/TForm1.SpeedButton10.png", 64, 64, false}, {":/pic/TForm1.img4.png", 758, 405, true},
    {":/pic/TForm1.img2.png", 758, 405, true},        {":/pic/TForm1.img5.png", 758, 405, true},
    {":/pic/TForm5.Image1.jpg", 1280, 720, true},     {":/pic/TForm9.Image6.jpg", 693, 457, true},
    {":/pic/TForm9.Image4.png", 426, 408, true},      {":/pic/TForm9.img2.png", 137, 42, false},
    {":/pic/TForm9.Image2.png", 137, 42, false},      {":/pic/TForm9.SpeedButton2.png", 20, 24, false},
    {":/pic/TForm9.SpeedButton2.hot.png", 20, 24, false}, {":/pic/TForm9.SpeedButton4.png", 20, 24, false},
    {":/pic/TForm9.SpeedButton4.hot.png", 20, 24, false},
};

// Buttons with a normal and a hot picture: name, size.
struct Face {
  const char* name;
  int width, height;
};
const Face kFaces[] = {
    {"ToolButton1", 83, 95},  {"ToolButton2", 83, 95},  {"ToolButton16", 83, 95}, {"ToolButton5", 83, 95},
    {"ToolButton4", 83, 95},  {"ToolButton18", 83, 95}, {"ToolButton8", 83, 95},  {"ToolButton17", 83, 95},
    {"ToolButton3", 83, 95},  {"ToolButton14", 83, 95}, {"ToolButton6", 105, 93}, {"ToolButton7", 105, 93},
    {"ToolButton9", 105, 93}, {"ToolButton19", 105, 93}, {"ToolButton31", 106, 100}, {"ToolButton29", 106, 100},
    {"ToolButton32", 106, 100}, {"ToolButton10", 100, 30}, {"ToolButton11", 100, 30}, {"ToolButton12", 100, 30},
    {"ToolButton21", 100, 30}, {"SpeedButton4", 80, 30}, {"SpeedButton5", 100, 30}, {"SpeedButton6", 100, 30},
};

// Image lists: folder, picture size, the indexes that controls show (the others are empty slots).
struct List {
  const char* folder;
  int size_w, size_h;
  std::vector<int> shown;
};
const List kLists[] = {
    {"lesson_locks", 24, 24, {4, 5}},
    {"card_shape_buttons", 100, 68, {16, 17, 18, 19}},
    {"library_tree_icons", 21, 21, {0, 2, 3}},
    {"drill_button_icons", 48, 48, {24, 25, 26, 31, 32, 33, 34, 35, 36, 38, 39}},
    {"back_start_buttons", 110, 36, {2, 5}},
    {"update_action_button", 166, 29, {0}},
};

}  // namespace morva::pictures
