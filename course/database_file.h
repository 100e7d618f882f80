// Where the learner's database comes from, and why it can't be used when it can't.
#pragma once

#include <QString>

namespace morva {

enum class DatabaseOrigin {
  Existing,      // area.ck was already in the data folder
  CarriedOver,   // copied from the program folder's area.ck (the learner's progress)
  FromSeed,      // made from the shipped data.mdb
  CopyFailed,    // nothing could be copied; area.ck is still missing
};

// Makes sure dataDir holds area.ck: an existing one is kept; else the program folder's area.ck (with
// its write-ahead log) is carried over when the data folder is another folder; else data.mdb is copied.
DatabaseOrigin PrepareDatabaseFile(const QString& programDir, const QString& dataDir);

// One line naming the file and why it can't be used ("missing", "damaged", "not this program's",
// "can't be written"); empty when it opens as this program's database.
QString DescribeDatabaseProblem(const QString& path);

}  // namespace morva
