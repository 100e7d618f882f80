// A fresh program in a temporary folder: its globals reset, the folder both the program's and the
// learner's, and the course database created there with its tables.
#pragma once

#include <QTemporaryDir>
#include <memory>

#include "course/course_state.h"
#include "course/database_schema.h"
#include "platform/database.h"
#include "platform/paths.h"
#include "shell/globals.h"

namespace morva::bench {

struct ProgramFolder {
  ProgramFolder() {
    ResetGlobals();
    SetProgramDir(dir.path());
    SetDataDir(dir.path());
    DbFilePath = DatabasePath();
  }
  // Creates the database; the handle is the caller's to fill it before the program opens it.
  std::unique_ptr<Database> CreateDatabase() const {
    auto db = Database::Open(DbFilePath, Database::Mode::ReadWrite, true);
    CreateCourseSchema(*db);
    return db;
  }
  QTemporaryDir dir;
};

}  // namespace morva::bench
