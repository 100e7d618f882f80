// The window and page pictures with the sizes of their controls, the button faces and the image
// lists: what the picture tests check and the contact-sheet tool draws.
#pragma once

#include <vector>

namespace morva::pictures {

struct Picture {
  const char* path;
  int width, height;
  bool opaque;  // a background or frame: no transparent pixel
};

// Every window picture, with the size its control has.
const Picture kPictures[] = {
    {":/pic/start_background.jpg", 693, 457, true},      {":/pic/start_panel.png", 649, 401, true},
    {":/pic/start_enter_button.png", 58, 26, false},       {":/pic/start_enter_button.hot.png", 58, 26, false},
    {":/pic/start_close.png", 23, 25, false}, {":/pic/start_close.hot.png", 23, 25, false},
    {":/pic/main_background.jpg", 1075, 769, true},     {":/pic/main_frame.png", 928, 690, true},
    {":/pic/main_close.png", 23, 25, false}, {":/pic/main_close.hot.png", 23, 25, false},
    {":/pic/main_minimise.png", 23, 25, false}, {":/pic/main_minimise.hot.png", 23, 25, false},
    {":/pic/main_enter_button.png", 97, 33, false},      {":/pic/main_enter_button.hot.png", 97, 33, false},
    {":/pic/main_course_item_marker.png", 79, 31, false},       {":/pic/main_menu_item_marker.png", 79, 31, false},
    {":/pic/main_page_background.jpg", 864, 405, true},     {":/pic/main_growth_chart_button.png", 64, 64, false},
    {":/pic/main_lesson_score_chart_button.png", 64, 64, false}, {":/pic/student_centre_links_sheet.png", 758, 405, true},
    {":/pic/student_centre_contact_sheet.png", 758, 405, true},        {":/pic/student_centre_payment_sheet.png", 758, 405, true},
    {":/pic/reading_background.jpg", 1280, 720, true},     {":/pic/update_background.jpg", 693, 457, true},
    {":/pic/update_panel.png", 426, 408, true},      {":/pic/update_courseware_logo.png", 137, 42, false},
    {":/pic/update_software_logo.png", 137, 42, false},      {":/pic/update_software_close.png", 20, 24, false},
    {":/pic/update_software_close.hot.png", 20, 24, false}, {":/pic/update_courseware_close.png", 20, 24, false},
    {":/pic/update_courseware_close.hot.png", 20, 24, false},
};

// Buttons with a normal and a hot picture: picture name, size.
struct Face {
  const char* name;
  int width, height;
};
const Face kFaces[] = {
    {"main_tool_training_system", 83, 95},  {"main_tool_growth_record", 83, 95},  {"main_tool_eye_quotient", 83, 95}, {"main_tool_attention", 83, 95},
    {"main_tool_schulte", 83, 95},  {"main_tool_mandala", 83, 95}, {"main_tool_view_span", 83, 95},  {"main_tool_silent_reading", 83, 95},
    {"main_tool_reading", 83, 95},  {"main_tool_student_centre", 83, 95}, {"main_stage_eye_quotient", 105, 93}, {"main_stage_method_practice", 105, 93},
    {"main_stage_self_use", 105, 93}, {"main_stage_lesson_results", 105, 93}, {"student_centre_links", 106, 100}, {"student_centre_contact", 106, 100},
    {"student_centre_order", 106, 100}, {"library_new_item", 100, 30}, {"library_rename_item", 100, 30}, {"library_delete_item", 100, 30},
    {"library_new_article", 100, 30}, {"library_save", 80, 30}, {"library_page_read", 100, 30}, {"library_follow_read", 100, 30},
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
